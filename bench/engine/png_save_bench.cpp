// Saving a 640 x 1136 render target as PNG: what the frame thread pays (the read-back and handing off),
// the encoder against plain libpng on the same pixels, and the frame rate while a save runs.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <csetjmp>
#include <filesystem>

#include "engine/platform/file_system.h"
#include "engine/render/image.h"
#include "engine/render/pending_saves.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "render_bench_support.h"

// The program's engine, for its whole run (the process ends with it).
[[maybe_unused]] petal::Engine* const programEngine = new petal::Engine;

namespace petal::bench {
namespace {

constexpr int kW = 640, kH = 1136, kRounds = 5;

// Built once by setup() and shared by all the benchmarks, so every encoder gets the same picture.
// The two byte counts are left here by the encoding benchmarks for the summary in main.
struct Setup {
    Renderer* renderer = nullptr;
    RefPtr<RenderTexture> target;
    RefPtr<Node> frameScene;             // what a usual frame draws
    std::vector<uint8_t> premultiplied;  // the target's pixels as read back (bottom-up)
    std::vector<uint8_t> straight;       // the same, straight and top-down, for plain libpng
    std::string dir;
    size_t ourBytes = 0, defaultBytes = 0;
};

// A painted-looking picture: a soft gradient background with translucent discs (hair colour, stickers).
RefPtr<Node> picture() {
    RefPtr<Node> root = Node::create();
    RefPtr<LayerColor> back = LayerColor::create({230, 190, 210, 255}, kW, kH);
    root->addChild(back);
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32) / 32;
            const auto a = uint8_t(std::clamp(1.0f - d * d, 0.0f, 1.0f) * 255);
            uint8_t* p = &px[size_t(y * 64 + x) * 4];
            // Each colour is the alpha times a factor of at most 1, so no channel exceeds the
            // alpha, as premultiplied pixels require.
            p[0] = uint8_t(a * (0.5f + 0.5f * float(x) / 64));
            p[1] = uint8_t(a * 0.3f);
            p[2] = uint8_t(a * (0.4f + 0.6f * float(y) / 64));
            p[3] = a;
        }
    RefPtr<Texture2D> disc = Texture2D::createWithPixels(64, 64, px.data());
    for (int i = 0; i < 400; ++i) {
        RefPtr<Sprite> s = Sprite::createWithTexture(disc);
        s->setPosition(float((i * 97) % kW), float((i * 53) % kH));
        s->setScale(0.5f + float(i % 7) * 0.4f);
        // The largest value is 120 + 134 = 254, and the colours below stop at 249, so nothing
        // wraps in a byte.
        s->setOpacity(uint8_t(120 + (i * 13) % 135));
        s->setColor({uint8_t(150 + i % 100), uint8_t(100 + (i * 3) % 150), 255});
        root->addChild(s);
    }
    return root;
}

Setup& setup() {
    static Setup s;
    // A set renderer means the rest is ready; later calls, the one in main included, return the
    // same object.
    if (s.renderer) return s;
    EglContext& ctx = context(kW, kH);
    s.renderer = new Renderer(ctx);
    s.dir =
        (std::filesystem::temp_directory_path() / ("petal_png_bench_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(s.dir);
    // The saves below pass the bare name Bench.png, and BM_FramesDuringSave looks for the save
    // under dir + "/Bench.png", so the writable directory has to be this one.
    if (!petal::engine().files().setWritablePath(s.dir)) std::exit(1);
    s.target = RenderTexture::create(kW, kH);
    // A transparent margin, as saved hair and wings have.
    RefPtr<Node> art = picture();
    // At 0.8 of its size and moved by a tenth, the background covers x from 64 to 576 and y from
    // 113.6 to 1022.4. Only discs near its edge reach into the margin around it.
    art->setScale(0.8f);
    art->setPosition(kW * 0.1f, kH * 0.1f);
    s.target->beginWithClear(*s.renderer, 0, 0, 0, 0);
    art->visit(*s.renderer);
    s.target->end(*s.renderer);
    // The drawing has to be carried out before the pixels are read back below.
    s.renderer->render();
    s.premultiplied.resize(size_t(kW) * kH * 4);
    s.target->getFrameBuffer().readPixels(0, 0, kW, kH, s.premultiplied.data());
    s.straight.resize(s.premultiplied.size());
    const size_t row = size_t(kW) * 4;
    for (int y = 0; y < kH; ++y)
        for (size_t i = 0; i < row; i += 4) {
            // Flips the picture: output row 0 comes from read-back row 1135, the last one. The
            // colours are divided by their alpha here, ahead of time, so plain libpng is not
            // charged for that work.
            const uint8_t* in = &s.premultiplied[size_t(kH - 1 - y) * row + i];
            uint8_t* out = &s.straight[size_t(y) * row + i];
            for (int c = 0; c < 3; ++c)
                out[c] = unpremultiplyChannel(in[c], in[3]);
            out[3] = in[3];
        }
    s.frameScene = picture();
    return s;
}

// libpng's write callback: the I/O pointer is the vector that plainLibpng registered, and each
// chunk is added to its end.
void append(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
// Passed because libpng's default flush would treat the I/O pointer as a FILE, and here it is a
// vector.
void noFlush(png_structp) {}

// Plain libpng: straight top-down rows handed over as they are. level < 0 and !sub = libpng's defaults.
size_t plainLibpng(const std::vector<uint8_t>& straight, int level, bool sub) {
    std::vector<uint8_t> out;
    // Half of the raw 2,907,520 bytes is set aside at the start, so the vector rarely has to grow
    // while the clock runs.
    out.reserve(straight.size() / 2);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point; the result is then 0 bytes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(png, &out, append, noFlush);
    if (level >= 0) png_set_compression_level(png, level);
    if (sub) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, kW, kH, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kH; ++y)
        png_write_row(png, const_cast<uint8_t*>(&straight[size_t(y) * kW * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out.size();
}

void BM_EncodeOurs(benchmark::State& state) {
    Setup& s = setup();
    const ptrdiff_t stride = ptrdiff_t(kW) * 4;
    // The clock starts after setup(), so the first round does not pay for building the picture.
    // What gets recorded is the mean per iteration, one value for each round.
    const double t0 = nowMs();
    for (auto _ : state) {
        // The read-back is bottom-up, so this starts at its last row and walks backwards with a
        // negative stride: the rows reach the encoder top-down without a flipped copy. Removing
        // the premultiplication is part of the time measured here.
        auto png = encodePng(kW, kH, s.premultiplied.data() + stride * (kH - 1), -stride, true, {1, true});
        s.ourBytes = png ? png->size() : 0;
    }
    Results::get().add("encode/ours", (nowMs() - t0) / double(state.iterations()));
}

void BM_EncodePlainFast(benchmark::State& state) {
    Setup& s = setup();
    const double t0 = nowMs();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainLibpng(s.straight, 1, true));
    Results::get().add("encode/plain-fast", (nowMs() - t0) / double(state.iterations()));
}

void BM_EncodePlainDefault(benchmark::State& state) {
    Setup& s = setup();
    const double t0 = nowMs();
    for (auto _ : state)
        s.defaultBytes = plainLibpng(s.straight, -1, false);
    Results::get().add("encode/plain-default", (nowMs() - t0) / double(state.iterations()));
}

// The frame thread's part of a save: the pass that reads back and hands the pixels to the worker.
void BM_SaveBlock(benchmark::State& state) {
    Setup& s = setup();
    double blocked = 0, readOnly = 0;
    std::vector<uint8_t> buffer(size_t(kW) * kH * 4);
    for (auto _ : state) {
        // Finishes GPU work queued earlier, so it is not counted as part of the save.
        glFinish();
        double t = nowMs();
        if (!s.target->saveToFile(*s.renderer, "Bench.png")) std::exit(1);
        s.renderer->render();
        blocked += nowMs() - t;
        // Waited for outside the clock: the worker must be idle before the bare read-back is
        // timed, and the next iteration must not meet a save still running.
        petal::engine().saves().waitAll();
        glFinish();
        t = nowMs();
        // The same pixels read with no save around them. main subtracts this from the time above
        // to get what the save itself adds to the frame.
        s.target->getFrameBuffer().readPixels(0, 0, kW, kH, buffer.data());
        readOnly += nowMs() - t;
    }
    Results::get().add("save/block", blocked / double(state.iterations()));
    Results::get().add("save/readback", readOnly / double(state.iterations()));
}

// Times one frame up to the point where the GPU is done, so quiet and busy frames are measured in
// the same way.
double usualFrame(Setup& s) {
    const double t = nowMs();
    s.renderer->beginFrame();
    s.frameScene->visit(*s.renderer);
    s.renderer->render();
    glFinish();
    return nowMs() - t;
}

// Frames drawn while saves keep running (a new one starts as soon as the last has finished), against
// the same frames with no save.
void BM_FramesDuringSave(benchmark::State& state) {
    Setup& s = setup();
    const std::string path = s.dir + "/Bench.png";
    double quiet = 0, busy = 0;
    int quietFrames = 0, busyFrames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i, ++quietFrames)
            quiet += usualFrame(s);
        for (int i = 0; i < 20; ++i, ++busyFrames) {
            // At most one save of this file is in flight. The call that asks for it comes before
            // usualFrame starts its clock.
            if (!petal::engine().saves().isPending(path)) {
                if (!s.target->saveToFile(*s.renderer, "Bench.png")) std::exit(1);
            }
            busy += usualFrame(s);
        }
        // Without this wait the next iteration's quiet frames would run beside a save still being
        // encoded.
        petal::engine().saves().waitAll();
    }
    Results::get().add("frames/quiet", quiet / quietFrames);
    Results::get().add("frames/busy", busy / busyFrames);
}

}  // namespace
}  // namespace petal::bench

int main(int argc, char** argv) {
    using namespace petal::bench;
    benchmark::Initialize(&argc, argv);
    // Registering round by round makes the benchmarks take turns instead of running each one five
    // times in a row, so a slow drift of the machine spreads over all of them.
    for (int round = 1; round <= kRounds; ++round) {
        const std::string sfx = "/round:" + std::to_string(round);
        // Fixed iteration counts replace the library's own search for one; the slower cases get 3.
        // The suffix keeps the names of the rounds apart.
        auto reg = [&](const char* name, void (*fn)(benchmark::State&), int iterations) {
            benchmark::RegisterBenchmark((std::string(name) + sfx).c_str(), fn)
                ->Iterations(iterations)
                ->Unit(benchmark::kMillisecond);
        };
        reg("encode/ours_level1_sub", BM_EncodeOurs, 10);
        reg("encode/plain_level1_sub", BM_EncodePlainFast, 10);
        reg("encode/plain_defaults", BM_EncodePlainDefault, 3);
        reg("save/frame_thread", BM_SaveBlock, 10);
        reg("frames/during_save", BM_FramesDuringSave, 3);
    }
    benchmark::RunSpecifiedBenchmarks();
    Results& r = Results::get();
    const double ours = r.medianOf("encode/ours"), fast = r.medianOf("encode/plain-fast"),
                 deflt = r.medianOf("encode/plain-default");
    const double block = r.medianOf("save/block"), read = r.medianOf("save/readback");
    const double quiet = r.medianOf("frames/quiet"), busy = r.medianOf("frames/busy");
    const Setup& s = setup();
    std::printf("\nPNG save of a %dx%d target, median of %zu rounds:\n", kW, kH, r.roundsOf("encode/ours"));
    // A verdict is only printed and the exit code stays 0. Blocked for 3.2 ms with a read-back of
    // 2.9 ms is over by 0.3 ms, which is ok.
    std::printf(
        "frame thread blocked %.3f ms; read-back alone %.3f ms; over it by %.3f ms %s (goal <= 0.5 ms)\n",
        block, read, block - read, block - read <= 0.5 ? "ok" : "MISS");
    std::printf("encoding off the frame (zlib 1, SUB, un-premultiplying): %.2f ms, %zu bytes\n", ours,
                s.ourBytes);
    std::printf("plain libpng, same settings, same pixels: %.2f ms; ours/plain %.3fx %s (goal <= 1.1)\n",
                fast, ours / fast, ours / fast <= 1.1 ? "ok" : "MISS");
    // The last figure is the size of our file relative to the default one: 1,200,000 bytes against
    // 1,000,000 prints +20%.
    std::printf("plain libpng defaults: %.2f ms, %zu bytes; ours %.2fx faster, file %+.0f%%\n", deflt,
                s.defaultBytes, deflt / ours, (double(s.ourBytes) / double(s.defaultBytes) - 1) * 100);
    // The frame rate is the inverse of the frame time, so the ratio is quiet over busy: 4 ms
    // usually and 5 ms during saves give 0.8, a MISS.
    std::printf("frames: %.3f ms usually, %.3f ms during saves; rate ratio %.3f %s (goal >= 0.85)\n", quiet,
                busy, quiet / busy, quiet / busy >= 0.85 ? "ok" : "MISS");
    // Both benchmarks that save end with waitAll, so no save is still writing into this directory.
    std::filesystem::remove_all(s.dir);
    benchmark::Shutdown();
    return 0;
}
