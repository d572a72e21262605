// A launch of the game for tests: a headless GL context, a fresh writable directory, the shared variables
// at their load-time values, an engine of its own, a recording audio backend, captured log
// lines, and a GameApplication launched at a given window size. Frames are stepped with dt = 1/60 s, the ad
// simulations ticked with them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "bridge/AdNetwork.h"
#include "bridge/NativeBridge.h"
#include "engine/base/log.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_system.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/platform_clock.h"
#include "engine/platform/recording_audio_backend.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/temp_dir.h"
#include "engine/render/egl_context.h"
#include "engine/render/program_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/state/reset_shared_state.h"
#include "plugins/desktop_plugins.h"
#include "state/SharedState.h"

namespace velmora::testing {

// The suite's own context. Textures and programs made in it are dropped after each test, so suites with
// contexts of their own share the binary safely.
inline petal::GLContext& launchContext() {
    static std::unique_ptr<petal::EglContext> ctx = petal::EglContext::create(64, 64);
    if (!ctx) {
        std::fprintf(stderr, "headless EGL is unavailable\n");
        std::abort();
    }
    return *ctx;
}

class GameLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(launchContext().makeCurrent());
        engine_ = std::make_unique<petal::Engine>();
        petal::setPlatformClock([] { return petal::engine().director().getTotalTime(); });
        velmora::plugins::DesktopPlugins::getInstance()->reset();
        // The ad glue lives for the process: forget a banner still wanted by an earlier test.
        AdNetwork::getInstance()->onAdFailed("home", "");
        ASSERT_TRUE(petal::engine().files().setWritablePath(dir_.path()));
        petal::engine().files().setSearchPaths({VELMORA_GENERATED_ASSETS_DIR, VELMORA_SOURCE_ASSETS_DIR});
        petal::engine().settings().reload();
        audio_ = std::make_shared<petal::RecordingAudioBackend>();
        petal::engine().audio().setBackend(audio_);
        resetSharedState();
        previousSink_ = petal::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override {
        app.reset();
        petal::setLogSink(previousSink_);
        // Scenes, textures and programs go while the suite's context is current.
        engine_.reset();
        petal::setPlatformClock({});
        velmora::plugins::DesktopPlugins::getInstance()->reset();
    }

    // Makes the application (which registers the native callbacks) and launches it in a window of w x h
    // pixels.
    void launch(float w, float h) {
        app.reset();
        resetSharedState();
        app = std::make_unique<GameApplication>();
        petal::engine().director().setFrameSize({w, h});
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }

    void step(double seconds) {
        const long frames = std::lround(seconds * 60);
        for (long i = 0; i < frames; ++i) {
            velmora::plugins::DesktopPlugins::getInstance()->tick(1.0 / 60);
            petal::engine().director().step(1.0f / 60);
        }
    }

    float musicVolume() const { return petal::engine().audio().getBackgroundMusicVolume(); }
    float effectsVolume() const { return petal::engine().audio().getEffectsVolume(); }
    petal::SettingsStore& store() const { return petal::engine().settings(); }
    // The store as the file on disk holds it (every write must have been flushed).
    void reloadStore() const { petal::engine().settings().reload(); }

    petal::testing::TempDir dir_;
    std::shared_ptr<petal::RecordingAudioBackend> audio_;
    std::unique_ptr<GameApplication> app;
    std::vector<std::string> logLines;

private:
    std::unique_ptr<petal::Engine> engine_;  // made in SetUp, dropped in TearDown after the application
    petal::LogSink previousSink_;
};

}  // namespace velmora::testing
