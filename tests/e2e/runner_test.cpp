/*
 * Starts the velmora executable as a separate process and judges it from outside, by its exit
 * status, captured output, state dumps and screenshots. The scripted cases go through the fixture,
 * which keeps the script, the data folder and the shots in one temporary folder. The help and
 * monkey cases call runVelmora with arguments of their own. A run's status has to be checked
 * before its dumps are parsed, since a run that stopped early may not have reached its dump lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "e2e/run_velmora.h"

namespace velmora::e2e {
namespace {

using nlohmann::json;

// GoogleTest builds a new fixture for each test, so the folder is fresh per test, not per run:
// several runs inside one test share the data folder and overwrite the same script.txt and
// captured output.
class VelmoraRun : public ::testing::Test {
protected:
    // Runs a script headless in a fresh data folder at the default window size.
    RunResult script(const std::string& text, std::vector<std::string> extra = {}) {
        writeFile(dir_.file("script.txt"), text);
        std::vector<std::string> args{
            "--headless", "--seed",          "1",       "--script",        dir_.file("script.txt"),
            "--data",     dir_.file("data"), "--shots", dir_.file("shots")};
        args.insert(args.end(), extra.begin(), extra.end());
        return runVelmora(args, dir_);
    }
    // Reads a dump the script wrote under this name in dir_. A file that was never written reads
    // as empty text, on which json::parse throws, and the test fails there.
    json dump(const std::string& name) { return json::parse(slurp(dir_.file(name))); }

    petal::testing::TempDir dir_;
};

TEST_F(VelmoraRun, DumpAfterLaunchHoldsTheLaunchState) {
    const RunResult r =
        script("wait 0.5\nexpect-scene SplashScreen\nshot launch.png\nhost applovinIdSet\ndump " +
               dir_.file("state.json") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const json d = dump("state.json");
    for (const char* field : {"time", "scene", "sceneStack", "globals", "settings", "audio", "analytics",
                              "hostCalls", "adCalls", "urlsOpened", "files", "nodes"}) {
        EXPECT_TRUE(d.contains(field)) << field;
    }
    EXPECT_NEAR(d["time"].get<double>(), 0.5 + 1.0 / 60, 1e-6);  // the first frame draws the launch
    EXPECT_EQ(d["scene"], "SplashScreen");
    EXPECT_EQ(d["sceneStack"], json::array({"SplashScreen"}));

    const json& g = d["globals"];
    EXPECT_EQ(g["CurscreenSize"], (json{{"width", 1080.0}, {"height", 2340.0}}));
    EXPECT_EQ(g["screenSize"], (json{{"width", 640.0}, {"height", 1136.0}}));
    // The width is fitted to 640 design units, so the height is 2340 x 640 / 1080 = 1386.67. The
    // tolerance is tight enough to refuse the rounded 1387.
    EXPECT_NEAR(g["ViewResolutionSize"]["height"].get<double>(), 2340.0 * 640 / 1080, 1e-3);
    EXPECT_EQ(g["LongdeviceScaleYDiff"], 35.0);
    EXPECT_EQ(g["SECOND_AFTER_AD"], 60);
    EXPECT_EQ(g["DressupItemSelect"].size(), 10u);
    // An exact count, so adding or dropping a shared variable in the dump means changing this
    // number too.
    EXPECT_EQ(g.size(), 35u);  // every shared variable

    const json& s = d["settings"];
    EXPECT_EQ(s["isGameLaunchFirstTime"], true);
    EXPECT_EQ(s["isMusicOn"], true);
    EXPECT_EQ(s["LevelComplate"], 1);
    EXPECT_EQ(s["FairySelect"], 1);
    EXPECT_EQ(s["SECOND_AFTER_AD"], 60);
    EXPECT_EQ(s["AdScale"], 1.0);
    EXPECT_TRUE(s.contains("AdCounter"));
    EXPECT_NEAR(d["audio"]["musicVolume"].get<double>(), 0.1, 1e-6);
    EXPECT_EQ(d["audio"]["effectsVolume"], 1.0);

    EXPECT_EQ(d["nodes"]["class"], "Scene");
    ASSERT_FALSE(d["nodes"]["children"].empty());
    EXPECT_EQ(d["nodes"]["children"][0]["class"], "SplashScreen");
    bool settingsFile = false;
    for (const json& f : d["files"])
        settingsFile |= f["name"] == "settings.json";
    EXPECT_TRUE(settingsFile);

    // The SDK key handed to the host is never shown.
    const std::string key = VELMORA_APPLOVIN_SDK_KEY;
    // The key is looked for in all three places a run leaves text: the dump, standard output and
    // standard error. The dump comes after the script's host command, so it covers the state that
    // command leaves.
    EXPECT_EQ(slurp(dir_.file("state.json")).find(key), std::string::npos);
    EXPECT_EQ(r.out.find(key), std::string::npos);
    EXPECT_EQ(r.err.find(key), std::string::npos);
}

// The back key goes down four times. The first question is dumped and answered no, the scene must
// still be MainScreen after the second and third press, and the tap on Yes follows the fourth.
TEST_F(VelmoraRun, ExitConfirmationIsAnsweredAndYesEndsTheRun) {
    // The main screen's back key asks the host; Yes sits at (440, 608) on the 640 x 1387 visible area.
    const RunResult r =
        script("wait 4.6\nexpect-scene MainScreen\nkey back\nwait 0.1\nshot exit.png\ndump " +
               dir_.file("exit.json") +
               "\nanswer no\nkey back\nwait 0.1\nkey back\nwait 0.1\nexpect-scene MainScreen\n"
               "key back\nwait 0.1\ntap 440 608\nshot never.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const json calls = dump("exit.json")["hostCalls"];
    // Stops the test here when no call was logged, because back() on an empty array is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back()["name"], "AlertDialougeBox");
    // A JNI signature: one int in, nothing returned. It has to agree with the single argument, 0,
    // checked next.
    EXPECT_EQ(calls.back()["signature"], "(I)V");
    EXPECT_EQ(calls.back()["args"], json::array({0}));
    EXPECT_EQ(calls.back()["found"], true);
    EXPECT_NE(slurp(dir_.file("shots/exit.png")).size(), 0u);
    // slurp gives empty text for a missing file, so size 0 means the shot was not taken. The check
    // on exit.png above shows that the folder is the right one.
    EXPECT_EQ(slurp(dir_.file("shots/never.png")).size(), 0u);  // the run ended at Yes
}

// Status 1 stands for a well-formed line that fails when it runs, such as a scene that is not
// there, and 2 for a line that cannot be carried out as written. The last case expects 0: quit
// ends the run before an expect-scene that gives 1 in the first case.
TEST_F(VelmoraRun, ScriptFaultsEndTheRunWithAStatus) {
    const struct {
        const char* script;
        int status;
        const char* message;
    } cases[] = {
        {"expect-scene NoSuchLayer\n", 1, "expected scene NoSuchLayer"},
        {"answer yes\n", 1, "no exit confirmation"},
        {"jump 1 2\n", 2, "unknown command"},
        {"tap 1\n", 2, "takes 2"},
        {"host noSuchCallback\n", 2, "no native callback"},
        {"ads banner-height tall\n", 2, "no ads setting"},
        {"quit\nexpect-scene NoSuchLayer\n", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The window has the shape of the default 1080 x 2340 at a quarter of its pixels.
        const RunResult r = script(c.script, {"--window", "540x1170"});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// The words are kept by hand, so a new option, command or callback is covered only once it is
// added here.
TEST_F(VelmoraRun, HelpListsEveryOptionCommandAndKey) {
    const RunResult r = runVelmora({"--help"}, dir_);
    ASSERT_EQ(r.status, 0);
    for (const char* word : {"--headless",
                             "--window",
                             "--zoom",
                             "--data",
                             "--assets",
                             "--seed",
                             "--script",
                             "--shots",
                             "--monkey",
                             "--start-scene",
                             "--draw-every-frame",
                             "--help",
                             "wait",
                             "tap",
                             "drag",
                             "key back",
                             "host NAME",
                             "ads KEY VALUE",
                             "answer",
                             "shot",
                             "dump",
                             "expect-scene",
                             "quit",
                             "Escape",
                             "Backspace",
                             "soundOn",
                             "soundOff",
                             "ViewScale",
                             "resetViewScale",
                             "fulladCloseAnroid",
                             "applovinIdSet",
                             "bannerAdNotShow",
                             "rewardAdShowDone",
                             "rewardAdShowFailed"}) {
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
    // Only failure is asked for, not a particular status. This second run overwrites the output
    // files, but r already holds its own copy of the help text.
    EXPECT_NE(runVelmora({"--window", "huge"}, dir_).status, 0);
}

// The events a scene got in the monkey's summary line, or -1 when it was not visited.
int eventsIn(const std::string& out, const std::string& scene) {
    // The space before and the bracket after make the whole name match, not the tail of a longer
    // one.
    const std::string key = " " + scene + " (";
    const size_t at = out.find(key);
    // atoi starts right behind the bracket and stops at the first character that is not a digit,
    // so " LevelScreen (41 ..." gives 41.
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + key.size());
}

// The seed fixes the taps, but where they lead depends on the layout: moving buttons can send the
// same 600 events past the levels and fail the last two checks without a crash.
TEST_F(VelmoraRun, MonkeyFindsNoCrashHangOrSanitizerReportAndReachesALevel) {
    const RunResult r = runVelmora(
        // Without the grown-up gate, which would take some of its taps on the main screen's buttons.
        {"--headless", "--monkey", "600", "--seed", "7", "--window", "640x1136", "--data", dir_.file("data"),
         "--no-gate"},
        dir_);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("monkey: 600 events sent"), std::string::npos) << r.out;
    EXPECT_GT(eventsIn(r.out, "LevelScreen"), 0) << r.out;
    // Either spa will do. With one unvisited, max(-1, 37) is 37 and passes; with both unvisited it
    // is -1 and fails.
    EXPECT_GT(std::max(eventsIn(r.out, "HairSpa"), eventsIn(r.out, "SpaVIew")), 0) << r.out;
}

}  // namespace
}  // namespace velmora::e2e
