// A headless window for the game's frame and graphics tests: EGL context, renderer, director with the launch
// arithmetic of the game, a temporary writable directory, and frame stepping.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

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
#include "graphics/CollisionDetection.h"
#include "state/SettingsKeys.h"
#include "state/SharedState.h"

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override { openWindow(640, 1136); }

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
        adaptScreen(float(width), float(height));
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
        countViewDone = 0;
        isMusicOn = isSoundOn = true;
        isPlayAreaPopupOpen = false;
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
    void touchDown(petal::Vec2 world, int id = 1) { dispatcher().dispatchTouchBegan(id, toWindow(world)); }
    void touchMove(petal::Vec2 world, int id = 1) { dispatcher().dispatchTouchMoved(id, toWindow(world)); }
    void touchUp(petal::Vec2 world, int id = 1) { dispatcher().dispatchTouchEnded(id, toWindow(world)); }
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
    static petal::Vec2 toWindow(petal::Vec2 world) {
        const petal::Director& director = petal::engine().director();
        const float scale = director.getViewScale();
        return {world.x * scale, director.getFrameSize().height - world.y * scale};
    }

    // The launch's screen adaptation: the whole window in design units and the centred design frame.
    static void adaptScreen(float sw, float sh) {
        petal::Director& director = petal::engine().director();
        CurscreenSize = {sw, sh};
        GameLayerPositionX = GameLayerPositionY = LongdeviceScaleXDiff = LongdeviceScaleYDiff = 0;
        ViewResolutionSize = {640, 1136};
        const bool tall = 640.f / 1136.f >= sw / sh;
        if (tall) {
            ViewResolutionSize.height = sh * 640 / sw;
        } else {
            ViewResolutionSize.width = sw * 1136 / sh;
        }
        if (sw < sh) {
            screenSize = {640, 1136};
            if (tall) {
                GameLayerPositionY = (ViewResolutionSize.height - 1136) / 2;
                director.setDesignResolutionSize(640, 1136, petal::ResolutionPolicy::FixedWidth);
                if (ViewResolutionSize.height > 1136 + 35) LongdeviceScaleYDiff = 35;
            } else {
                GameLayerPositionX = (ViewResolutionSize.width - 640) / 2;
                director.setDesignResolutionSize(640, 1136, petal::ResolutionPolicy::FixedHeight);
                LongdeviceScaleXDiff = 35;
            }
        } else {
            screenSize = {1136, 640};
            GameLayerPositionX = (ViewResolutionSize.width - 640) / 2;
            director.setDesignResolutionSize(640, 1136, petal::ResolutionPolicy::FixedHeight);
            if (ViewResolutionSize.width > 640 + 35) LongdeviceScaleXDiff = 35;
        }
        director.setContentScaleFactor(1);
    }

    std::unique_ptr<petal::EglContext> context_;
    std::unique_ptr<petal::Renderer> renderer_;
    std::unique_ptr<petal::Engine> engine_;
    std::filesystem::path dataDir_;
};
