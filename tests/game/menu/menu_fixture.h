// Drives the menu scenes frame by frame (dt = 1/60) on a headless GL context, with the platform's
// recording audio, URL opener, host bridge and the desktop plug-in simulations, and the screen globals
// set as the launch sets them.
#pragma once

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/Levels.h"
#include "app/ScreenAdaptation.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_system.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/platform_clock.h"
#include "engine/platform/recording_audio_backend.h"
#include "engine/platform/recording_url_opener.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/url_opener.h"
#include "engine/render/egl_context.h"
#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/state/reset_shared_state.h"
#include "game/window_pixels.h"
#include "plugins/desktop_plugins.h"
#include "state/SettingsKeys.h"
#include "state/SharedState.h"

namespace menu_test {

inline petal::GLContext& glContext() {
    static std::unique_ptr<petal::EglContext> ctx = petal::EglContext::create(64, 64);
    if (!ctx) {
        std::fprintf(stderr, "headless EGL is unavailable\n");
        std::abort();
    }
    return *ctx;
}

// The demangled class of a node ("LevelScreen").
inline std::string className(const petal::Node& node) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string result = status == 0 ? name : typeid(node).name();
    std::free(name);
    return result;
}

class MenuTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        ASSERT_TRUE(glContext().makeCurrent());
        engine_ = std::make_unique<petal::Engine>();
        dir_ =
            (std::filesystem::temp_directory_path() /
             ("velmora_menu_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                .string();
        std::filesystem::remove_all(dir_);
        petal::FileSystem* fs = &petal::engine().files();
        ASSERT_TRUE(fs->setWritablePath(dir_));
        fs->addSearchPath(VELMORA_GENERATED_ASSETS_DIR);
        fs->addSearchPath(VELMORA_SOURCE_ASSETS_DIR);
        petal::engine().settings().reload();
        petal::engine().settings().setFloat(keys::AdScale, 1.0f);  // as the launch leaves it

        petal::setPlatformClock([] { return petal::engine().director().getTotalTime(); });
        velmora::plugins::DesktopPlugins::getInstance()->reset();
        audio_ = std::make_shared<petal::RecordingAudioBackend>();
        petal::engine().audio().setBackend(audio_);
        urls_ = std::make_shared<petal::RecordingUrlOpener>();
        petal::UrlOpener::install(urls_);

        velmora::testing::resetSharedState();
        levels::connect();
        useScreen(640, 1136);
        renderer_ = std::make_unique<petal::Renderer>(glContext());
        attachRenderer();
    }

    // The director's renderer (a director reset drops it): levels started from the map draw into targets
    // as they are made.
    void attachRenderer() {
        renderer_->setVisibleSize(director().getVisibleSize());
        director().setRenderer(renderer_.get());
    }

    void TearDown() override {
        petal::setPlatformClock({});
        petal::UrlOpener::install(nullptr);
        // Scenes, textures and programs go while the suite's context is current.
        engine_.reset();
        renderer_.reset();
        std::filesystem::remove_all(dir_);
    }

    // A window of w x h pixels, with the globals the launch derives from it.
    void useScreen(float w, float h) {
        director().setFrameSize({w, h});
        adaptScreen(director());
    }

    static petal::Director& director() { return petal::engine().director(); }

    void run(petal::RefPtr<petal::Scene> scene) { director().runWithScene(std::move(scene)); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director().step(kDt);
            velmora::plugins::DesktopPlugins::getInstance()->tick(kDt);
        }
    }
    void advance(double seconds) { frames(int(std::lround(seconds * 60))); }
    static double now() { return director().getTotalTime(); }

    // The running scene's layer, or null when it is not a T.
    template <typename T>
    static T* layer() {
        petal::Scene* scene = director().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front().get());
    }
    static std::string sceneClass() {
        petal::Scene* scene = director().getRunningScene();
        if (!scene || scene->getChildren().empty()) return "";
        return className(*scene->getChildren().front());
    }

    // A touch down and up one frame later, at a world point.
    void tap(petal::Vec2 world) {
        const petal::Vec2 pixels = velmora::testing::windowPixels(world);
        director().getEventDispatcher().dispatchTouchBegan(1, pixels);
        frames(1);
        director().getEventDispatcher().dispatchTouchEnded(1, pixels);
    }
    void tapNode(const petal::Node* node) {
        const petal::Size s = node->getContentSize();
        tap(node->convertToWorldSpace({s.width / 2, s.height / 2}));
    }
    void backKey() { director().getEventDispatcher().dispatchKeyReleased(petal::KeyCode::Back); }

    // Host calls of the game by method name.
    static std::vector<petal::HostBridge::HostCall> hostCalls(const std::string& name) {
        std::vector<petal::HostBridge::HostCall> found;
        for (const auto& call : petal::engine().hostBridge().hostCalls())
            if (call.name == name) found.push_back(call);
        return found;
    }
    static std::vector<velmora::plugins::AdCall> adCalls(const std::string& network,
                                                         const std::string& call) {
        std::vector<velmora::plugins::AdCall> found;
        for (const auto& c : velmora::plugins::DesktopPlugins::getInstance()->adCalls())
            if (c.network == network && c.call == call) found.push_back(c);
        return found;
    }
    std::vector<std::string> effects() const {
        std::vector<std::string> files;
        for (const auto& e : audio_->effects())
            files.push_back(e.request.file);
        return files;
    }
    std::vector<std::string> urls() const {
        std::vector<std::string> opened;
        for (const auto& u : urls_->opened())
            opened.push_back(u.url);
        return opened;
    }

    std::string dir_;
    std::shared_ptr<petal::RecordingAudioBackend> audio_;
    std::shared_ptr<petal::RecordingUrlOpener> urls_;
    std::unique_ptr<petal::Renderer> renderer_;
    std::unique_ptr<petal::Engine> engine_;  // made in SetUp, dropped in TearDown
};

}  // namespace menu_test
