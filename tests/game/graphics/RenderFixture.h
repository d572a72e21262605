// A headless window for the game's frame and graphics tests: EGL context, renderer, director with the launch
// arithmetic of the game, a temporary writable directory, and frame stepping.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/Levels.h"
#include "app/ScreenAdaptation.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_system.h"
#include "engine/platform/settings_store.h"
#include "engine/render/egl_context.h"
#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/state/reset_shared_state.h"
#include "game/window_pixels.h"
#include "graphics/CollisionDetection.h"
#include "state/SettingsKeys.h"
#include "state/SharedState.h"

class RenderFixture : public ::testing::Test {
protected:
    // Before a derived fixture's SetUp, which may set the globals its scene reads first.
    RenderFixture() { velmora::testing::resetSharedState(); }

    void SetUp() override {
        levels::connect();
        openWindow(640, 1136);
    }

    void TearDown() override { closeWindow(); }

    // The window in device pixels; the globals get what the launch computes for it.
    void openWindow(int width, int height) {
        closeWindow();
        // Every window is a new GL context, with an engine of its own made for it.
        engine_ = std::make_unique<petal::Engine>();
        petal::Director& director = engine_->director();
        context_ = petal::EglContext::create(width, height);
        ASSERT_TRUE(context_) << "no headless GL context";
        renderer_ = std::make_unique<petal::Renderer>(*context_);
        director.setFrameSize({float(width), float(height)});
        adaptScreen(director);
        renderer_->setVisibleSize(director.getVisibleSize());
        director.setRenderer(renderer_.get());
        // As in a headless run: frames run the render targets' work, and the window is drawn only when a
        // test reads it back.
        director.setDrawEveryFrame(false);

        dataDir_ = std::filesystem::temp_directory_path() /
                   ("velmora-frame-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        petal::FileSystem* files = &engine_->files();
        ASSERT_TRUE(files->setWritablePath(dataDir_.string()));
        files->setSearchPaths({VELMORA_SOURCE_ASSETS_DIR, VELMORA_GENERATED_ASSETS_DIR});
        petal::engine().settings().reload();
        petal::engine().settings().setFloat(keys::AdScale, 1.0f);
    }

    void closeWindow() {
        if (!renderer_) return;
        // Scenes, textures, programs and the pixel test's target go while their context is current.
        engine_.reset();
        renderer_.reset();
        context_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Runs `layer` in a scene of its own and takes the first frame.
    petal::RefPtr<petal::Scene> run(petal::RefPtr<petal::Node> layer) {
        petal::RefPtr<petal::Scene> scene = petal::Scene::create();
        scene->addChild(layer);
        petal::engine().director().runWithScene(scene);
        return scene;
    }

    // Frames of 1/60 s; each renders the work queued for render targets (the window only when read back).
    void step(float seconds) {
        const int frames = int(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i)
            frame();
    }
    void frame() { petal::engine().director().step(1.0f / 60); }

    // Touches delivered through the event dispatcher, at world points.
    void touchDown(petal::Vec2 world, int id = 1) {
        dispatcher().dispatchTouchBegan(id, velmora::testing::windowPixels(world));
    }
    void touchMove(petal::Vec2 world, int id = 1) {
        dispatcher().dispatchTouchMoved(id, velmora::testing::windowPixels(world));
    }
    void touchUp(petal::Vec2 world, int id = 1) {
        dispatcher().dispatchTouchEnded(id, velmora::testing::windowPixels(world));
    }
    // Down, one frame, up: as the runner's tap.
    void tap(petal::Vec2 world) {
        touchDown(world);
        frame();
        touchUp(world);
    }

    petal::Renderer& renderer() { return *renderer_; }
    std::string dataPath(const std::string& name) const { return (dataDir_ / name).string(); }

private:
    static petal::EventDispatcher& dispatcher() { return petal::engine().director().getEventDispatcher(); }
    std::unique_ptr<petal::EglContext> context_;
    std::unique_ptr<petal::Renderer> renderer_;
    std::unique_ptr<petal::Engine> engine_;
    std::filesystem::path dataDir_;
};
