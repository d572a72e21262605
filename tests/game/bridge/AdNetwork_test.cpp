/*
 * Runs the game's ad glue against simulated ad plugins and checks its effects on the scene scale,
 * the volumes, the stored times and the analytics events. A test first sets how the simulations
 * behave, then initialises and loads the plugins, and then steps frames, which advance both the
 * simulations and the director. Stepped time is simulated, while the stored stamps come from the
 * wall clock, so those are checked against real times taken around the step.
 */
#include <ctime>

#include "bridge/AdNetwork.h"
#include "bridge/AudioSwitches.h"
#include "engine/runtime/engine.h"
#include "game/app/launch_fixture.h"
#include "state/SettingsKeys.h"

namespace velmora::testing {
namespace {

using velmora::plugins::DesktopPlugins;

// Launches the game before each test, so the native callbacks are registered and the volumes start
// at 0.1 and 1. The plugins object is one for the process; the fixture resets it around each test,
// so settings made through setAds do not carry over.
class AdNetworkTest : public GameLaunchTest {
protected:
    void SetUp() override {
        GameLaunchTest::SetUp();
        launch(1080, 2340);
    }
    DesktopPlugins& plugins() const { return *DesktopPlugins::getInstance(); }
    void setAds(const char* key, const char* value) { ASSERT_TRUE(plugins().set(key, value)); }
    void startPlugins() {
        AdNetwork::initAdPlugins();
        AdNetwork::loadAdPlugins();
    }
};

TEST_F(AdNetworkTest, PendingBannerIsShownOnArrivalAndSqueezesTheScene) {
    setAds("banner-delay", "1.0");
    setAds("banner-height", "150");
    startPlugins();
    EXPECT_TRUE(AdNetwork::getInstance()->isBannerPending());
    EXPECT_EQ(plugins().banner().shownBanner(), "");
    // The banner arrives after 1.0 s; 1.1 s is 66 frames, just past it.
    step(1.1);
    EXPECT_FALSE(AdNetwork::getInstance()->isBannerPending());
    EXPECT_EQ(plugins().banner().shownBanner(), "home");
    // The banner takes 150 of the window's 2340 rows, which leaves 1 - 150/2340 = 0.9359 of the
    // height.
    EXPECT_NEAR(store().getFloat(keys::AdScale), 1 - 150.0f / 2340, 1e-6);
    EXPECT_NEAR(store().getFloat(keys::AdScale), 0.9359f, 1e-4);
    step(1.0);
    EXPECT_NEAR(petal::engine().director().getRunningScene()->getScaleY(), 0.9359f, 1e-4);

    // Every request the game made was child-directed.
    ASSERT_FALSE(plugins().adCalls().empty());
    for (const auto& call : plugins().adCalls())
        EXPECT_TRUE(call.childDirected) << call.call;
}

TEST_F(AdNetworkTest, CachesThePlacementsInOrderAndShowsAnAvailableBannerWithoutSqueeze) {
    AdNetwork::initAdPlugins();
    plugins().banner().cache("home");
    // Gives the banner time to arrive before loading, so it is shown at once and never becomes
    // pending.
    step(1.5);
    AdNetwork::loadAdPlugins();
    EXPECT_FALSE(AdNetwork::getInstance()->isBannerPending());
    EXPECT_EQ(plugins().banner().shownBanner(), "home");
    step(1.5);
    EXPECT_EQ(store().getFloat(keys::AdScale), 1.0f);

    std::vector<std::string> cached;
    for (const auto& call : plugins().adCalls()) {
        if (call.network == "banner" && call.call == "cache") cached.push_back(call.placement);
    }
    EXPECT_EQ(cached, (std::vector<std::string>{"home", "gameover", "home", "rewarded"}));
}

TEST_F(AdNetworkTest, AFailedBannerIsNotShownWhenAReportArrivesLater) {
    setAds("banner-fill", "false");
    startPlugins();
    step(1.5);
    EXPECT_FALSE(AdNetwork::getInstance()->isBannerPending());
    // The failure has already cleared the pending state, so this late report has no request left
    // to answer.
    AdNetwork::getInstance()->onAdReceived("home");
    step(0.1);
    EXPECT_EQ(plugins().banner().shownBanner(), "");
    EXPECT_EQ(store().getFloat(keys::AdScale), 1.0f);
}

TEST_F(AdNetworkTest, VideoMutesAtItsStartAndRestoresAndStampsAtItsFinish) {
    setAds("video-ready", "true");
    setAds("video-duration", "2.0");
    startPlugins();
    step(0.1);
    // Both times start at 1, so a real stamp cannot be mistaken for an old value.
    store().setInt(keys::AdCounter, 1);
    store().setInt(keys::AdDisplayTime, 1);
    AdNetwork::showUnityFullAd();
    step(0.1);
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
    const int before = int(std::time(nullptr));
    // With the 0.1 s above this makes 2.1 s, past the video's 2.0.
    step(2.0);
    const int after = int(std::time(nullptr));
    EXPECT_FLOAT_EQ(musicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(effectsVolume(), 1.0f);
    reloadStore();
    for (const char* key : {keys::AdDisplayTime, keys::AdCounter}) {
        EXPECT_GE(store().getInt(key), before) << key;
        EXPECT_LE(store().getInt(key), after) << key;
    }
}

TEST_F(AdNetworkTest, WithMusicOffTheEndOfAnAdRestoresNothing) {
    startPlugins();
    step(0.1);
    audio::setMusicStatus(0);
    AdNetwork::showUnityFullAd();
    step(6.0);
    // Shows that the ad did finish; while it was still running the volumes would be 0 anyway.
    EXPECT_GT(store().getInt(keys::AdDisplayTime), 0);
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
}

TEST_F(AdNetworkTest, AnUnreadyVideoShowsNothing) {
    setAds("video-ready", "false");
    startPlugins();
    step(0.5);
    AdNetwork::showUnityFullAd();
    step(0.1);
    EXPECT_EQ(plugins().showingFullScreenAd(), nullptr);
    EXPECT_FLOAT_EQ(musicVolume(), 0.1f);
}

TEST_F(AdNetworkTest, HostAdCloseStampsAndRestoresSound) {
    // Mutes first: the launch left both volumes up, so without this the last two checks would
    // prove nothing.
    petal::engine().hostBridge().callNative(AppActivityPath1, "soundOff");
    const int before = int(std::time(nullptr));
    ASSERT_TRUE(petal::engine().hostBridge().callNative(AppActivityPath1, "fulladCloseAnroid"));
    reloadStore();
    EXPECT_GE(store().getInt(keys::AdDisplayTime), before);
    // Both entries must hold the same second, not merely close ones.
    EXPECT_EQ(store().getInt(keys::AdCounter), store().getInt(keys::AdDisplayTime));
    EXPECT_FLOAT_EQ(musicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(effectsVolume(), 1.0f);
}

TEST_F(AdNetworkTest, ScreenEventsCarryItemIdAndName) {
    AdNetwork::logScreenEvent("Level6", "LId6", "MakeUpView");
    const auto& events = plugins().analytics().events();
    // Asserted because events[0] is read next; it also shows that the launch itself logged no
    // event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Level6");
    EXPECT_EQ(events[0].params.at(velmora::plugins::kParamItemId), "LId6");
    EXPECT_EQ(events[0].params.at(velmora::plugins::kParamItemName), "MakeUpView");
}

}  // namespace
}  // namespace velmora::testing
