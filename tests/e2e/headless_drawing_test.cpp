// Headless runs draw the window only for the frames a shot reads. Everything else a run leaves behind must
// not depend on that: the same script played with --draw-every-frame gives the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "e2e/run_velmora.h"

namespace velmora::e2e {
namespace {

namespace fs = std::filesystem;

// The idle main screen (whose tree was never drawn or touched in the headless run), then into the hair spa
// and through it (its strokes, bakes and touch tests draw into render targets), with shots straight after a
// drag, a tap and a key, and dumps along the way. Design y values are for the 1080 x 2340 shape (visible
// height 1387) squeezed above the demo's banner (0.936 y + 88.8); the run has a sixth of the width and
// height, the same shape, with a banner of a sixth of the height, so the same squeeze.
const char* const kScript = R"(ads banner-height 25
wait 4.6
expect-scene MainScreen
wait 4.6
dump @DIR@/main.json
tap 160 563
shot main_tapped.png
wait 3.6
expect-scene LevelScreen
tap 135 465.4
wait 1.2
expect-scene HairSpa
wait 3.2
shot hair_open.png
tap 102 330.8
wait 1.1
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 76 369.7 300 744 1.5
shot hair_soaped.png
dump @DIR@/soap.json
wait 0.4
drag 320 147.4 100 147.4 0.3
wait 1.1
drag 170 331 250 700 1.0
wait 0.4
key back
shot hair_back.png
wait 0.5
dump @DIR@/shampoo.json
)";

// The stored times of the ad counter are the wall clock's seconds, which two runs do not share; the dump's
// count of drawn frames is what the two runs differ in by design.
std::string withoutWallClock(std::string text) {
    for (const std::string key : {"\"AdCounter\": ", "\"AdDisplayTime\": ", "\"drawn\": "}) {
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
            const size_t from = at + key.size();
            const size_t to = text.find_first_not_of("-0123456789", from);
            text.replace(from, to - from, "WALLCLOCK");
        }
    }
    return text;
}

// Every regular file below dir, by its path relative to dir, with its bytes.
std::map<std::string, std::string> filesBelow(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), dir).string()] = withoutWallClock(slurp(entry.path()));
    }
    return files;
}

TEST(HeadlessDrawing, DrawingEveryFrameChangesNoDumpSavedFileOrShot) {
    std::map<std::string, std::string> runs[2];
    for (int every = 0; every < 2; ++every) {
        petal::testing::TempDir dir;
        fs::create_directories(dir.file("out"));
        writeFile(dir.file("play.txt"), replaced(kScript, "@DIR@", dir.file("out")));
        std::vector<std::string> args{"--headless",
                                      "--seed",
                                      "3",
                                      "--window",
                                      "180x390",
                                      "--script",
                                      dir.file("play.txt"),
                                      "--data",
                                      dir.file("out/data"),
                                      "--shots",
                                      dir.file("out/shots")};
        if (every) args.push_back("--draw-every-frame");
        const RunResult r = runVelmora(args, dir);
        ASSERT_EQ(r.status, 0) << r.err;
        runs[every] = filesBelow(dir.file("out"));
    }
    // The run got where it was meant to and left what is compared.
    for (const char* name :
         {"main.json", "soap.json", "shampoo.json", "data/settings.json", "shots/hair_back.png"})
        EXPECT_EQ(runs[0].count(name), 1u) << name;
    EXPECT_NE(runs[0]["shampoo.json"].find("\"scene\": \"HairSpa\""), std::string::npos);
    EXPECT_NE(runs[0]["shampoo.json"].find("cream.mp3"), std::string::npos) << "the shampoo was rubbed in";

    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (const auto& [name, bytes] : runs[0]) {
        SCOPED_TRACE(name);
        ASSERT_EQ(runs[1].count(name), 1u);
        const std::string& other = runs[1][name];
        const size_t at =
            std::mismatch(bytes.begin(), bytes.end(), other.begin(), other.end()).first - bytes.begin();
        EXPECT_TRUE(bytes == other) << "on-demand and every-frame drawing differ from byte " << at << ": "
                                    << bytes.substr(at > 40 ? at - 40 : 0, 80) << " | "
                                    << other.substr(at > 40 ? at - 40 : 0, 80);
    }
}

}  // namespace
}  // namespace velmora::e2e
