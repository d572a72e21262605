// The two spa levels end to end: from the level map into the hair spa and the face spa, using their tools
// and leaving through Next, headless on a 1080 x 2340 screen's shape, with the loading screen's ad requests
// and the map's zoom out of the icon played.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/dump_reading.h"
#include "e2e/run_velmora.h"

namespace velmora::e2e {
namespace {

using nlohmann::json;

// Design y values below are multiplied by the view ratio 1387 / 1136 of this screen. Every scene runs under
// the banner squeeze (0.936, keeping the top edge), so the touch points move up: y' = 0.936 y + 88.8. The run
// uses half the pixels (540 x 1170, the same shape, so the same design points) and a banner of half the
// height, so the same squeeze.
const std::string kScript = std::string("ads banner-height 75\n") + kLaunchToTheLevelMap + R"(tap 135 465.4
wait 1.2
expect-scene HairSpa
wait 3.2
# A candle, then page by page: soap, shampoo, dryer and towel, and Next.
tap 102 330.8
wait 1.1
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 76 369.7 300 744 1.5
wait 0.4
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 170 331 250 700 1.0
wait 0.4
drag 320 147.3 100 147.3 0.3
wait 1.1
drag 145 221.1 420 604.4 2.0
wait 0.4
drag 367 294.2 308 889.4 0.8
wait 0.5
dump @DIR@/hair.json
tap 567 330.8
wait 0.7
expect-scene Loding_Screen
dump @DIR@/loading1.json
wait 4.5
expect-scene LevelScreen
wait 0.3
dump @DIR@/map1_zoomed.json
wait 2.3
dump @DIR@/map1.json
wait 0.3
tap 410 542.1
wait 1.2
expect-scene SpaVIew
wait 3.2
# Soap and shower, the first mask, the steamer, a brush, and Next.
drag 59 349.1 260 613 1.5
wait 0.4
drag 489 336.5 365 746.8 1.5
wait 0.4
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 155 323.8 407 599.4 1.0
wait 0.4
drag 320 147.3 100 147.3 0.3
wait 1.1
drag 320 147.3 100 147.3 0.3
wait 1.1
drag 320 147.3 100 147.3 0.3
wait 1.1
drag 114 384.4 256 617.9 1.5
wait 0.4
drag 320 147.3 100 147.3 0.3
wait 1.1
drag 146 312.4 265 728.4 1.0
wait 0.4
dump @DIR@/face.json
tap 575 330.8
wait 0.7
expect-scene Loding_Screen
dump @DIR@/loading2.json
wait 4.5
expect-scene LevelScreen
wait 0.3
dump @DIR@/map2_zoomed.json
wait 2.3
dump @DIR@/map2.json
)";

// The first node findNode meets that draws `file`, or null when there is none. Nodes without a
// texture count as "" and are passed over. Keep the dump in a named variable for as long as the
// pointer is used.
const json* byTexture(const json& dump, const std::string& file) {
    return findNode(dump["nodes"], [&](const json& n) { return n.value("texture", "") == file; });
}

// Counts the entries of a dumped log whose `field` equals `value`. An entry that lacks the field
// compares as "", so logs with mixed entries can be counted without a check first.
int count(const json& calls, const std::string& field, const std::string& value) {
    int n = 0;
    for (const json& c : calls)
        n += c.value(field, "") == value;
    return n;
}

// Both levels are played in a single run, and the checks then compare dumps taken at different
// moments of it. The dumps' order in the script therefore matters as much as their contents.
TEST(SpaLevels, FromTheMapThroughBothSpasAndNext) {
    petal::testing::TempDir dir;
    // Puts the temporary folder into the script's dump lines, so they write where the lambda below
    // reads.
    writeFile(dir.file("spa.txt"), replaced(kScript, "@DIR@", dir.path()));
    const RunResult r = runVelmora({"--headless", "--seed", "1", "--window", "540x1170", "--script",
                                    dir.file("spa.txt"), "--data", dir.file("data")},
                                   dir);
    // Has to stop the test: a failed run may lack the later dumps, and parsing a missing one
    // throws.
    ASSERT_EQ(r.status, 0) << r.err;
    // Parses the file anew on each call and returns the document by value, so a pointer or
    // reference into the result needs a named copy to live in.
    auto dump = [&](const char* name) { return json::parse(slurp(dir.file(name))); };

    {
        SCOPED_TRACE("Next counts each level once");
        // hair.json is taken just before the tap on Next and loading1.json just after it, so the
        // step from 0 to 1 belongs to Next. face.json still shows 1: entering and playing the
        // second level adds nothing until its own Next.
        EXPECT_EQ(dump("hair.json")["globals"]["countViewDone"], 0);
        EXPECT_EQ(dump("loading1.json")["globals"]["countViewDone"], 1);
        EXPECT_EQ(dump("face.json")["globals"]["countViewDone"], 1);
        EXPECT_EQ(dump("loading2.json")["globals"]["countViewDone"], 2);
        std::vector<std::string> events;
        // Named on purpose: looping straight over dump("map2.json")["analytics"] would leave the
        // loop with a reference into a destroyed temporary.
        const json last = dump("map2.json");
        for (const json& e : last["analytics"])
            events.push_back(e["name"]);
        const std::vector<std::string> expected{"MainScreen",  "LevelScreen", "Level1",
                                                "LevelScreen", "Level2",      "LevelScreen"};
        // The whole list is compared, so an event logged twice or out of order fails as well as a
        // missing one. Each level's event stands before the return to the map.
        EXPECT_EQ(events, expected);
    }
    {
        SCOPED_TRACE("the tools did their work");
        const json hair = dump("hair.json");
        EXPECT_EQ((*nodeNamed(hair, "smallCandle"))["tag"], 10) << "candle 1 lit";
        EXPECT_EQ((*nodeNamed(hair, "towel"))["opacity"], 255) << "the towel is on";
        for (const char* s : {"Effect.mp3", "blue mask.mp3", "Dryer.mp3"})
            EXPECT_EQ(count(hair["audio"]["effects"], "file", s), 1) << s;
        const json face = dump("face.json");
        // Any fading below the full 255 counts, since how far it goes depends on the path and
        // length of the drag.
        EXPECT_LT((*nodeNamed(face, "dust1"))["opacity"].get<int>(), 255) << "the shower washed dust 1";
        EXPECT_LT((*nodeNamed(face, "leftEyeDust"))["opacity"].get<int>(), 255)
            << "the steamer cleaned an eye";
        EXPECT_LT((*nodeNamed(face, "dust4"))["opacity"].get<int>(), 255) << "the first brush wore dust 4";
    }
    {
        SCOPED_TRACE("the loading screens ask AppLovin, then Unity");
        const json first = dump("loading1.json"), map1 = dump("map1.json"), second = dump("loading2.json"),
                   map2 = dump("map2.json");
        EXPECT_EQ(count(map1["hostCalls"], "name", "displayAppLovinFullAd"), 1);
        // The log runs on through the whole run, so a count that is still 1 here means the second
        // loading screen added no request.
        EXPECT_EQ(count(map2["hostCalls"], "name", "displayAppLovinFullAd"), 1)
            << "not asked the second time";
        // Equal counts show that nothing was asked of the video network between the settled first
        // map and the early part of the second loading screen. The growth checked next therefore
        // comes after that point.
        EXPECT_EQ(count(second["adCalls"], "network", "video"), count(map1["adCalls"], "network", "video"));
        EXPECT_GT(count(map2["adCalls"], "network", "video"), count(second["adCalls"], "network", "video"))
            << "the second loading screen asks the video network";
        EXPECT_EQ(first["globals"]["VideoPlayAlternate"], 0);
        EXPECT_EQ(map2["globals"]["VideoPlayAlternate"], 0);
    }
    {
        SCOPED_TRACE("the map zooms out of the icon played");
        struct Case {
            const char* zoomed;
            const char* settled;
            const char* icon;
            // These repeat the points the script taps to enter the levels, so a moved icon means
            // changing both places.
            double x, y;  // the icon on screen, which the zoom keeps still
        };
        const Case cases[] = {{"map1_zoomed.json", "map1.json", "Level_Icon_1_1.png", 135, 465.4},
                              {"map2_zoomed.json", "map2.json", "Level_Icon_2_1.png", 410, 542.1}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.icon);
            const json zoomed = dump(c.zoomed), settled = dump(c.settled);
            // The first dump is taken 0.3 s after the map is expected, while it still stands at
            // 1.3, and the second 2.3 s later, when it is back at 1.
            EXPECT_NEAR(zoomed["nodes"]["children"][0]["scaleX"].get<double>(), 1.3, 1e-3);
            EXPECT_NEAR(settled["nodes"]["children"][0]["scaleX"].get<double>(), 1.0, 1e-3);
            // The anchor is the icon's share of the 640-wide design: 135 x 0.5 / 320 = 0.211 for
            // the first icon and 410 x 0.5 / 320 = 0.641 for the second.
            EXPECT_NEAR(zoomed["globals"]["AncarPointX"].get<double>(), c.x * 0.5 / 320, 1e-3);
            // The icon must be at the same point in both dumps. A zoom about the middle, x = 320,
            // would put the first icon at 320 - 185 x 1.3 = 79.5 instead of 135, far outside the
            // tolerance of 1.
            for (const json* d : {&zoomed, &settled}) {
                const json* icon = byTexture(*d, c.icon);
                // Ends the test when the icon is not found, before the null pointer would be read.
                ASSERT_TRUE(icon);
                EXPECT_NEAR((*icon)["worldPosition"]["x"].get<double>(), c.x, 1.0);
                EXPECT_NEAR((*icon)["worldPosition"]["y"].get<double>(), c.y, 1.0);
            }
        }
    }
}

}  // namespace
}  // namespace velmora::e2e
