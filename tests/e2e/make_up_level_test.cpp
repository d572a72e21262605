// The make-up level end to end: from the level map through its four pages to the loading screen, headless
// on a 1080 x 2340 screen's shape, with the choices left in the seven make-up globals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/run_velmora.h"

namespace velmora::e2e {
namespace {

using nlohmann::json;

// Design points of this screen shape (540 x 1170 has the shape of 1080 x 2340): strip rows at design y x
// 1387/1136 + 45, the scene-layer Next at (584, 96.5), the open list's entries 0 to 5 at x 595 and y 432.9 +
// 130 k, all squeezed above a banner of the demo's height: y' = 0.936 y + 88.8.
const std::string kScript = std::string("ads banner-height 75\n") + kLaunchToTheLevelMap + R"(tap 547 971
wait 1.2
expect-scene MakeUp_View
wait 3.2
drag 151 373.2 300 1062.2 3.8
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
expect-scene Loding_Screen
dump @DIR@/loading.json
)";

TEST(MakeUpLevel, FromTheMapThroughTheFourPagesToTheLoadingScreen) {
    petal::testing::TempDir dir;
    std::string script = kScript;
    script.replace(script.find("@DIR@"), 5, dir.path());
    writeFile(dir.file("make_up.txt"), script);
    const RunResult r = runVelmora({"--headless", "--seed", "1", "--window", "540x1170", "--script",
                                    dir.file("make_up.txt"), "--data", dir.file("data")},
                                   dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const json dump = json::parse(slurp(dir.file("loading.json")));

    const json& g = dump["globals"];
    const struct {
        const char* global;
        int chosen;
    } choices[] = {{"MakeupEyeBall", 3}, {"BlushInt", 2}, {"LipInt", 4},   {"EyeSedowInt", 3},
                   {"EyeLessInt", 1},    {"EyeBrow", 4},  {"FacePaint", 2}};
    for (const auto& c : choices)
        EXPECT_EQ(g[c.global], c.chosen) << c.global;
    EXPECT_EQ(g["countViewDone"], 1);

    int logged = 0;
    for (const json& e : dump["analytics"]) {
        if (e["name"] != "Level6") continue;
        ++logged;
        EXPECT_EQ(e["params"]["item_id"], "LId6");
        EXPECT_EQ(e["params"]["item_name"], "MakeUpView");
    }
    EXPECT_EQ(logged, 1);
}

}  // namespace
}  // namespace velmora::e2e
