// The dress-up and the photo shoot end to end, as the demo plays them: level 6 through the wings workshop and
// back, level 7 with one choice per category, each left through the setting panel's home button, then level 8
// with a backdrop and two effects, the photo and two shares that keep it in the pictures folder; and a share
// whose folder cannot be written, and one of a photo that could not be saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "e2e/dump_reading.h"
#include "e2e/run_velmora.h"
#include "engine/platform/full_disk.h"

namespace velmora::e2e {
namespace {

using nlohmann::json;

// The demo's levels 6, 7 and 8 after its way to the level map, with state dumps where each dress-up level is
// left (before the home button) and after the photo, then two shares from the photo's popup. Half the demo's
// pixels (the same shape, so the same design points) with a banner of half the height (the same squeeze), so
// the share button's y 1251 becomes 0.936 y + 88.8. Each share is let through the host's grown-up gate.
std::string playScript(const std::string& dir) {
    const std::string demo = slurp(VELMORA_SOURCE_DIR "/host/demo/demo.txt");
    const size_t levels = demo.find("# Level 1,"), wings = demo.find("# Level 6,");
    const size_t kept = demo.find("# The keep button");  // the demo goes on from the photo's popup
    EXPECT_NE(levels, std::string::npos);
    EXPECT_NE(wings, std::string::npos);
    std::string script = "ads banner-height 75\n" + demo.substr(0, levels);
    std::istringstream lines(demo.substr(wings, kept == std::string::npos ? kept : kept - wings));
    std::string line;
    int left = 0;
    while (std::getline(lines, line)) {
        if (line == "tap 172 1288.4")
            script += "dump " + dir + "/dressup" + std::to_string(6 + left++) + ".json\n";
        script += line + "\n";
    }
    return script + "dump " + dir +
           "/photo.json\ntap 90 1259.7\nwait 0.6\ngate pass\ntap 90 1259.7\nwait 0.6\n" + "gate pass\ndump " +
           dir + "/shared.json\n";
}

TEST(DressupAndPhotoShoot, WingsDressAndPhotoFromTheMap) {
    petal::testing::TempDir dir;
    writeFile(dir.file("play.txt"), playScript(dir.path()));
    const RunResult r = runVelmora(
        {"--headless", "--seed", "1", "--window", "540x1170", "--script", dir.file("play.txt"), "--shots",
         dir.file("shots"), "--data", dir.file("data"), "--pictures", dir.file("pictures")},
        dir);
    ASSERT_EQ(r.status, 0) << r.err;
    auto dump = [&](const char* name) { return json::parse(slurp(dir.file(name))); };

    {
        SCOPED_TRACE("level 6: the workshop's wings come back to the dress-up");
        const json wings = dump("dressup6.json");
        EXPECT_EQ(wings["globals"]["countViewDone"], 1) << "the workshop's Next counts the level";
        const json* saved = fileEntry(wings, "FairyPhoto.png");
        ASSERT_TRUE(saved);
        EXPECT_TRUE((*saved)["width"].is_number()) << "the wings decode";
        EXPECT_TRUE(nodeNamed(wings, "photoWings")) << "put on";
    }
    const std::vector<int> worn{0, 2, 3, 1, 4, 2, 3, 0, 0, 0};
    {
        SCOPED_TRACE("level 7: one choice per category");
        const json dressed = dump("dressup7.json");
        EXPECT_EQ(dressed["globals"]["DressupItemSelect"].get<std::vector<int>>(), worn);
        EXPECT_EQ(dressed["globals"]["countViewDone"], 2) << "dressing all six finishes level 7 once";
    }
    {
        SCOPED_TRACE("level 8: the photo of her as she was dressed");
        const json photo = dump("photo.json");
        EXPECT_EQ(photo["globals"]["countViewDone"], 3) << "the photo finishes level 8";
        const json* saved = fileEntry(photo, "Velmora_PS.png");
        ASSERT_TRUE(saved);
        EXPECT_TRUE((*saved)["width"].is_number()) << "the photo decodes";
        EXPECT_TRUE(nodeNamed(photo, "photoWings")) << "the saved wings";
        for (int c = 1; c <= 6; ++c) {
            const json* item = nodeNamed(photo, "dressItem" + std::to_string(c));
            ASSERT_TRUE(item) << c;
            EXPECT_EQ((*item)["texture"], "DressupMainItem_" + std::to_string(c) + "_" +
                                              std::to_string(worn[size_t(c)]) + ".png");
        }
    }

    const json shared = dump("shared.json");
    const auto kept = shared["keptPhotos"].get<std::vector<std::string>>();
    ASSERT_EQ(kept.size(), 2u) << r.out;
    EXPECT_NE(kept[0], kept[1]) << "the second share does not replace the first";
    for (const std::string& path : kept) {
        EXPECT_EQ(std::filesystem::path(path).parent_path(),
                  std::filesystem::path(dir.file("pictures/Velmora")));
        EXPECT_EQ(slurp(path), slurp(dir.file("data/Velmora_PS.png")));
        EXPECT_NE((r.out + r.err).find("host: photo kept as " + path), std::string::npos) << r.err;
    }
}

TEST(DressupAndPhotoShoot, AShareWhoseFolderCannotBeWrittenSaysSoAndGoesOn) {
    petal::testing::TempDir dir;
    std::filesystem::create_directories(dir.file("data"));
    writeFile(dir.file("data/Velmora_PS.png"), slurp(VELMORA_SOURCE_DIR "/tests/e2e/dressup_photo_test.cpp"));
    writeFile(dir.file("blocked"), "a file where the folder should be");
    writeFile(dir.file("share.txt"), R"(ads banner-fill false
wait 8.8
tap 60 595.7
wait 1.0
expect-scene MainScreen
)");
    const RunResult r =
        runVelmora({"--headless", "--seed", "1", "--window", "540x1170", "--script", dir.file("share.txt"),
                    "--data", dir.file("data"), "--pictures", dir.file("blocked"), "--no-gate"},
                   dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE((r.out + r.err).find("host: photo not kept: cannot make " + dir.file("blocked/Velmora")),
              std::string::npos)
        << r.out << r.err;
}

// The disk fills up before the photo: the previous photo stays in its place, and the share keeps nothing.
// The launch has cleared the partial copy an earlier share left when it was killed.
TEST(DressupAndPhotoShoot, ASharedPhotoThatCouldNotBeSavedIsNotKept) {
    petal::testing::TempDir dir;
    std::filesystem::create_directories(dir.file("data"));
    writeFile(dir.file("data/Velmora_PS.png"), "the photo of an earlier run");
    std::filesystem::create_directories(dir.file("pictures/Velmora"));
    writeFile(dir.file("pictures/Velmora/.velmora.Ab12Cd"), "half a copy a killed share left");
    const std::string demo = slurp(VELMORA_SOURCE_DIR "/host/demo/demo.txt");
    const size_t from = demo.find("expect-scene PhotoShoot"), to = demo.find("shot 80_photo_shoot.png");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // Without a banner the popup's share button stands at y 1251.
    writeFile(dir.file("share.txt"), "ads banner-fill false\n" + demo.substr(from, to - from) +
                                         "tap 567 1282\nwait 2.8\ntap 90 1251\nwait 0.6\ndump " +
                                         dir.file("shared.json") + "\n");
    RunResult r;
    {
        petal::testing::FullDisk full(64 << 10);  // room for the settings, the logs and the dump, not a photo
        r = runVelmora({"--headless", "--seed", "1", "--window", "540x1170", "--start-scene", "PhotoShoot",
                        "--script", dir.file("share.txt"), "--data", dir.file("data"), "--pictures",
                        dir.file("pictures"), "--no-gate"},
                       dir);
    }
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string said = r.out + r.err;
    EXPECT_NE(said.find("render: cannot save \"" + dir.file("data/Velmora_PS.png") + "\""), std::string::npos)
        << said;
    EXPECT_NE(said.find("host: share sheet opened for the game (share 1)"), std::string::npos) << said;
    EXPECT_NE(said.find("host: photo not kept: it could not be saved"), std::string::npos) << said;
    EXPECT_TRUE(nlohmann::json::parse(slurp(dir.file("shared.json")))["keptPhotos"].empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("pictures/Velmora"))) << "the partial copy is gone too";
    EXPECT_NE(
        said.find("host: removed 1 partial copies a killed share left in " + dir.file("pictures/Velmora")),
        std::string::npos)
        << said;
    EXPECT_EQ(slurp(dir.file("data/Velmora_PS.png")), "the photo of an earlier run");
}

}  // namespace
}  // namespace velmora::e2e
