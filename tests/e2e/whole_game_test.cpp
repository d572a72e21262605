// The whole game in one run from a fresh data folder: the demo script plays every level from the level map
// in order, each through its Next (the dress-up through its completion, the photo shoot through a photo),
// and ends with a photo, kept and seen in the main screen's gallery. The result images of the earlier levels
// reach the photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/dump_reading.h"
#include "e2e/run_velmora.h"
#include "engine/base/color.h"
#include "engine/render/image.h"

namespace velmora::e2e {
namespace {

using nlohmann::json;

// The scene class of each level of the map, in order.
const std::vector<std::string> kLevelScenes{"HairSpa",     "SpaVIew", "NailView", "HairView",
                                            "MakeUp_View", "Dressup", "Dressup",  "PhotoShoot"};

// The demo with a state dump where each level begins (`begin<n>`) and where it is left for the loading
// screen (`end<n>`), and one at the end. It runs as the README's run command plays it (default window,
// relative folders), so this is also the demo's own test.
struct Instrumented {
    std::string script;
    std::vector<std::string> levels;  // the level scenes the demo enters, in order
};

Instrumented instrument(const std::string& demo, const std::string& dir) {
    Instrumented out;
    std::istringstream lines(demo);
    std::string line;
    int level = 0;
    std::string previous;
    while (std::getline(lines, line)) {
        out.script += line + "\n";
        const std::string expect = "expect-scene ";
        if (line.rfind(expect, 0) != 0) continue;
        const std::string scene = line.substr(expect.size());
        // A level begins where the map hands over to it (a scene pushed on top and left again does not
        // count).
        const bool fromMap = previous == "LevelScreen";
        previous = scene;
        if (fromMap && std::find(kLevelScenes.begin(), kLevelScenes.end(), scene) != kLevelScenes.end()) {
            out.levels.push_back(scene);
            level = int(out.levels.size());
            out.script += "dump " + dir + "/begin" + std::to_string(level) + ".json\n";
        } else if (scene == "Loding_Screen" && level > 0) {
            out.script += "dump " + dir + "/end" + std::to_string(level) + ".json\n";
        }
    }
    out.script += "dump " + dir + "/end" + std::to_string(level) + ".json\n";
    return out;
}

// How many opaque pixels of `image` lie within `tolerance` per channel of `color`.
int pixelsNear(const petal::Image& image, const petal::Color4B& color, int tolerance) {
    int n = 0;
    const std::vector<uint8_t>& d = image.data();
    for (size_t i = 0; i + 3 < d.size(); i += 4) {
        if (d[i + 3] < 250) continue;
        n += std::abs(d[i] - color.r) <= tolerance && std::abs(d[i + 1] - color.g) <= tolerance &&
             std::abs(d[i + 2] - color.b) <= tolerance;
    }
    return n;
}

// The most frequent strong colour among the opaque pixels of an image (channels quantised to 8 levels):
// what was painted, not the black, white or grey of the plain look.
petal::Color4B dominantColor(const petal::Image& image) {
    std::map<int, int> counts;
    const std::vector<uint8_t>& d = image.data();
    for (size_t i = 0; i + 3 < d.size(); i += 4) {
        const int spread = std::max({d[i], d[i + 1], d[i + 2]}) - std::min({d[i], d[i + 1], d[i + 2]});
        if (d[i + 3] == 255 && spread >= 96)
            ++counts[(d[i] >> 5) << 6 | (d[i + 1] >> 5) << 3 | (d[i + 2] >> 5)];
    }
    int best = 0, key = 0;
    for (const auto& [k, c] : counts)
        if (c > best) best = c, key = k;
    auto channel = [](int q) { return uint8_t(q * 32 + 16); };
    return {channel(key >> 6), channel((key >> 3) & 7), channel(key & 7), 255};
}

TEST(WholeGame, EveryLevelInOrderEndingWithAPhoto) {
    petal::testing::TempDir dir;
    const Instrumented run = instrument(slurp(VELMORA_SOURCE_DIR "/host/demo/demo.txt"), dir.path());
    ASSERT_EQ(run.levels, kLevelScenes) << "the demo plays every level of the map in order";
    writeFile(dir.file("game.txt"), run.script);
    // The run command's own arguments, folders relative to where it runs (`dir` stands for the repository
    // root); only the seed is fixed.
    const RunResult r = runVelmora(
        {"--headless", "--seed", "1", "--script", "game.txt", "--shots", "out/shots", "--data", "out/data"},
        dir, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("cannot read"), std::string::npos) << r.err;
    auto dump = [&](const std::string& name) { return json::parse(slurp(dir.file(name + ".json"))); };

    for (size_t n = 1; n <= kLevelScenes.size(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const int before = dump("begin" + std::to_string(n))["globals"]["countViewDone"];
        const int after = dump("end" + std::to_string(n))["globals"]["countViewDone"];
        EXPECT_EQ(after, before + 1) << "each finished level counts once";
    }

    const json last = dump("end" + std::to_string(kLevelScenes.size()));
    for (const char* file : {"HGS.png", "HairPhoto.png", "BGS.png", "FairyPhoto.png", "Velmora_PS.png"}) {
        SCOPED_TRACE(file);
        const json* entry = fileEntry(last, file);
        EXPECT_TRUE(entry && (*entry)["width"].is_number());
    }

    // What the demo shows beyond the levels: a badge for every level, the grown-up gate passed before each
    // page and share, the kept photo in the gallery and the device's pictures.
    EXPECT_EQ(last["settings"]["LevelBadges"], 0x1fe) << "levels 1 to 8";
    for (const json& g : last["grownUpGate"])
        EXPECT_EQ(g["result"], "passed") << g["what"];
    EXPECT_EQ(last["keptPhotos"].size(), 1u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("out/data/Gallery")),
                            std::filesystem::directory_iterator{}),
              1);

    // The painted looks as their levels saved them; the photo must show their colours.
    petal::Image photo, hair, wings;
    ASSERT_TRUE(photo.initWithPngFile(dir.file("out/data/Velmora_PS.png")));
    ASSERT_TRUE(hair.initWithPngFile(dir.file("out/data/HGS.png")));
    ASSERT_TRUE(wings.initWithPngFile(dir.file("out/data/BGS.png")));
    // The photo shows the girl small, so a colour made earlier covers at least some hundreds of its pixels.
    EXPECT_GT(pixelsNear(photo, dominantColor(hair), 24), 300) << "the hair colour of the hair decoration";
    EXPECT_GT(pixelsNear(photo, dominantColor(wings), 24), 300) << "the wing colour of the wings workshop";
}

}  // namespace
}  // namespace velmora::e2e
