// The monkey in every level (started there with --start-scene), and what a killed run leaves in the data
// folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/run_velmora.h"
#include "host/start_scene.h"

namespace velmora::e2e {
namespace {

using nlohmann::json;

// Every level of the map by the name --start-scene takes; one missing from the host's table (which --help
// lists) fails.
class MonkeyInLevel : public ::testing::TestWithParam<const char*> {};

TEST_P(MonkeyInLevel, StartsThereAndFindsNoCrashHangOrSanitizerReport) {
    const std::string name = GetParam();
    petal::testing::TempDir dir;
    const std::vector<std::string> names = host::startSceneNames();
    ASSERT_NE(std::find(names.begin(), names.end(), name), names.end())
        << name << " is missing from the host's start scenes";

    const std::string layer = name.substr(0, name.find(':'));
    writeFile(dir.file("start.txt"), "expect-scene " + layer + "\ndump " + dir.file("start.json") + "\n");
    const RunResult start =
        runVelmora({"--headless", "--start-scene", name, "--script", dir.file("start.txt"), "--window",
                    "540x1170", "--data", dir.file("start")},
                   dir);
    ASSERT_EQ(start.status, 0) << start.err;
    const json d = json::parse(slurp(dir.file("start.json")));
    EXPECT_EQ(d["sceneStack"], json::array({layer}));
    EXPECT_EQ(d["globals"]["FairyViewOpen"], name == "Dressup:FairyViewOpen");
    EXPECT_EQ(d["globals"]["countViewDone"], 0);

    const RunResult r = runVelmora({"--headless", "--start-scene", name, "--monkey", "2000", "--seed", "11",
                                    "--window", "540x1170", "--data", dir.file("data")},
                                   dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("monkey: 2000 events sent"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scenes visited: " + layer + " ("), std::string::npos) << r.out;
    // From a fresh data folder no saved look exists yet: that is the normal first visit, not an error.
    EXPECT_EQ(r.err.find("cannot read"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Levels, MonkeyInLevel,
                         ::testing::Values("HairSpa", "SpaVIew", "NailView", "HairView", "MakeUp_View",
                                           "Dressup:FairyViewOpen", "Dressup", "PhotoShoot"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name == "Dressup:FairyViewOpen" ? std::string("DressupWithWings") : name;
                         });

TEST(Leftovers, TheNextStartRemovesTheTemporariesOfAKilledSaveAndReadsTheLastCompleteFile) {
    petal::testing::TempDir dir;
    // What a run killed while it replaced the settings and saved an image leaves: the complete old
    // settings, a torn new one beside them, and a half-written image.
    std::filesystem::create_directories(dir.file("data"));
    writeFile(dir.file("data/settings.json"), R"({"LevelComplate": 5, "isGameLaunchFirstTime": true})");
    writeFile(dir.file("data/settings.json.tmp.Ab12Cd"), R"({"LevelComplate": 6, "isGa)");
    writeFile(dir.file("data/Hair.png.tmp.x9Y8z7"), "\x89PNG\r\n");
    writeFile(dir.file("data/notes.tmp.txt"), "not the game's");
    writeFile(dir.file("dump.txt"), "dump " + dir.file("state.json") + "\n");

    const RunResult r = runVelmora(
        {"--headless", "--script", dir.file("dump.txt"), "--window", "540x1170", "--data", dir.file("data")},
        dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("removed 2 stale temporary files"), std::string::npos) << r.err;
    const json d = json::parse(slurp(dir.file("state.json")));
    EXPECT_EQ(d["settings"]["LevelComplate"], 5);
    std::vector<std::string> files;
    for (const json& f : d["files"])
        files.push_back(f["name"]);
    EXPECT_EQ(std::count(files.begin(), files.end(), "notes.tmp.txt"), 1);
    for (const std::string& f : files) {
        if (f != "notes.tmp.txt") {
            EXPECT_EQ(f.find(".tmp."), std::string::npos) << f;
        }
    }
}

}  // namespace
}  // namespace velmora::e2e
