// The menus end to end: launch, splash, main screen, level map and back home with its button, headless at
// 1080 x 2340, with a screenshot of each screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "e2e/run_velmora.h"

namespace velmora::e2e {
namespace {

using nlohmann::json;

TEST(MenuFlow, LaunchToTheLevelMapAndHomeAgain) {
    petal::testing::TempDir dir;
    // Design y values are multiplied by the view ratio 1387 / 1136 of this screen, then squeezed above the
    // banner: 0.936 y + 88.8.
    writeFile(dir.file("flow.txt"),
              "wait 0.5\n"
              "expect-scene SplashScreen\n"
              "shot splash.png\n"
              "wait 3.55\n"
              "expect-scene SplashScreen\n"
              "wait 0.1\n"
              "expect-scene MainScreen\n"
              "wait 4.7\n"
              "shot main.png\n"
              "tap 160 563\n"  // play
              "wait 1.0\n"
              "expect-scene LevelScreen\n"
              "wait 2.6\n"
              "shot levels.png\n"
              "tap 45 1328.4\n"  // home
              "wait 1.0\n"
              "expect-scene MainScreen\n"
              "shot main_again.png\n"
              "dump " +
                  dir.file("state.json") + "\n");
    const RunResult r = runVelmora({"--headless", "--seed", "1", "--script", dir.file("flow.txt"), "--data",
                                    dir.file("data"), "--shots", dir.file("shots")},
                                   dir);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* shot : {"splash.png", "main.png", "levels.png", "main_again.png"})
        EXPECT_TRUE(std::filesystem::exists(dir.file("shots/") + shot)) << shot;

    const json d = json::parse(slurp(dir.file("state.json")));
    EXPECT_EQ(d["scene"], "MainScreen");
    std::vector<std::string> events;
    for (const json& e : d["analytics"])
        events.push_back(e["name"]);
    EXPECT_EQ(events, (std::vector<std::string>{"MainScreen", "LevelScreen", "MainScreen"}));
    EXPECT_EQ(d["audio"]["music"], "MainBgSound.mp3");
}

}  // namespace
}  // namespace velmora::e2e
