// The host's grown-up gate before a page or the share sheet: the game's calls stay as they were, the page
// opens only once the gate is passed, a fail or the back key drops it, and --no-gate lets everything through.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "e2e/dump_reading.h"
#include "e2e/run_velmora.h"

namespace velmora::e2e {
namespace {

using nlohmann::json;

// The main screen's rate and share buttons at 540 x 1170 (design y x 1387/1136); they answer 4.5 s in.
constexpr const char* kRate = "tap 145 360.1\nwait 0.6\n";
constexpr const char* kShare = "tap 60 595.7\nwait 1.0\n";

// Plays the script on the main screen and returns the state dumped at its end. The run's status
// and output go out through result, and callers check the status themselves. A script that stops
// early never reaches the dump.
json play(const std::string& script, const std::vector<std::string>& extra,
          const petal::testing::TempDir& dir, RunResult* result) {
    // The 4.6 s wait gets past the 4.5 s during which the buttons do not answer.
    writeFile(dir.file("gate.txt"), "wait 4.6\n" + script + "dump " + dir.file("state.json") + "\n");
    std::vector<std::string> args{"--headless",    "--seed",     "1",        "--window",           "540x1170",
                                  "--start-scene", "MainScreen", "--script", dir.file("gate.txt"), "--data",
                                  dir.file("data")};
    args.insert(args.end(), extra.begin(), extra.end());
    *result = runVelmora(args, dir);
    return json::parse(slurp(dir.file("state.json")));
}

// Reduces the gate's log to one "kind result" string per request, in order, leaving out the
// address so that tests can compare whole lists.
std::vector<std::string> results(const json& d) {
    std::vector<std::string> r;
    for (const json& g : d["grownUpGate"]) {
        // With no space in "share", find gives npos and substr keeps the whole word; "url " and an
        // address is cut to "url".
        const std::string what = g["what"];  // "share", or "url " and the address
        r.push_back(what.substr(0, what.find(' ')) + " " + g["result"].get<std::string>());
    }
    return r;
}

TEST(GrownUpGate, HoldsPagesAndSharesUntilAGrownUpAnswers) {
    petal::testing::TempDir dir;
    RunResult r;
    // Three rate requests end in a fail, the back key and a pass, then one share passes. The extra
    // dump comes before the first answer, while that gate is still up.
    const json d =
        play(std::string(kRate) + "dump " + dir.file("asked.json") + "\n" + "gate fail\n" + kRate +
                 "key back\nwait 0.2\n" + kRate + "gate pass\nwait 0.2\n" + kShare + "gate pass\nwait 0.2\n",
             {}, dir, &r);
    ASSERT_EQ(r.status, 0) << r.err;

    const json asked = json::parse(slurp(dir.file("asked.json")));
    EXPECT_EQ(results(asked), (std::vector<std::string>{"url open"}));
    EXPECT_TRUE(asked["urlsOpened"].empty()) << "nothing leaves while the gate is up";
    EXPECT_TRUE(nodeNamed(asked, "grownUpGate") == nullptr) << "the gate is the host's, not the scene's";

    // The entry that read "url open" in the earlier dump now reads "url failed": an answer updates
    // its request instead of adding an entry.
    EXPECT_EQ(results(d),
              (std::vector<std::string>{"url failed", "url closed", "url passed", "share passed"}));
    ASSERT_EQ(d["urlsOpened"].size(), 1u) << "only the passed request opened its page";
    // Entry 2 is the rate request that passed; substr(4) drops "url " and leaves the address to
    // compare.
    EXPECT_EQ(d["urlsOpened"][0]["url"], d["grownUpGate"][2]["what"].get<std::string>().substr(4));
    int shares = 0;
    for (const json& c : d["hostCalls"])
        shares += c["name"] == "callShare";
    EXPECT_EQ(shares, 1) << "the game's call is made as before";
    EXPECT_NE((r.out + r.err).find("host: share sheet opened for the game (share 1)"), std::string::npos)
        << r.err;
}

TEST(GrownUpGate, NoGateLetsEverythingThroughAndScriptsStillRun) {
    petal::testing::TempDir dir;
    RunResult r;
    // The script still says "gate pass" although no gate comes up; with --no-gate that line must
    // not fail the run.
    const json d = play(std::string(kRate) + "gate pass\n" + kShare, {"--no-gate"}, dir, &r);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(results(d), (std::vector<std::string>{"url off", "share off"}));
    EXPECT_EQ(d["urlsOpened"].size(), 1u);
}

TEST(GrownUpGate, AnAnswerWithoutAGateFailsTheScript) {
    petal::testing::TempDir dir;
    RunResult r;
    // Nothing is tapped first, so no gate is up when the answer comes.
    writeFile(dir.file("gate.txt"), "wait 0.1\ngate pass\n");
    r = runVelmora(
        {"--headless", "--window", "540x1170", "--script", dir.file("gate.txt"), "--data", dir.file("data")},
        dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no grown-up gate to answer"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace velmora::e2e
