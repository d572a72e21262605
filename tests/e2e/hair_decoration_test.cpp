// The hair decoration end to end: from the level map into level 4 and straight out through Next, headless on
// a 1080 x 2340 screen's shape (at half the pixels), leaving the two saved hair images behind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/dump_reading.h"
#include "e2e/run_velmora.h"

namespace velmora::e2e {
namespace {

using nlohmann::json;

// The strip's touch points are design y x 1387/1136 + 44.8, squeezed above the banner: 0.936 y + 88.8.
const std::string kScript = std::string("ads banner-height 75\n") + kLaunchToTheLevelMap + R"(tap 480 816.7
wait 1.2
expect-scene HairView
wait 3.2
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 320 147.4 100 147.4 0.3
wait 1.1
dump @DIR@/hair.json
tap 565 330.8
wait 0.9
expect-scene Loding_Screen
dump @DIR@/loading.json
)";

TEST(HairDecoration, FromTheMapStraightThroughNextSavesBothHairImages) {
    petal::testing::TempDir dir;
    writeFile(dir.file("hair.txt"), replaced(kScript, "@DIR@", dir.path()));
    const RunResult r = runVelmora({"--headless", "--seed", "1", "--window", "540x1170", "--script",
                                    dir.file("hair.txt"), "--data", dir.file("data")},
                                   dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const json before = json::parse(slurp(dir.file("hair.json")));
    const json after = json::parse(slurp(dir.file("loading.json")));

    EXPECT_EQ(after["globals"]["countViewDone"].get<int>(),
              before["globals"]["countViewDone"].get<int>() + 1);
    int logged = 0;
    for (const json& e : after["analytics"]) {
        if (e["name"] != "Level4") continue;
        ++logged;
        EXPECT_EQ(e["params"]["item_id"], "LId4");
        EXPECT_EQ(e["params"]["item_name"], "HairDecoration");
    }
    EXPECT_EQ(logged, 1);

    // Both images are PNGs as large as the visible design area (640 x 1170 x 640 / 540 on this screen).
    for (const char* name : {"HGS.png", "HairPhoto.png"}) {
        SCOPED_TRACE(name);
        const json* file = fileEntry(after, name);
        ASSERT_TRUE(file);
        EXPECT_EQ((*file)["width"], 640);
        EXPECT_NEAR((*file)["height"].get<double>(), 1170.0 * 640 / 540, 1);
    }
}

}  // namespace
}  // namespace velmora::e2e
