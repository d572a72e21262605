// Sprite throughput at 1080 x 2340: the engine (scene visit, CPU vertex generation, batching) against a
// raw GL program drawing the same quads from one static vertex buffer in one draw call, and against SDL2's
// software renderer drawing one SDL_RenderCopy per sprite; and an empty frame against a raw clear.
// Variants alternate round by round in one run; the summary prints medians and ratios.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <new>
#include <random>

#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "render_bench_support.h"

// Every heap allocation of the process is counted, to show that a steady frame makes none.
static std::atomic<long> gAllocations{0};
// Counts the request, then takes memory from malloc, which does not come back through here, so
// counting cannot recurse. A request for zero bytes asks for one, because malloc(0) may return
// null and that would be reported as bad_alloc. The default array form ends up here too; direct
// malloc calls in C code are not counted.
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Has to pair with the malloc above, as does the sized form below: replacing only one side would
// hand memory to the wrong allocator.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace petal::bench {
namespace {

constexpr int kWidth = 1080, kHeight = 2340, kQuad = 32, kRounds = 7;
const int kCounts[] = {1000, 10000, 50000};

// A soft disc, premultiplied: the kind of texture sprites have.
std::vector<uint8_t> discPixels() {
    std::vector<uint8_t> px(kQuad * kQuad * 4);
    for (int y = 0; y < kQuad; ++y)
        for (int x = 0; x < kQuad; ++x) {
            // The half-pixel offsets measure from pixel centres, which keeps the disc symmetric.
            // Pixel (15, 15) is 0.71 from the middle, so d = 0.044, alpha is 243 and the colour
            // bytes are 243, 145 and 194. In the corners d exceeds 1 and the clamp gives alpha 0.
            const float d = std::hypot(x + 0.5f - kQuad / 2.0f, y + 0.5f - kQuad / 2.0f) / (kQuad / 2.0f);
            const auto a = uint8_t(std::clamp(1.0f - d, 0.0f, 1.0f) * 255);
            uint8_t* p = &px[size_t(y * kQuad + x) * 4];
            p[0] = a;
            p[1] = uint8_t(a * 0.6f);
            p[2] = uint8_t(a * 0.8f);
            p[3] = a;
        }
    return px;
}

// The fixed seed makes calls with the same count return the same points, which is how the engine,
// raw and SDL2 variants get one layout without sharing a vector. The bounds stay half a quad from
// the edges, x in 16 to 1064 and y in 16 to 2324, so no quad is clipped.
std::vector<Vec2> positions(int count) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(kQuad / 2.0f, kWidth - kQuad / 2.0f),
        y(kQuad / 2.0f, kHeight - kQuad / 2.0f);
    std::vector<Vec2> out(static_cast<size_t>(count));
    for (Vec2& p : out)
        p = {x(rng), y(rng)};
    return out;
}

struct Shared {
    Renderer* renderer = nullptr;
    RefPtr<Texture2D> texture;
    std::map<int, RefPtr<Node>> scenes;  // count -> root with that many sprites
    // The largest figure over the rounds and sprite counts; it stays -1, and is printed so, if
    // BM_Engine never ran.
    long allocationsPerFrame = -1;
};
Shared& shared() {
    static Shared s;
    return s;
}

// Does its work once; a non-null renderer marks it done. The context comes first because the
// renderer is built on it and the texture needs it current. The scenes are built here, outside the
// timed loops, and reused by later rounds.
void setUp() {
    Shared& s = shared();
    if (s.renderer) return;
    EglContext& ctx = context(kWidth, kHeight);
    s.renderer = new Renderer(ctx);
    s.renderer->setVisibleSize({float(kWidth), float(kHeight)});
    const std::vector<uint8_t> px = discPixels();
    s.texture = Texture2D::createWithPixels(kQuad, kQuad, px.data());
    for (int count : kCounts) {
        RefPtr<Node> root = Node::create();
        for (const Vec2& p : positions(count)) {
            RefPtr<Sprite> sprite = Sprite::createWithTexture(s.texture);
            sprite->setPosition(p);
            root->addChild(sprite);
        }
        s.scenes[count] = root;
    }
}

// glFinish blocks until the GPU has completed the frame, so the timings cover the drawing and not
// just the submission of commands. rawFrame uses the same clear colour and ends the same way,
// which keeps the two comparable.
void engineFrame(Node& root) {
    Renderer& r = *shared().renderer;
    r.beginFrame({0.1f, 0.1f, 0.1f, 1});
    root.visit(r);
    r.render();
    glFinish();
}

void BM_Engine(benchmark::State& state) {
    setUp();
    const int count = int(state.range(0));
    // The count must be one of kCounts: for another value the map's operator[] would add an empty
    // entry and there would be no root to dereference.
    Node& root = *shared().scenes[count];
    engineFrame(root);  // the queue's two sets of buffers reach their size in the first two frames
    engineFrame(root);
    // Read after the warm-up frames, so that buffers growing there do not count against a steady
    // frame.
    const long before = gAllocations;
    const double t0 = nowMs();
    for (auto _ : state)
        engineFrame(root);
    Results::get().add("engine/" + std::to_string(count), (nowMs() - t0) / double(state.iterations()));
    shared().allocationsPerFrame =
        std::max(shared().allocationsPerFrame, (gAllocations - before) / long(state.iterations()));
}

// The practical limit: every vertex ready in one buffer, one draw call.
struct Raw {
    GLuint program = 0, vbo = 0, ibo = 0;
    GLint projection = -1;
    bool uintIndices = false;
    size_t vertexCount = 0;
};
// Builds the program and buffers for a count on first use; later calls return early on the
// non-zero program. References into a std::map stay valid when entries are added, so a caller may
// keep its own.
Raw& raw(int count) {
    static std::map<int, Raw> all;
    Raw& r = all[count];
    if (r.program) return r;
    static const char* vs = R"(attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;
uniform mat4 u_projection; varying lowp vec4 v_color; varying mediump vec2 v_texCoord;
void main() { gl_Position = u_projection * a_position; v_color = a_color; v_texCoord = a_texCoord; })";
    static const char* fs =
        R"(precision mediump float; varying lowp vec4 v_color; varying mediump vec2 v_texCoord;
uniform sampler2D u_texture; void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); })";
    r.program = compileProgram(vs, fs);
    r.projection = glGetUniformLocation(r.program, "u_projection");
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // Core OpenGL ES 2 indices stop at 16 bits, enough for 65,536 vertices, while 50,000 quads
    // have 200,000. With the extension a quad is four vertices and six indices; without it, six
    // plain vertices, 300,000 in all.
    r.uintIndices = ext && std::strstr(ext, "GL_OES_element_index_uint");
    std::vector<SpriteVertex> v;
    const Color4B white{255, 255, 255, 255};
    const float h = kQuad / 2.0f;
    for (const Vec2& p : positions(count)) {
        // p is the centre of the quad. The second texture coordinate is 1 at the bottom and 0 at
        // the top, so the first row of pixels lands on the upper edge.
        const SpriteVertex bl{{p.x - h, p.y - h}, white, 0, 1}, br{{p.x + h, p.y - h}, white, 1, 1},
            tl{{p.x - h, p.y + h}, white, 0, 0}, tr{{p.x + h, p.y + h}, white, 1, 0};
        if (r.uintIndices)
            v.insert(v.end(), {bl, br, tl, tr});
        else
            v.insert(v.end(), {bl, br, tl, tl, br, tr});
    }
    r.vertexCount = v.size();
    glGenBuffers(1, &r.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(SpriteVertex)), v.data(), GL_STATIC_DRAW);
    if (r.uintIndices) {
        std::vector<uint32_t> idx;
        // Quad 1 gives 4, 5, 6, 6, 5, 7: triangles bl-br-tl and tl-br-tr, the same two the
        // unindexed branch spells out.
        for (uint32_t q = 0; q < uint32_t(count); ++q)
            idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4 + 2, q * 4 + 1, q * 4 + 3});
        glGenBuffers(1, &r.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    }
    return r;
}

// Sets target, viewport, blending and vertex layout on each call, because engine frames use the
// same context between raw rounds. A count of 0 leaves r unused and only clears, which is the case
// BM_RawEmpty times.
void rawFrame(const Raw& r, int count) {
    EglContext& ctx = context(kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, ctx.defaultFramebuffer());
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_STENCIL_TEST);
    glClearColor(0.1f, 0.1f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (count > 0) {
        glUseProgram(r.program);
        const float w = kWidth, h = kHeight;
        // Column-major orthographic projection from pixels to clip space: x becomes 2x / w - 1,
        // and y likewise, so x = 540 lands on 0 and y = 2340 on 1.
        const float m[16] = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
        glUniformMatrix4fv(r.projection, 1, GL_FALSE, m);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shared().texture->name());
        glEnable(GL_BLEND);
        // The texture's colours are already multiplied by alpha, so the source factor is one;
        // GL_SRC_ALPHA would apply alpha twice and darken the soft edge.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
        for (GLuint i = 0; i < 3; ++i)
            glEnableVertexAttribArray(i);
        // Attributes 0, 1 and 2 are the locations compileProgram binds before linking. The offsets
        // must follow SpriteVertex: position at 0, four colour bytes at 8, texture coordinates at
        // 12.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                              reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(12));
        if (r.uintIndices) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.ibo);
            glDrawElements(GL_TRIANGLES, GLsizei(count) * 6, GL_UNSIGNED_INT, nullptr);
        } else {
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(r.vertexCount));
        }
    }
    glFinish();
}

void BM_Raw(benchmark::State& state) {
    setUp();
    const int count = int(state.range(0));
    const Raw& r = raw(count);
    // One untimed frame, so that work done on first use stays out of the measurement.
    rawFrame(r, count);
    const double t0 = nowMs();
    for (auto _ : state)
        rawFrame(r, count);
    Results::get().add("raw/" + std::to_string(count), (nowMs() - t0) / double(state.iterations()));
}

// SDL2's renderer in software, into an off-screen surface: no window needed.
struct Sdl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};
Sdl& sdl() {
    static Sdl s;
    if (s.renderer) return s;
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    s.renderer = SDL_CreateSoftwareRenderer(s.surface);
    std::vector<uint8_t> px = discPixels();
    // Undoes the premultiplication: a byte of 145 at alpha 243 becomes 145 * 255 / 243 = 152.
    // Alpha 0 has no colour to recover and would divide by zero, so it gives 0.
    for (size_t i = 0; i < px.size(); i += 4)  // SDL blends straight alpha
        for (int c = 0; c < 3; ++c)
            px[i + c] = px[i + 3] ? uint8_t(std::min(255, px[i + c] * 255 / px[i + 3])) : 0;
    // This surface borrows px instead of copying it, so px must live until the texture has been
    // made; the texture holds its own pixels, and the image can then be freed.
    SDL_Surface* image =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kQuad, kQuad, 32, kQuad * 4, SDL_PIXELFORMAT_ABGR8888);
    s.texture = SDL_CreateTextureFromSurface(s.renderer, image);
    SDL_FreeSurface(image);
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    return s;
}

void sdlFrame(Sdl& s, const std::vector<SDL_Rect>& rects) {
    SDL_SetRenderDrawColor(s.renderer, 25, 25, 25, 255);
    SDL_RenderClear(s.renderer);
    for (const SDL_Rect& r : rects)
        SDL_RenderCopy(s.renderer, s.texture, nullptr, &r);
    SDL_RenderPresent(s.renderer);
    // SDL may batch copies; flushing makes sure they have been drawn before the frame's time ends.
    SDL_RenderFlush(s.renderer);
}

void BM_Sdl(benchmark::State& state) {
    const int count = int(state.range(0));
    Sdl& s = sdl();
    std::vector<SDL_Rect> rects;
    // SDL's y runs downwards from the top and a rect starts at its upper left corner, hence the
    // flip and the half-quad shift: y = 16 gives a top of 2340 - 16 - 16 = 2308 and a bottom on
    // the last row.
    for (const Vec2& p : positions(count))
        rects.push_back({int(p.x) - kQuad / 2, kHeight - int(p.y) - kQuad / 2, kQuad, kQuad});
    sdlFrame(s, rects);
    const double t0 = nowMs();
    for (auto _ : state)
        sdlFrame(s, rects);
    Results::get().add("sdl/" + std::to_string(count), (nowMs() - t0) / double(state.iterations()));
}

void BM_EngineEmpty(benchmark::State& state) {
    setUp();
    RefPtr<Node> empty = Node::create();
    engineFrame(*empty);
    const double t0 = nowMs();
    for (auto _ : state)
        engineFrame(*empty);
    Results::get().add("engine/empty", (nowMs() - t0) / double(state.iterations()));
}

void BM_RawEmpty(benchmark::State& state) {
    setUp();
    // Also builds the entry for one sprite, so raw(1) inside the timed loop is just a lookup.
    rawFrame(raw(1), 0);
    const double t0 = nowMs();
    for (auto _ : state)
        rawFrame(raw(1), 0);
    Results::get().add("raw/empty", (nowMs() - t0) / double(state.iterations()));
}

// Benchmarks run in the order they are registered, so looping over variants inside the rounds
// spreads a slow drift of the machine over all of them. A fixed iteration count makes the library
// call each function once per registration, which gives Results one entry per round.
void registerAll() {
    for (int round = 0; round < kRounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round + 1);
        benchmark::RegisterBenchmark(("empty/engine" + suffix).c_str(), BM_EngineEmpty)
            ->Iterations(200)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("empty/raw" + suffix).c_str(), BM_RawEmpty)
            ->Iterations(200)
            ->Unit(benchmark::kMillisecond);
    }
    for (int count : kCounts) {
        // Fewer frames for heavier scenes keep the run short: 60 for 1,000 sprites, 15 for 10,000,
        // 4 for 50,000.
        const int iterations = count >= 50000 ? 4 : count >= 10000 ? 15 : 60;
        for (int round = 0; round < kRounds; ++round) {
            const std::string suffix = "/" + std::to_string(count) + "/round:" + std::to_string(round + 1);
            for (auto [name, fn] : {std::pair{"sprites/engine", BM_Engine}, std::pair{"sprites/raw", BM_Raw},
                                    std::pair{"sprites/sdl", BM_Sdl}})
                benchmark::RegisterBenchmark((name + suffix).c_str(), fn)
                    ->Arg(count)
                    ->Iterations(iterations)
                    ->Unit(benchmark::kMillisecond);
        }
    }
}

void printSummary() {
    Results& r = Results::get();
    std::printf("\nSprites of %dx%d from one texture at %dx%d, median of %zu rounds (ms per frame):\n", kQuad,
                kQuad, kWidth, kHeight, r.roundsOf("engine/1000"));
    std::printf("%8s %10s %10s %14s %10s %16s\n", "quads", "engine", "raw GL", "engine/raw", "SDL2",
                "SDL2/engine");
    for (int count : kCounts) {
        const std::string c = std::to_string(count);
        // These keys must match the ones the benchmarks pass to add(); an unknown name yields a
        // median of 0, not an error. The two ratios point opposite ways: 5.4 ms against a raw 5.0
        // is 1.08 and passes, while SDL2/engine has to be large.
        const double e = r.medianOf("engine/" + c), g = r.medianOf("raw/" + c), s = r.medianOf("sdl/" + c);
        std::printf("%8d %10.3f %10.3f %9.3fx %s %10.3f %11.2fx %s\n", count, e, g, e / g,
                    e / g <= 1.10 ? "ok " : "MISS", s, s / e, s / e >= 1.2 ? "ok" : "MISS");
    }
    std::printf("goals: engine/raw <= 1.10, SDL2/engine >= 1.20\n");
    const double ee = r.medianOf("engine/empty"), re = r.medianOf("raw/empty");
    std::printf(
        "\nEmpty frame (clear only): engine %.4f ms, raw clear %.4f ms, difference %.4f ms %s (goal <= 0.1 "
        "ms)\n",
        ee, re, ee - re, ee - re <= 0.1 ? "ok" : "MISS");
    std::printf("Heap allocations per steady engine frame (ours, not the driver's): %ld\n",
                shared().allocationsPerFrame);
}

}  // namespace
}  // namespace petal::bench

int main(int argc, char** argv) {
    petal::Engine engine;  // the program's, for its whole run
    benchmark::Initialize(&argc, argv);
    petal::bench::registerAll();
    benchmark::RunSpecifiedBenchmarks();
    petal::bench::printSummary();
    benchmark::Shutdown();
    return 0;
}
