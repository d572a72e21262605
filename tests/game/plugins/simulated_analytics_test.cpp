/*
 * Checks that each logged event is kept in memory and also appended to analytics.jsonl in the
 * writable directory, as one JSON object per line. The first test reads the file back and compares
 * it with what was logged. The second provokes a failed append between two good ones and shows
 * that the file and the memory then differ by that event. Times come from the fixture's clock,
 * which the first test sets by hand.
 */
#include "plugins/simulated_analytics.h"

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "plugins_fixture.h"

namespace velmora::plugins::testing {
namespace {

using PluginsAnalyticsTest = PluginsTest;

TEST_F(PluginsAnalyticsTest, EventsAreKeptAndAppendedAsJsonLines) {
    analytics()->logEvent("Early", {});  // before init: kept, but marked as not collected
    analytics()->init();
    // 4.25 and 9.5 have exact binary forms, so the times read back from the file can be compared
    // without a tolerance.
    now_ = 4.25;
    analytics()->logEvent("MainScreen", {{kParamItemId, "Id1"}, {kParamItemName, "MainScreen"}});
    now_ = 9.5;
    analytics()->logEvent("Level2", {{kParamItemId, "LId2"}, {kParamItemName, "SpaVIew \"quoted\"\n"}});

    const auto& events = plugins()->analytics().events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_FALSE(events[0].collected);
    EXPECT_TRUE(events[1].collected);
    EXPECT_EQ(events[1].params.at("item_id"), "Id1");

    std::ifstream in(dir_ + "/analytics.jsonl");
    std::vector<nlohmann::json> lines;
    // A raw newline inside a value would split its event here, and parse would throw on the first
    // piece.
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);  // one line per event, even with a newline inside a value
    // Both sides are parsed, so spacing and the order of keys in the file do not matter.
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"time": 4.25, "event": "MainScreen", "collected": true,
                                                  "params": {"item_id": "Id1", "item_name": "MainScreen"}})"));
    EXPECT_EQ(lines[2]["params"]["item_name"], "SpaVIew \"quoted\"\n");
    EXPECT_EQ(lines[2]["time"], 9.5);
}

// A full disk is simulated by a file size limit: the append that would cross it writes nothing at all.
TEST_F(PluginsAnalyticsTest, AppendsWholeLinesOnlyAndCloseAHalfLineLeftBefore) {
    const std::string path = dir_ + "/analytics.jsonl";
    // The temporary stream closes at the end of this statement, so the fragment is on disk before
    // anything is logged. It has no newline, and an event simply added to it would be lost with
    // it.
    std::ofstream(path, std::ios::binary) << "{\"time\": 1, \"ev";  // an earlier run cut short
    analytics()->init();
    analytics()->logEvent("MainScreen", {});
    const auto size = std::filesystem::file_size(path);

    struct sigaction ignore {
    }, previous{};
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write returns an error instead.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit full = saved;
    // Only the soft limit goes down. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards. An event line is longer than 10 bytes, so a plain write would
    // leave its first 10 in the file.
    full.rlim_cur = size + 10;  // room for part of the next line only
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    analytics()->logEvent("Level1", {{kParamItemId, "LId1"}});
    // The limit holds for the whole process, so it is lifted before the checks and before the next
    // event, which must be written normally.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_EQ(std::filesystem::file_size(path), size) << "no half line";
    analytics()->logEvent("Level2", {});

    std::ifstream in(path);
    std::vector<std::string> events;
    int broken = 0;
    for (std::string line; std::getline(in, line);) {
        // The last argument turns exceptions off: a bad line comes back as a discarded value and
        // can be counted.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded())
            ++broken;
        else
            events.push_back(json["event"]);
    }
    EXPECT_EQ(broken, 1) << "only the half line the earlier run left";
    EXPECT_EQ(events, (std::vector<std::string>{"MainScreen", "Level2"}));
    // Level1 is missing from the file but counted here, so a failed append does not drop the event
    // from memory.
    EXPECT_EQ(plugins()->analytics().events().size(), 3u) << "kept in memory all the same";
}

}  // namespace
}  // namespace velmora::plugins::testing
