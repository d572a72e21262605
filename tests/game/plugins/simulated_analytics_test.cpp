#include "plugins/simulated_analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "plugins_fixture.h"

namespace velmora::plugins::testing {
namespace {

using PluginsAnalyticsTest = PluginsTest;

TEST_F(PluginsAnalyticsTest, EventsAreKeptAndAppendedAsJsonLines) {
    analytics()->logEvent("Early", {});  // before init: kept, but marked as not collected
    analytics()->init();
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
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);  // one line per event, even with a newline inside a value
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"time": 4.25, "event": "MainScreen", "collected": true,
                                                  "params": {"item_id": "Id1", "item_name": "MainScreen"}})"));
    EXPECT_EQ(lines[2]["params"]["item_name"], "SpaVIew \"quoted\"\n");
    EXPECT_EQ(lines[2]["time"], 9.5);
}

}  // namespace
}  // namespace velmora::plugins::testing
