/*
 * Drives the simulated video network through its cycle: a placement given to init loads by itself,
 * becomes ready, is used up by show(), and loads again after the ad has finished. Calls change the
 * state at once, but the listener hears of it on a following tick, so the tests count frames
 * between a call and its report. Settings decide the load delay, the length and how an ad ends.
 * The last tests check the recorded calls and the refusal of bad settings.
 */
#include "plugins/simulated_video_ads.h"

#include "plugins_fixture.h"

namespace velmora::plugins::testing {
namespace {

class VideoAdsTest : public PluginsTest {
protected:
    void SetUp() override {
        PluginsTest::SetUp();
        videoAds()->setListener(&listener_);
    }
    // Kept out of SetUp because loading starts here: the tests first choose their settings, and
    // one asks for readiness before init.
    void initVideo() { videoAds()->init({true, {"video"}}); }
    HeardVideo listener_;
};

TEST_F(VideoAdsTest, ReadinessFollowsTheLoadDelayAndTheSetting) {
    set("video-delay", "0.5");
    EXPECT_FALSE(videoAds()->isReady("video"));  // before init
    initVideo();
    // 0.5 s is 30 frames: not ready after 29, ready on the next.
    frames(29);
    EXPECT_FALSE(videoAds()->isReady("video"));
    frames(1);
    EXPECT_TRUE(videoAds()->isReady("video"));
    EXPECT_EQ(listener_.heard, std::vector<std::string>{"ready video"});
    EXPECT_FALSE(videoAds()->isReady("other"));

    set("video-ready", "false");
    // The setting hides an ad that is already loaded without discarding it. Turned back on below,
    // the ad is ready again with no tick in between.
    EXPECT_FALSE(videoAds()->isReady("video"));
    videoAds()->show("video");
    frames(1);
    EXPECT_EQ(listener_.heard.back(), "error \"video\" is not ready");
    EXPECT_EQ(plugins()->showingFullScreenAd(), nullptr);
    set("video-ready", "true");
    EXPECT_TRUE(videoAds()->isReady("video"));
}

TEST_F(VideoAdsTest, AShownAdStartsAtTheNextTickAndFinishesAsConfigured) {
    // The third row closes by a tap although the setting says completed, so a tap must win over
    // the configured ending. 180 frames are the full 3 s duration.
    const struct {
        const char* finishSetting;
        bool tapClose;
        int framesShown;  // after the start
        const char* expected;
    } cases[] = {
        {"completed", false, 180, "finish video completed"},
        {"error", false, 180, "finish video error"},
        {"completed", true, 10, "finish video skipped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        plugins()->reset();
        // The reset at the start of each case clears the simulation, so listener, settings and
        // init are all given again, in that order.
        videoAds()->setListener(&listener_);
        set("video-duration", "3");
        set("video-finish", c.finishSetting);
        initVideo();
        // The default load delay is short enough for one tick to make the video ready. The "ready"
        // line is then cleared, so the lists below begin with the show.
        frames(1);
        listener_.heard.clear();

        videoAds()->show("video");
        ASSERT_NE(plugins()->showingFullScreenAd(), nullptr);
        EXPECT_FALSE(videoAds()->isReady("video"));
        EXPECT_TRUE(listener_.heard.empty());  // nothing is reported inside the call
        frames(1);
        EXPECT_EQ(listener_.heard, std::vector<std::string>{"start video"});
        // The start was reported on the tick before, so 179 more leave a 3 s ad still open and the
        // 180th ends it. In the tap case 9 frames pass before the close.
        frames(c.framesShown - 1);
        if (c.tapClose) plugins()->showingFullScreenAd()->close();
        // close() reports nothing by itself either; the finish is heard on the next tick.
        EXPECT_EQ(listener_.heard.size(), 1u);
        frames(1);
        ASSERT_EQ(listener_.heard.size(), 2u);
        EXPECT_EQ(listener_.heard[1], c.expected);
        EXPECT_EQ(plugins()->showingFullScreenAd(), nullptr);
        frames(1);  // loads again for the next show
        EXPECT_TRUE(videoAds()->isReady("video"));
    }
}

TEST_F(VideoAdsTest, RequestsAreChildDirectedAndRecorded) {
    initVideo();
    frames(1);
    videoAds()->show("video");
    // The first tick reports the start. The second shows that it is reported once and that the ad
    // is still running.
    frames(2);
    std::vector<std::string> calls;
    for (const AdCall& c : plugins()->adCalls()) {
        calls.push_back(c.call);
        EXPECT_EQ(c.network, "video");
        EXPECT_TRUE(c.childDirected);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"init", "onReady", "show", "onStart"}));
}

TEST_F(VideoAdsTest, BadSettingsAreRefusedAndLogged) {
    std::vector<std::string> logs;
    // The sink writes into a local vector, so the previous one has to be put back before that
    // vector goes away.
    const petal::LogSink previous = petal::setLogSink([&logs](const std::string& l) { logs.push_back(l); });
    // Each row is wrong in its own way: not a boolean, negative, not a number, not whole, a length
    // for a banner, which has none, an unknown ending and an unknown key.
    const struct {
        const char* key;
        const char* value;
    } bad[] = {{"video-ready", "maybe"}, {"video-duration", "-1"}, {"banner-delay", "soon"},
               {"banner-height", "1.5"}, {"banner-duration", "3"}, {"video-finish", "done"},
               {"no-such-key", "1"}};
    for (const auto& b : bad)
        EXPECT_FALSE(plugins()->set(b.key, b.value)) << b.key;
    petal::setLogSink(previous);
    // One line per refusal, so a bad setting is neither silent nor logged twice.
    EXPECT_EQ(logs.size(), std::size(bad));
    // rfind from position 0 can match only at the very start, so this tests for the prefix.
    EXPECT_EQ(logs.at(0).rfind("ads: ", 0), 0u);
}

}  // namespace
}  // namespace velmora::plugins::testing
