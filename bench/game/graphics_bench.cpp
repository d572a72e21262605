// The costly graphics of the activities on a headless 640 x 1136 window: a 300-unit brush stroke, a pixel
// collision test, and saving a result image (the time the frame is held, and until the file is written).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/file_system.h"
#include "engine/platform/settings_store.h"
#include "engine/render/egl_context.h"
#include "engine/render/image.h"
#include "engine/render/pending_saves.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "graphics/BrushStroke.h"
#include "graphics/Capture.h"
#include "graphics/CollisionDetection.h"
#include "graphics/Snapshots.h"
#include "state/SettingsKeys.h"

// The program's engine, for its whole run (the process ends with it).
[[maybe_unused]] petal::Engine* const programEngine = new petal::Engine;

namespace {

// One headless window for the whole program, with a running scene holding a plain layer.
struct Window {
    Window() {
        petal::Director& director = petal::engine().director();
        context = petal::EglContext::create(640, 1136);
        if (!context) return;
        renderer = std::make_unique<petal::Renderer>(*context);
        director.setFrameSize({640, 1136});
        director.setDesignResolutionSize(640, 1136, petal::ResolutionPolicy::FixedWidth);
        renderer->setVisibleSize(director.getVisibleSize());
        director.setRenderer(renderer.get());
        const std::filesystem::path source =
            std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
        petal::FileSystem* files = &petal::engine().files();
        files->setSearchPaths({(source / "assets").string()});
        const auto data = std::filesystem::temp_directory_path() / "velmora-graphics-bench";
        if (!files->setWritablePath(data.string())) return;
        petal::engine().settings().setFloat(keys::AdScale, 1.0f);
        layer = petal::Layer::create();
        petal::RefPtr<petal::Scene> scene = petal::Scene::create();
        scene->addChild(layer);
        director.runWithScene(scene);
        director.step(1.0f / 60);
        renderer->render();
    }

    std::unique_ptr<petal::EglContext> context;
    std::unique_ptr<petal::Renderer> renderer;
    petal::RefPtr<petal::Layer> layer;
};

Window& window() {
    static Window w;
    return w;
}

petal::RefPtr<petal::Texture2D> disc(int size) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4, 0);
    const float c = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (std::hypot(x + 0.5f - c, y + 0.5f - c) > c) continue;
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    }
    petal::Image image;
    image.initWithPixels(size, size, std::move(rgba), false);
    return petal::Texture2D::createWithImage(image);
}

void BM_Stroke300Units(benchmark::State& state) {
    Window& w = window();
    if (!w.layer) return state.SkipWithError("no headless GL context");
    petal::RefPtr<petal::RenderTexture> target = graphics::makeLayerTarget(*w.layer);
    const graphics::Brush brush{disc(20), {255, 255, 255}, 0.6f, graphics::kEraseByBrush};
    for (auto _ : state) {
        petal::Vec2 prev{170, 400};
        benchmark::DoNotOptimize(graphics::stampStroke(*target, brush, prev, {470, 400}, {-140, 140}));
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_Stroke300Units)->Unit(benchmark::kMicrosecond);

void BM_PixelCollision200(benchmark::State& state) {
    Window& w = window();
    if (!w.layer) return state.SkipWithError("no headless GL context");
    petal::RefPtr<petal::Sprite> a = petal::Sprite::createWithTexture(disc(200));
    petal::RefPtr<petal::Sprite> b = petal::Sprite::createWithTexture(disc(200));
    a->setPosition(250, 500);
    b->setPosition(420, 500);  // discs that come close, boxes overlapping by 30 units: a full scan
    w.layer->addChild(a);
    w.layer->addChild(b);
    if (petal::engine().files().fullPathForFilename("SolidColorShader.fsh").empty()) {
        return state.SkipWithError("no solid-colour shader files in the asset tree");
    }
    CollisionDetection* detection = CollisionDetection::getInstance();
    for (auto _ : state)
        benchmark::DoNotOptimize(detection->collidesWithSprite(a.get(), b.get()));
    a->removeFromParent();
    b->removeFromParent();
}
BENCHMARK(BM_PixelCollision200)->Unit(benchmark::kMicrosecond);

// The frame is held by the capture, the save request and the renderer pass that reads the pixels back;
// encoding and writing go on off the frame. Both times are reported per save.
void BM_ResultSave(benchmark::State& state) {
    Window& w = window();
    if (!w.layer) return state.SkipWithError("no headless GL context");
    petal::RefPtr<petal::Sprite> look = petal::Sprite::createWithTexture(disc(400));
    look->setPosition(320, 568);
    const std::string path = snapshots::path(snapshots::HairPhoto);
    double blocked = 0, complete = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        petal::RefPtr<petal::RenderTexture> target = graphics::makeLayerTarget(*w.layer);
        graphics::captureUnsqueezed([&] { graphics::drawInto(*target, {look.get()}); });
        snapshots::save(*target, snapshots::HairPhoto);
        target.reset();
        w.renderer->render();  // the next pass of the frame loop
        const auto released = std::chrono::steady_clock::now();
        petal::engine().saves().waitFor(path);
        const auto written = std::chrono::steady_clock::now();
        blocked += std::chrono::duration<double, std::milli>(released - start).count();
        complete += std::chrono::duration<double, std::milli>(written - start).count();
    }
    state.counters["frame_blocked_ms"] = blocked / state.iterations();
    state.counters["file_complete_ms"] = complete / state.iterations();
}
BENCHMARK(BM_ResultSave)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
