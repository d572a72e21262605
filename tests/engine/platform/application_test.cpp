/*
 * Checks that constructing an application makes it the process instance, and that destroying it
 * clears the instance and shuts the audio backend down. A recording audio backend and a recording
 * URL opener show these effects without sound or a browser.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/audio_engine.h"
#include "engine/platform/recording_audio_backend.h"
#include "engine/platform/recording_url_opener.h"
#include "engine/runtime/engine.h"

namespace petal {
namespace {

class TestApp : public Application {
public:
    // The fifth and sixth values are the depth and stencil bits read back in the test.
    void initGLContextAttrs() override { setGLContextAttrs({8, 8, 8, 8, 24, 8, 0}); }
    bool applicationDidFinishLaunching() override { return true; }
};

TEST(Application, IsTheProcessInstanceAndShutsAudioDownWhenDestroyed) {
    auto recorder = std::make_shared<RecordingAudioBackend>();
    petal::engine().audio().setBackend(recorder);
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        // The inner scope ends the application before the last two checks, while the test's own
        // pointer keeps the recorder readable.
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        app.initGLContextAttrs();
        EXPECT_EQ(app.getGLContextAttrs().depthBits, 24);
        EXPECT_EQ(app.getGLContextAttrs().stencilBits, 8);

        auto urls = std::make_shared<RecordingUrlOpener>();
        UrlOpener::install(urls);
        EXPECT_TRUE(app.openURL("https://example.org/privacy"));
        EXPECT_EQ(urls->opened().size(), 1u);
        // The opener is installed through a static call, so it would outlast the test if it were
        // not taken out again.
        UrlOpener::install(nullptr);
        EXPECT_FALSE(recorder->isShutDown());
    }
    EXPECT_TRUE(recorder->isShutDown());
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
}  // namespace petal
