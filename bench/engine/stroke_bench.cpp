// Painting costs: a 300-stamp brush stroke into a 640 x 1136 target with an immediate render, and a
// 200 x 200 read-back inside a custom command on an idle pipeline.
#include <benchmark/benchmark.h>

#include <cmath>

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

constexpr int kTargetW = 640, kTargetH = 1136, kRounds = 7;

struct Setup {
    Renderer* renderer = nullptr;
    RefPtr<Texture2D> dot;
    RefPtr<RenderTexture> cover;
    // From the latest round of BM_Stroke; main prints it after the runs.
    uint64_t drawsPerStroke = 0;
};
// Built on the first call and shared by both benchmarks; the context must exist before the
// renderer, texture and target that depend on it.
Setup& setup() {
    static Setup s;
    if (s.renderer) return s;
    EglContext& ctx = context(kTargetW, kTargetH);
    s.renderer = new Renderer(ctx);
    // The brush: a soft 40 x 40 disc.
    std::vector<uint8_t> px(40 * 40 * 4);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // Distance from the middle in units of the radius, taken at pixel centres: pixel (19,
            // 19) has d = 0.035 and alpha 245. All four bytes get that value, which is white in
            // premultiplied form.
            const float d = std::hypot(x + 0.5f - 20, y + 0.5f - 20) / 20;
            const auto a = uint8_t(std::clamp(1.0f - d, 0.0f, 1.0f) * 255);
            std::fill_n(&px[size_t(y * 40 + x) * 4], 4, a);
        }
    s.dot = Texture2D::createWithPixels(40, 40, px.data());
    s.cover = RenderTexture::create(kTargetW, kTargetH);
    return s;
}

// Paints the whole target opaque again, so a round does not start from what earlier strokes left
// behind. The layer stays referenced until render() has run.
void fillCover(Setup& s) {
    RefPtr<LayerColor> layer = LayerColor::create({200, 120, 150, 255}, kTargetW, kTargetH);
    s.cover->begin(*s.renderer);
    layer->visit(*s.renderer);
    s.cover->end(*s.renderer);
    s.renderer->render();
    glFinish();
}

// As a scene does it: a new sprite per stamp, one unit apart, then the renderer runs at once.
void stroke(Setup& s, float y) {
    // Whatever is visited between begin and end goes into the cover texture; the drawing itself is
    // left to render() below.
    s.cover->begin(*s.renderer);
    for (int i = 0; i < 300; ++i) {
        // This reference is dropped at the end of each pass, before render() runs, so queued work
        // cannot rely on it to keep the sprite alive.
        RefPtr<Sprite> stamp = Sprite::createWithTexture(s.dot);
        stamp->setScale(0.6f);
        stamp->setBlendFunc({0, 0x305});  // (zero, one minus destination alpha)
        stamp->setPosition(170.0f + float(i), y);
        stamp->visit(*s.renderer);
    }
    s.cover->end(*s.renderer);
    s.renderer->render();
    glFinish();
}

void BM_Stroke(benchmark::State& state) {
    Setup& s = setup();
    fillCover(s);
    float y = 100;
    // Taken after fillCover, so its draw calls are not charged to the strokes.
    const uint64_t draws = s.renderer->drawCallCount();
    const double t0 = nowMs();
    for (auto _ : state) {
        stroke(s, y);
        // Moves each stroke up 3 units to touch fresh rows, and wraps before leaving the 1136-high
        // target: 1000 still steps to 1003, and then y returns to 100.
        y = y > 1000 ? 100 : y + 3;
    }
    Results::get().add("stroke", (nowMs() - t0) / double(state.iterations()));
    s.drawsPerStroke = (s.renderer->drawCallCount() - draws) / state.iterations();
}

void BM_ReadBack(benchmark::State& state) {
    Setup& s = setup();
    fillCover(s);
    std::vector<uint8_t> buffer(200 * 200 * 4);
    double readMs = 0;
    const double t0 = nowMs();
    for (auto _ : state) {
        glFinish();  // an idle pipeline: the read waits for nothing
        s.cover->begin(*s.renderer);
        // The lambda captures locals by reference, which holds because render() runs it within the
        // same iteration. Queued between begin and end, it reads from the cover.
        s.renderer->addCustomCommand([&] {
            const double r0 = nowMs();
            // The region is centred: (640 - 200) / 2 = 220 and (1136 - 200) / 2 = 468. At four
            // bytes a pixel it fills the 160,000-byte buffer exactly.
            Renderer::readPixels(220, 468, 200, 200, buffer.data());
            readMs += nowMs() - r0;
        });
        s.cover->end(*s.renderer);
        s.renderer->render();
        benchmark::DoNotOptimize(buffer.data());
    }
    Results::get().add("readback/pass", (nowMs() - t0) / double(state.iterations()));
    // Only the time inside the command; the pass figure above also includes glFinish, queueing and
    // render().
    Results::get().add("readback/read", readMs / double(state.iterations()));
}

}  // namespace
}  // namespace petal::bench

int main(int argc, char** argv) {
    using namespace petal::bench;
    benchmark::Initialize(&argc, argv);
    // Registering both in each round alternates them, so a drift in machine speed reaches both
    // medians.
    for (int round = 1; round <= kRounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("stroke300" + suffix).c_str(), BM_Stroke)
            ->Iterations(200)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("readback200" + suffix).c_str(), BM_ReadBack)
            ->Iterations(500)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    Results& r = Results::get();
    const double stroke = r.medianOf("stroke"), read = r.medianOf("readback/read"),
                 pass = r.medianOf("readback/pass");
    std::printf("\nMedian of %zu rounds:\n", r.roundsOf("stroke"));
    std::printf(
        "300-stamp stroke into a %dx%d target, immediate render: %.3f ms, %llu draw call(s) %s (goal < 1 "
        "ms)\n",
        kTargetW, kTargetH, stroke, static_cast<unsigned long long>(setup().drawsPerStroke),
        stroke < 1 ? "ok" : "MISS");
    std::printf(
        "200x200 read-back in a custom command, idle pipeline: %.4f ms %s (goal <= 0.05 ms); whole pass %.4f "
        "ms\n",
        read, read <= 0.05 ? "ok" : "MISS", pass);
    benchmark::Shutdown();
    return 0;
}
