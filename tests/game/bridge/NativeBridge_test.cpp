/*
 * Checks both directions of the bridge between the game and its host activity: static NativeBridge
 * and AdNetwork calls going out, and named native callbacks coming in through the engine's host
 * bridge. The tests start from a launched game with an emptied log, act through these two routes,
 * then read the outcome from the settings store, the running scene, the audio volumes, the log
 * lines or the host bridge's record of calls. Scale changes take time, so those tests step the
 * clock between checks. Reloading the store before reading back tells saved values from those
 * merely held in memory.
 */
#include <regex>

#include "bridge/AudioSwitches.h"
#include "bridge/NativeBridge.h"
#include "engine/runtime/engine.h"
#include "game/app/launch_fixture.h"
#include "state/SettingsKeys.h"

namespace velmora::testing {
namespace {

class NativeBridgeTest : public GameLaunchTest {
protected:
    void SetUp() override {
        GameLaunchTest::SetUp();
        launch(1080, 2340);
        // Drops the lines written during launch, because tests below compare the whole log with an
        // exact list or expect it to be empty.
        logLines.clear();
    }
    petal::Node& scene() const { return *petal::engine().director().getRunningScene(); }
    bool callNative(const std::string& name) {
        return petal::engine().hostBridge().callNative(AppActivityPath1, name);
    }
};

TEST_F(NativeBridgeTest, StoreWrappersFlushEveryWrite) {
    NativeBridge::SetUserDefaultInt("n", 42);
    NativeBridge::SetUserDefaultBool("b", true);
    NativeBridge::SetUserDefaultFloat("f", 0.25f);
    reloadStore();
    EXPECT_EQ(NativeBridge::GetUserDefaultInt("n"), 42);
    EXPECT_TRUE(NativeBridge::GetUserDefaultBool("b"));
    EXPECT_EQ(NativeBridge::GetUserDefaultFloat("f"), 0.25f);
    EXPECT_EQ(NativeBridge::GetUserDefaultInt("absent"), 0);
    EXPECT_FALSE(NativeBridge::GetUserDefaultBool("absent"));
}

TEST_F(NativeBridgeTest, ScaleSetWithTheStoredValueOnlyLogs) {
    NativeBridge::GameAdsScaleSet(1.0f, 1);
    EXPECT_EQ(logLines, std::vector<std::string>{"Cur View Scale 1.000000"});
    // Gives a squeeze, had the call started one, a frame to show in the scale.
    step(1.0 / 60);
    EXPECT_EQ(scene().getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene().getScaleY(), 1.0f);
}

TEST_F(NativeBridgeTest, ScaleSetStoresLogsAndSqueezesTheSceneOverOneSecond) {
    NativeBridge::GameAdsScaleSet(0.9f, 3);
    EXPECT_EQ(logLines, (std::vector<std::string>{"Cur View Scale 1.000000", "set View Scale 0.900000 = 3"}));
    reloadStore();
    EXPECT_EQ(store().getFloat(keys::AdScale), 0.9f);
    step(0.5);
    // The squeeze runs evenly from 1.0 to 0.9, so half of the second gives 1.0 - 0.1 / 2 = 0.95.
    EXPECT_NEAR(scene().getScaleY(), 0.95f, 1e-4);
    step(0.5);
    EXPECT_FLOAT_EQ(scene().getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(scene().getScaleX(), 1.0f);
    EXPECT_EQ(scene().getNumberOfRunningActions(), 0u);
}

TEST_F(NativeBridgeTest, ViewScaleThenResetReturnsToFullHeightOverOneSecond) {
    ASSERT_TRUE(callNative("ViewScale"));
    EXPECT_EQ(store().getFloat(keys::AdScale), 0.92f);
    step(1.0);
    EXPECT_FLOAT_EQ(scene().getScaleY(), 0.92f);
    ASSERT_TRUE(callNative("resetViewScale"));
    EXPECT_EQ(store().getFloat(keys::AdScale), 1.0f);
    step(0.5);
    // On the way from 0.92 back to 1.0 the halfway value is 0.92 + 0.08 / 2 = 0.96.
    EXPECT_NEAR(scene().getScaleY(), 0.96f, 1e-4);
    step(0.5);
    EXPECT_FLOAT_EQ(scene().getScaleY(), 1.0f);
}

TEST_F(NativeBridgeTest, SoundCallbacksFollowTheMusicSwitch) {
    ASSERT_TRUE(callNative("soundOff"));
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
    ASSERT_TRUE(callNative("soundOn"));
    EXPECT_FLOAT_EQ(musicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(effectsVolume(), 1.0f);

    // With the music status at 0, soundOn must leave both volumes at 0 although isSoundOn is still
    // true: the music switch decides, not that flag.
    audio::setMusicStatus(0);
    ASSERT_TRUE(isSoundOn);
    ASSERT_TRUE(callNative("soundOff"));
    ASSERT_TRUE(callNative("soundOn"));
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
}

TEST_F(NativeBridgeTest, RegistersTheNineCallbacksAndHandsOutTheKeyQuietly) {
    // The expected names stand in byte order, capitals first, and are compared letter for letter
    // with the registered ones.
    EXPECT_EQ(petal::engine().hostBridge().nativeNames(AppActivityPath1),
              (std::vector<std::string>{"ViewScale", "applovinIdSet", "bannerAdNotShow", "fulladCloseAnroid",
                                        "resetViewScale", "rewardAdShowDone", "rewardAdShowFailed",
                                        "soundOff", "soundOn"}));
    std::optional<std::string> key;
    // This overload hands back the callback's text through its third argument, which the fixture's
    // callNative does not ask for.
    ASSERT_TRUE(petal::engine().hostBridge().callNative(AppActivityPath1, "applovinIdSet", &key));
    ASSERT_TRUE(key);
    EXPECT_TRUE(std::regex_match(*key, std::regex("[A-Za-z0-9_-]{86}")));
    // Runs before the log check, so that whatever these callbacks log is searched for the key as
    // well.
    for (const char* name : {"bannerAdNotShow", "rewardAdShowDone", "rewardAdShowFailed"}) {
        EXPECT_TRUE(callNative(name));
    }
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find(*key), std::string::npos) << line;
}

TEST_F(NativeBridgeTest, HostCallsGoByClassPathNameAndSignature) {
    std::vector<petal::HostValue> args;
    petal::engine().hostBridge().registerStaticMethod(AppActivityPath1, "AlertDialougeBox", "(I)V",
                                                      [&](const auto& a) {
                                                          args = a;
                                                          return petal::HostValue{};
                                                      });
    NativeBridge::ExitGame();
    ASSERT_EQ(args.size(), 1u);
    EXPECT_EQ(std::get<int>(args[0]), 0);
}

TEST_F(NativeBridgeTest, AMissingHostMethodDoesNothing) {
    int calls = 0;
    // Registered under another signature: the game's call must not reach it.
    petal::engine().hostBridge().registerStaticMethod(AppActivityPath1, "callShare", "(I)V",
                                                      [&](const auto&) {
                                                          ++calls;
                                                          return petal::HostValue{};
                                                      });
    NativeBridge::ExitGame();
    NativeBridge::callShare();
    AdNetwork::AndroidAllAdLoad();
    AdNetwork::DisplayAppLovinFullAd();
    EXPECT_EQ(calls, 0);
    // Calls are recorded in the order made, found or not: ExitGame is 0, callShare 1,
    // AndroidAllAdLoad 2 and DisplayAppLovinFullAd 3.
    const auto& recorded = petal::engine().hostBridge().hostCalls();
    ASSERT_EQ(recorded.size(), 4u);
    for (const auto& c : recorded)
        EXPECT_FALSE(c.found) << c.name;
    EXPECT_EQ(recorded[0].name, "AlertDialougeBox");
    EXPECT_EQ(recorded[1].signature, "()V");
    EXPECT_EQ(recorded[3].signature, "()Z");
    EXPECT_TRUE(logLines.empty());
}

}  // namespace
}  // namespace velmora::testing
