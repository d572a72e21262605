#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_dir.h"

namespace petal {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, OnlyTheWritersOwnTemporariesCountAsStale) {
    testing::TempDir dir;
    const struct {
        const char* name;
        bool stale;
    } cases[] = {
        {"settings.json.tmp.a1B2c3", true},
        {"Hair.png.tmp.XXXXXX", true},
        {"x.tmp.000000", true},
        {"settings.json", false},
        {"notes.tmp.txt", false},
        {"a.png.tmp.12345", false},    // five letters
        {"a.png.tmp.1234567", false},  // seven
        {"a.png.tmp.12-456", false},   // not a letter or digit
        {".tmp.abcdef", false},        // no target name
        {"a.png.tmp.abcdef.png", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isAtomicTemporaryName(c.name), c.stale) << c.name;
        std::ofstream(dir.file(c.name)) << "x";
    }
    // A folder of that form, and temporaries inside a subfolder, are not the writer's leftovers here.
    fs::create_directories(dir.file("saves.tmp.abcdef"));
    std::ofstream(dir.file("saves.tmp.abcdef/b.png.tmp.abcdef")) << "x";

    EXPECT_EQ(removeStaleTemporaries(dir.path()), 3);
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(dir.file(c.name)), !c.stale) << c.name;
    EXPECT_TRUE(fs::exists(dir.file("saves.tmp.abcdef/b.png.tmp.abcdef")));
    EXPECT_EQ(removeStaleTemporaries(dir.file("missing")), 0);
}

}  // namespace
}  // namespace petal
