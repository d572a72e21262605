// The dress-up and the photo shoot end to end: from the level map into level 7, one choice per category, out
// through the setting panel's home button, then level 8 with a backdrop and an effect, the photo and two
// shares that keep it in the pictures folder; and a share whose folder cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/run_velmora.h"

namespace velmora::e2e {
namespace {

using nlohmann::json;

// Without the banner nothing is squeezed, so every touch is the design point times the view ratio
// 1387 / 1136 of this screen's shape (540 x 1170 has the shape of 1080 x 2340).
const char* const kScript = R"(ads banner-fill false
wait 8.8
tap 160 506.6
wait 1.0
expect-scene LevelScreen
wait 2.6
tap 395 1081.5
wait 1.2
expect-scene Dressup
wait 5.0
tap 595 693
wait 0.8
tap 480 926
wait 2.8
tap 595 823
wait 0.8
tap 480 831
wait 2.8
tap 595 563
wait 0.8
tap 480 736
wait 2.8
tap 595 953
wait 0.8
tap 480 641
wait 2.8
tap 595 693
wait 0.8
tap 480 546
wait 2.8
tap 595 823
wait 1.2
dump @DIR@/dressed.json
tap 172 1281.7
wait 0.7
expect-scene Loding_Screen
wait 4.5
expect-scene LevelScreen
wait 2.9
tap 193 1155.5
wait 1.2
expect-scene PhotoShoot
wait 1.6
tap 52 846.5
wait 2.8
tap 595 693
wait 0.5
tap 52 722.5
wait 2.8
tap 595 693
wait 0.5
tap 567 1282
wait 2.8
dump @DIR@/photo.json
tap 90 1251
wait 0.6
tap 90 1251
wait 0.6
dump @DIR@/shared.json
)";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

template <typename Match>
const json* findNode(const json& node, Match match) {
    if (match(node)) return &node;
    if (node.contains("children"))
        for (const json& child : node["children"])
            if (const json* found = findNode(child, match)) return found;
    return nullptr;
}

const json* fileEntry(const json& dump, const std::string& name) {
    for (const json& f : dump["files"])
        if (f.value("name", "") == name) return &f;
    return nullptr;
}

TEST(DressupAndPhotoShoot, DressedInLevelSevenPhotographedInLevelEight) {
    petal::testing::TempDir dir;
    writeFile(dir.file("play.txt"), replaced(kScript, "@DIR@", dir.path()));
    const RunResult r =
        runVelmora({"--headless", "--seed", "1", "--window", "540x1170", "--script", dir.file("play.txt"),
                    "--data", dir.file("data"), "--pictures", dir.file("pictures")},
                   dir);
    ASSERT_EQ(r.status, 0) << r.err;
    auto dump = [&](const char* name) { return json::parse(slurp(dir.file(name))); };

    const json dressed = dump("dressed.json");
    const std::vector<int> worn{0, 2, 3, 1, 4, 2, 3, 0, 0, 0};
    EXPECT_EQ(dressed["globals"]["DressupItemSelect"].get<std::vector<int>>(), worn);
    EXPECT_EQ(dressed["globals"]["countViewDone"], 1) << "dressing all six finishes level 7 once";

    const json photo = dump("photo.json");
    EXPECT_EQ(photo["globals"]["countViewDone"], 2) << "the photo finishes level 8";
    const json* saved = fileEntry(photo, "Velmora_PS.png");
    ASSERT_TRUE(saved);
    EXPECT_TRUE((*saved)["width"].is_number()) << "the photo decodes";
    for (int c = 1; c <= 6; ++c) {
        const std::string name = "dressItem" + std::to_string(c);
        const json* item =
            findNode(photo["nodes"], [&](const json& n) { return n.value("name", "") == name; });
        ASSERT_TRUE(item) << name;
        EXPECT_EQ((*item)["texture"],
                  "DressupMainItem_" + std::to_string(c) + "_" + std::to_string(worn[size_t(c)]) + ".png")
            << "the photo shoot wears what the dress-up chose";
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
                    "--data", dir.file("data"), "--pictures", dir.file("blocked")},
                   dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE((r.out + r.err).find("host: photo not kept: cannot make " + dir.file("blocked/Velmora")),
              std::string::npos)
        << r.out << r.err;
}

}  // namespace
}  // namespace velmora::e2e
