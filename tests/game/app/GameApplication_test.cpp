/*
 * Launches the application in windows of several shapes and over several settings files, then
 * compares the shared variables, the director, the stored settings and the volumes with what a
 * launch should leave. A test that prepares a file writes it, reloads the store and then launches,
 * because launching does not reread the disk by itself. Reloading again afterwards drops the
 * values in memory, so the checks that follow see what was really saved. The shared variables are
 * a separate copy: launch() resets them first, so their values afterwards come from that launch.
 */
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "bridge/AudioSwitches.h"
#include "engine/runtime/engine.h"
#include "game/app/launch_fixture.h"
#include "state/SettingsKeys.h"
#include "state/StoredSettings.h"

namespace velmora::testing {
namespace {

// One window size and what a launch in it has to produce. The fields from screen to marginY are
// compared with shared variables, policy and visible with the director.
struct ScreenCase {
    const char* name;
    float w, h;
    petal::Size screen;
    petal::Size view;
    float layerX, layerY;
    float marginX, marginY;
    petal::ResolutionPolicy policy;
    petal::Size visible;
};

// The expected numbers follow from the 640 x 1136 design. A window narrower in ratio than 640/1136
// = 0.563 keeps the width: 1080 x 2340 gives a height of 2340 * 640 / 1080 = 1386.67 and a layer
// offset of (1386.67 - 1136) / 2 = 125.33. A wider one keeps the height: 1536 x 2048 gives a width
// of 852 and an offset of (852 - 640) / 2 = 106. The visible size is rounded up, as 2461.33 to
// 2462 shows. The margin is 35 or 0, and the slightly taller 720 x 1280 still gets 0.
const ScreenCase kScreens[] = {
    {"tall phone 1080x2340",
     1080,
     2340,
     {640, 1136},
     {640, 2340 * 640 / 1080.f},
     0,
     (2340 * 640 / 1080.f - 1136) / 2,
     0,
     35,
     petal::ResolutionPolicy::FixedWidth,
     {640, 1387}},
    {"tablet 1536x2048",
     1536,
     2048,
     {640, 1136},
     {852, 1136},
     106,
     0,
     35,
     0,
     petal::ResolutionPolicy::FixedHeight,
     {852, 1136}},
    {"design ratio 640x1136",
     640,
     1136,
     {640, 1136},
     {640, 1136},
     0,
     0,
     0,
     0,
     petal::ResolutionPolicy::FixedWidth,
     {640, 1136}},
    {"just taller 720x1280",
     720,
     1280,
     {640, 1136},
     {640, 1280 * 640 / 720.f},
     0,
     (1280 * 640 / 720.f - 1136) / 2,
     0,
     0,
     petal::ResolutionPolicy::FixedWidth,
     {640, 1138}},
    {"landscape 2340x1080",
     2340,
     1080,
     {1136, 640},
     {2340 * 1136 / 1080.f, 1136},
     (2340 * 1136 / 1080.f - 640) / 2,
     0,
     35,
     0,
     petal::ResolutionPolicy::FixedHeight,
     {2462, 1136}},
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenAdaptation : public GameLaunchTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenAdaptation, LeavesTheDesignArithmeticInTheGlobals) {
    const ScreenCase& c = GetParam();
    launch(c.w, c.h);
    EXPECT_EQ(CurscreenSize, petal::Size(c.w, c.h));
    EXPECT_EQ(deviceResolutionSize, petal::Size(c.w, c.h));
    EXPECT_FLOAT_EQ(designResolutionScale, 640.f / 1136.f);
    EXPECT_FLOAT_EQ(deviceResolutionScale, c.w / c.h);
    EXPECT_EQ(screenSize, c.screen);
    // These four come from divisions that need not be exact in float, hence the tolerance; the
    // margins are whole numbers and compare exactly.
    EXPECT_NEAR(ViewResolutionSize.width, c.view.width, 1e-3);
    EXPECT_NEAR(ViewResolutionSize.height, c.view.height, 1e-3);
    EXPECT_NEAR(GameLayerPositionX, c.layerX, 1e-3);
    EXPECT_NEAR(GameLayerPositionY, c.layerY, 1e-3);
    EXPECT_EQ(LongdeviceScaleXDiff, c.marginX);
    EXPECT_EQ(LongdeviceScaleYDiff, c.marginY);
    // The fixture's directory is fresh, so these are the values of a first launch.
    EXPECT_EQ(SECOND_AFTER_AD, 60);
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(isSoundOn);
    EXPECT_EQ(FairySelect, 1);

    petal::Director& director = petal::engine().director();
    EXPECT_EQ(director.getDesignResolutionSize(), petal::Size(640, 1136));
    EXPECT_EQ(director.getResolutionPolicy(), c.policy);
    EXPECT_EQ(director.getVisibleSize(), c.visible);
    EXPECT_FLOAT_EQ(director.getAnimationInterval(), 1.0f / 60);
    EXPECT_EQ(director.getContentScaleFactor(), 1.0f);
    ASSERT_NE(director.getRunningScene(), nullptr);  // the splash screen
}

// GoogleTest wants parameter names made of letters, digits and underscores, and unique within the
// suite: "tall phone 1080x2340" becomes "tall_phone_1080x2340". Two cases differing only in
// punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Launch, ScreenAdaptation, ::testing::ValuesIn(kScreens), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return n;
});

TEST_F(GameLaunchTest, AsksForAFullContextWithoutMultisampling) {
    // A local application that is never launched: only the requested attributes are read, and the
    // fixture's app stays empty.
    GameApplication application;
    application.initGLContextAttrs();
    const petal::GLContextAttrs& a = application.getGLContextAttrs();
    EXPECT_EQ(a.redBits, 8);
    EXPECT_EQ(a.greenBits, 8);
    EXPECT_EQ(a.blueBits, 8);
    EXPECT_EQ(a.alphaBits, 8);
    EXPECT_EQ(a.depthBits, 24);
    EXPECT_EQ(a.stencilBits, 8);
    EXPECT_EQ(a.multisamplingCount, 0);
}

TEST_F(GameLaunchTest, FirstLaunchSeedsTheStoreAndLaterLaunchesKeepIt) {
    // The launch stamps the counter from the wall clock, so the time is taken on both sides and
    // the stamp has to fall between them.
    const int before = int(std::time(nullptr));
    launch(1080, 2340);
    const int after = int(std::time(nullptr));
    reloadStore();  // what reached the disk
    EXPECT_TRUE(store().getBool(keys::isGameLaunchFirstTime));
    EXPECT_TRUE(store().getBool(keys::isMusicOn));
    EXPECT_TRUE(store().getBool(keys::isSoundOn));
    EXPECT_EQ(store().getInt(keys::LevelComplate), 1);
    EXPECT_EQ(store().getInt(keys::FairySelect), 1);
    EXPECT_EQ(store().getInt(keys::SECOND_AFTER_AD), 60);
    EXPECT_EQ(store().getFloat(keys::AdScale), 1.0f);
    // The counter starts one full delay of 60 seconds in the past.
    EXPECT_GE(store().getInt(keys::AdCounter), before - 60);
    EXPECT_LE(store().getInt(keys::AdCounter), after - 60);
    EXPECT_FLOAT_EQ(musicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(effectsVolume(), 1.0f);

    // What the player changed survives; the squeeze and the counter are reset on every launch.
    store().setInt(keys::LevelComplate, 5);
    store().setInt(keys::FairySelect, 3);
    store().setBool(keys::isMusicOn, false);
    store().setFloat(keys::AdScale, 0.9f);
    store().setInt(keys::AdCounter, 7);
    // The changes must be on disk before the next launch, as the checks after it read the file
    // again.
    ASSERT_TRUE(store().flush());
    launch(1080, 2340);
    reloadStore();
    EXPECT_EQ(store().getInt(keys::LevelComplate), 5);
    EXPECT_EQ(store().getInt(keys::FairySelect), 3);
    EXPECT_EQ(FairySelect, 3);
    EXPECT_FALSE(isMusicOn);
    EXPECT_TRUE(isSoundOn);
    // With music off its volume is 0, while the effects keep their full volume because their own
    // switch is still on.
    EXPECT_FLOAT_EQ(musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(effectsVolume(), 1.0f);
    EXPECT_EQ(store().getFloat(keys::AdScale), 1.0f);
    // The first launch's lower bound is enough here: the 7 stored above lies far below it.
    EXPECT_GE(store().getInt(keys::AdCounter), before - 60);
}

// A kill at any point of the first launch's writes is simulated by a file size limit: every settings write
// larger than the limit fails (as if the process died before it), the smaller earlier ones land.
TEST_F(GameLaunchTest, FirstLaunchCutShortAtAnyWriteSeedsFullyOnTheNextLaunch) {
    // An undisturbed launch gives the size of the complete file, which is the upper end of the
    // limits tried below.
    launch(1080, 2340);
    const auto fullSize = std::filesystem::file_size(store().filePath());
    struct sigaction ignore {
    }, previous{};
    // By default SIGXFSZ ends the process; once ignored, the write returns an error instead.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);  // a write past the limit fails, it does not kill
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Limits rise in steps of 8 bytes from 0, where nothing can be written, towards the full size.
    for (rlim_t limit = 0; limit <= fullSize; limit += 8) {
        SCOPED_TRACE(limit);
        std::filesystem::remove(store().filePath());
        // Without this reload the store would still hold the previous round's settings in memory
        // and the launch would not be a first one.
        reloadStore();
        rlimit cut = saved;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again afterwards.
        cut.rlim_cur = limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cut), 0);
        launch(1080, 2340);
        // The limit applies to the whole process, so it is lifted before anything else is written.
        // A failed ASSERT inside launch() returns only from launch(), so this line is still
        // reached.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
        reloadStore();  // what the cut-short launch left on disk
        launch(1080, 2340);
        reloadStore();
        EXPECT_TRUE(store().getBool(keys::isGameLaunchFirstTime));
        EXPECT_TRUE(store().getBool(keys::isMusicOn));
        EXPECT_TRUE(store().getBool(keys::isSoundOn));
        EXPECT_EQ(store().getInt(keys::LevelComplate), 1);
        EXPECT_EQ(store().getInt(keys::FairySelect), 1);
    }
    sigaction(SIGXFSZ, &previous, nullptr);
}

// The settings file as a launch finds it after the first one, with `extra` members added.
void writeSettings(const std::string& path, const std::string& extra) {
    // The extra text has to begin with its own comma, as in , "FairySelect": 3, or the file is not
    // valid JSON. The temporary stream closes at the end of the statement, so a reload right after
    // it finds the whole text.
    std::ofstream(path) << "{\"isGameLaunchFirstTime\": true, \"isMusicOn\": true, \"isSoundOn\": true"
                        << extra << "}";
}

// No case but 30 holds a number from which a usable delay of at least 1 can be read, so the others
// fall back to 60.
TEST_F(GameLaunchTest, AdDelayBelowOneBecomesSixty) {
    const struct {
        const char* stored;
        int used;
    } cases[] = {{"0", 60}, {"-5", 60}, {"30", 30}, {"0.5", 60}, {"1e30", 60}, {"\"abc\"", 60}, {"[]", 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        writeSettings(store().filePath(), std::string(", \"SECOND_AFTER_AD\": ") + c.stored);
        reloadStore();
        const int before = int(std::time(nullptr));
        launch(640, 1136);
        const int after = int(std::time(nullptr));
        reloadStore();
        EXPECT_EQ(SECOND_AFTER_AD, c.used);
        // The replacement is saved too, unlike the out-of-range wing design in the next test.
        EXPECT_EQ(store().getInt(keys::SECOND_AFTER_AD), c.used);
        // The counter goes back by the delay in use, not by the stored text: with "30" it lies 30
        // seconds before the launch, with "-5" it lies 60.
        EXPECT_GE(store().getInt(keys::AdCounter), before - c.used);
        EXPECT_LE(store().getInt(keys::AdCounter), after - c.used);
    }
}

// A wing design the game does not have shows no wings anywhere: it reads as design 1, one log line says
// so, and the file keeps what it held until the player chooses again.
TEST_F(GameLaunchTest, AStoredValueOutOfItsRangeReadsAsItsDefaultAndIsNotWrittenBack) {
    const struct {
        const char* stored;
        bool kept;  // still in the file after the launch (the store skips what is not a bool or a number)
    } cases[] = {{"0", true},    {"9", true},        {"-1", true},    {"0.5", true}, {"1e30", true},
                 {"true", true}, {"\"abc\"", false}, {"null", false}, {"[]", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        writeSettings(store().filePath(), std::string(", \"FairySelect\": ") + c.stored);
        // Cleared before the reload, so the single line expected below covers the reload, the
        // launch and the extra read through the bridge together.
        logLines.clear();
        reloadStore();
        launch(1080, 2340);
        EXPECT_EQ(FairySelect, 1);
        EXPECT_EQ(NativeBridge::GetUserDefaultInt(keys::FairySelect), 1);
        EXPECT_EQ(std::count_if(
                      logLines.begin(), logLines.end(),
                      [](const std::string& l) { return l.find("\"FairySelect\"") != std::string::npos; }),
                  1);
        reloadStore();
        // The launch rewrites the file from the store. An entry the store skipped while loading,
        // such as "abc", is therefore gone, while a number such as 9 is still there unchanged.
        EXPECT_EQ(store().snapshot().count(keys::FairySelect), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_FALSE(stored::isValid(keys::FairySelect));
        }
    }
    // The counterpart: a valid design is used as it stands, and no settings line of any kind is
    // logged.
    writeSettings(store().filePath(), ", \"FairySelect\": 3");
    reloadStore();
    logLines.clear();
    launch(1080, 2340);
    EXPECT_EQ(FairySelect, 3);
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.find("settings:") != std::string::npos; }),
              0);
}

TEST_F(GameLaunchTest, SwitchesSetVolumesAndStoreThem) {
    launch(1080, 2340);
    audio::setMusicStatus(0);
    audio::setSoundStatus(0);
    // No explicit flush comes before this, so the switches must have saved their values
    // themselves.
    reloadStore();
    EXPECT_FALSE(isMusicOn);
    EXPECT_FALSE(isSoundOn);
    EXPECT_FALSE(store().getBool(keys::isMusicOn));
    EXPECT_FALSE(store().getBool(keys::isSoundOn));
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
    audio::setMusicStatus(1);
    audio::setSoundStatus(1);
    EXPECT_TRUE(NativeBridge::GetUserDefaultBool(keys::isMusicOn));
    EXPECT_FLOAT_EQ(musicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(effectsVolume(), 1.0f);
}

TEST_F(GameLaunchTest, BackgroundMutesAndForegroundRestoresOnlyWithMusicOn) {
    launch(1080, 2340);
    app->applicationDidEnterBackground();
    EXPECT_FALSE(petal::engine().director().isAnimating());
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
    app->applicationWillEnterForeground();
    EXPECT_TRUE(petal::engine().director().isAnimating());
    EXPECT_FLOAT_EQ(musicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(effectsVolume(), 1.0f);

    // Coming back to the foreground depends on the music switch alone: with it off, the effects
    // stay at 0 as well, although they were at full volume before the background call.
    audio::setMusicStatus(0);  // sound effects stay switched on
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
}

TEST_F(GameLaunchTest, DestroyingTheApplicationShutsAudioDown) {
    launch(1080, 2340);
    // The fixture shares ownership of the backend, so it can still be asked after the application
    // is gone.
    app.reset();
    EXPECT_TRUE(audio_->isShutDown());
}

}  // namespace
}  // namespace velmora::testing
