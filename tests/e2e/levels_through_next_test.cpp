// Levels end to end in one run: from the level map into nail art, the hair decoration and the make-up, each
// played and left through its Next to the loading screen and back to the map, headless on a 1080 x 2340
// screen's shape (at half the pixels) under the demo's banner. Each level's Next counts it once and logs its
// one analytics event; the hair decoration leaves both hair images, the make-up its choices.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/dump_reading.h"
#include "e2e/run_velmora.h"

namespace velmora::e2e {
namespace {

using nlohmann::json;

// Design points of this screen shape (540 x 1170 has the shape of 1080 x 2340): strip rows at design y x
// 1387/1136 + 44.8, squeezed above a banner of the demo's height, keeping the top edge: y' = 0.936 y + 88.8.
struct Level {
    const char* scene;  // the class of the level's layer
    const char* event;  // its analytics event, item id and item name
    const char* itemId;
    const char* itemName;
    const char* icon;  // the map's icon of the level
    const char* play;  // from the level past its lock to the loading screen, through the level's Next
};
const Level kLevels[] = {
    {"NailView", "Level3", "LId3", "NailView", "105 716.2", R"(drag 320 147.4 100 147.4 0.3
wait 1.1
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 320 147.4 100 147.4 0.3
wait 1.1
tap 555 330.7
wait 0.7
)"},
    {"HairView", "Level4", "LId4", "HairDecoration", "480 816.7", R"(drag 320 147.4 100 147.4 0.3
wait 1.1
drag 320 147.4 100 147.4 0.3
wait 1.1
tap 565 330.8
wait 0.9
)"},
    // The scene-layer Next at (584, 96.5); the open list's entries 0 to 5 at x 595 and y 432.9 + 130 k.
    {"MakeUp_View", "Level6", "LId6", "MakeUpView", "547 971", R"(drag 151 373.2 300 1062.2 3.8
wait 0.4
tap 453 349.3
wait 2.8
tap 595 859
wait 0.5
tap 584 179.2
wait 1.1
tap 170 307
wait 2.8
tap 595 737.4
wait 0.4
tap 447 310.4
wait 2.8
tap 595 980.7
wait 0.5
tap 584 179.2
wait 1.1
tap 194 290.9
wait 2.8
tap 595 859
wait 0.4
tap 474 286.4
wait 2.8
tap 595 615.7
wait 0.5
tap 584 179.2
wait 1.1
tap 195 286.4
wait 2.8
tap 595 980.7
wait 0.4
tap 475 286.4
wait 2.8
tap 595 737.4
wait 0.5
tap 584 179.2
wait 0.5
)"},
};

// The whole run: every level between a dump on the map before its icon and one on the loading screen.
std::string script(const std::string& dir) {
    std::string s = std::string("ads banner-height 75\n") + kLaunchToTheLevelMap;
    for (size_t n = 0; n < std::size(kLevels); ++n) {
        const std::string number = std::to_string(n);
        const Level& level = kLevels[n];
        s += "dump " + dir + "/begin" + number + ".json\ntap " + level.icon + "\nwait 1.2\nexpect-scene " +
             level.scene + "\nwait 3.2\n" + level.play + "expect-scene Loding_Screen\ndump " + dir + "/end" +
             number + ".json\nwait 4.5\nexpect-scene LevelScreen\nwait 2.9\n";
    }
    return s;
}

TEST(LevelsThroughNext, EachFromTheMapCountsOnceLogsItsEventAndLeavesItsResults) {
    petal::testing::TempDir dir;
    writeFile(dir.file("levels.txt"), script(dir.path()));
    const RunResult r = runVelmora({"--headless", "--seed", "1", "--window", "540x1170", "--script",
                                    dir.file("levels.txt"), "--data", dir.file("data")},
                                   dir);
    ASSERT_EQ(r.status, 0) << r.err;
    auto dump = [&](const char* kind, size_t n) {
        return json::parse(slurp(dir.file(kind + std::to_string(n) + ".json")));
    };

    for (size_t n = 0; n < std::size(kLevels); ++n) {
        const Level& level = kLevels[n];
        SCOPED_TRACE(level.scene);
        const json begin = dump("begin", n), end = dump("end", n);
        EXPECT_EQ(end["globals"]["countViewDone"].get<int>(),
                  begin["globals"]["countViewDone"].get<int>() + 1);
        int logged = 0;
        for (const json& e : end["analytics"]) {
            if (e["name"] != level.event) continue;
            ++logged;
            EXPECT_EQ(e["params"]["item_id"], level.itemId);
            EXPECT_EQ(e["params"]["item_name"], level.itemName);
        }
        EXPECT_EQ(logged, 1);
    }

    {
        SCOPED_TRACE("the hair decoration's images are as large as the visible design area");
        const json after = dump("end", 1);
        for (const char* name : {"HGS.png", "HairPhoto.png"}) {
            SCOPED_TRACE(name);
            const json* file = fileEntry(after, name);
            ASSERT_TRUE(file);
            EXPECT_EQ((*file)["width"], 640);
            EXPECT_NEAR((*file)["height"].get<double>(), 1170.0 * 640 / 540, 1);
        }
    }
    {
        SCOPED_TRACE("the make-up leaves its choices in the seven make-up globals");
        const json makeUp = dump("end", 2);
        const json& g = makeUp["globals"];
        const struct {
            const char* global;
            int chosen;
        } choices[] = {{"MakeupEyeBall", 3}, {"BlushInt", 2}, {"LipInt", 4},   {"EyeSedowInt", 3},
                       {"EyeLessInt", 1},    {"EyeBrow", 4},  {"FacePaint", 2}};
        for (const auto& c : choices)
            EXPECT_EQ(g[c.global], c.chosen) << c.global;
    }
}

}  // namespace
}  // namespace velmora::e2e
