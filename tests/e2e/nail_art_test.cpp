// Nail art end to end: from the level map into the level, across its strip to Next and on to the loading
// screen, headless on a 1080 x 2340 screen's shape (at half the pixels, as the spa run).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/run_velmora.h"

namespace velmora::e2e {
namespace {

using nlohmann::json;

// Design y values on the strip's row are 44.8 + y x 1387 / 1136, squeezed above the banner: 0.936 y + 88.8.
const std::string kScript = std::string("ads banner-height 75\n") + kLaunchToTheLevelMap + R"(tap 105 716.2
wait 1.2
expect-scene NailView
wait 3.2
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 320 147.4 100 147.4 0.3
wait 1.1
dump @DIR@/nail.json
tap 555 330.7
wait 0.7
expect-scene Loding_Screen
dump @DIR@/loading.json
)";

TEST(NailArt, FromTheMapAcrossTheStripAndThroughNext) {
    petal::testing::TempDir dir;
    std::string script = kScript;
    for (size_t at = script.find("@DIR@"); at != std::string::npos; at = script.find("@DIR@", at))
        script.replace(at, 5, dir.path());
    writeFile(dir.file("nail.txt"), script);
    const RunResult r = runVelmora({"--headless", "--seed", "1", "--window", "540x1170", "--script",
                                    dir.file("nail.txt"), "--data", dir.file("data")},
                                   dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const json nail = json::parse(slurp(dir.file("nail.json")));
    const json loading = json::parse(slurp(dir.file("loading.json")));
    EXPECT_EQ(nail["globals"]["countViewDone"], 0);
    EXPECT_EQ(loading["globals"]["countViewDone"], 1);
    int logged = 0;
    for (const json& e : loading["analytics"]) {
        if (e["name"] != "Level3") continue;
        ++logged;
        EXPECT_EQ(e["params"]["item_id"], "LId3");
        EXPECT_EQ(e["params"]["item_name"], "NailView");
    }
    EXPECT_EQ(logged, 1);
}

}  // namespace
}  // namespace velmora::e2e
