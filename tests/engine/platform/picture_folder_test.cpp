// Keeping dated copies in a pictures folder: never replacing an earlier copy, folders that cannot be
// written, and the partial copies a killed share leaves.
#include "engine/platform/picture_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/temp_dir.h"

namespace {

// Reads a file whole, byte for byte. One that cannot be opened gives empty text, because the
// stream iterator then equals the end at once.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for output empties an existing file, so a second call replaces the text, as the first
// test needs for its second photo.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(PictureFolder, CopiesKeepTheirDatedNamesAndNeverReplaceOneAnother) {
    petal::testing::TempDir dir;
    writeText(dir.file("photo.png"), "first");
    std::tm t{};
    // The tm fields count years from 1900 and months from 0, so month 11 is December.
    t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 23, t.tm_hour = 14, t.tm_min = 5, t.tm_sec = 9;
    // A negative value lets mktime work out whether daylight saving applies. The moment is built
    // from local time, so the names expected below hold in whatever time zone the test runs.
    t.tm_isdst = -1;
    const std::time_t now = std::mktime(&t);
    // Neither folder level exists yet, so the first copy has to create both.
    const std::string folder = dir.file("Pictures/Velmora");

    const petal::KeptCopy a = petal::keepDatedCopy(dir.file("photo.png"), folder, "velmora", now);
    writeText(dir.file("photo.png"), "second");
    // The moment is the same, so the dated name is already taken and this copy gets the suffix -2.
    const petal::KeptCopy b = petal::keepDatedCopy(dir.file("photo.png"), folder, "velmora", now);

    EXPECT_EQ(a.path, folder + "/velmora-20261223-140509.png") << a.error;
    EXPECT_EQ(b.path, folder + "/velmora-20261223-140509-2.png") << b.error;
    // The source has been rewritten since, so this shows that the first result is a real copy and
    // was not replaced by the second.
    EXPECT_EQ(slurp(a.path), "first");
    EXPECT_EQ(slurp(b.path), "second");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "no temporary left";
}

TEST(PictureFolder, AFolderThatCannotBeMadeOrAMissingSourceKeepsNothing) {
    petal::testing::TempDir dir;
    writeText(dir.file("photo.png"), "x");
    // A regular file in the place of a parent folder blocks its creation even for root, which
    // withdrawn permissions would not do.
    writeText(dir.file("file"), "in the way");
    const petal::KeptCopy blocked =
        petal::keepDatedCopy(dir.file("photo.png"), dir.file("file/Velmora"), "v", 0);
    EXPECT_TRUE(blocked.path.empty());
    // The message has to name the folder that could not be made.
    EXPECT_NE(blocked.error.find("file/Velmora"), std::string::npos) << blocked.error;
    // The target folder exists this time, so the missing source is the cause of the failure.
    const petal::KeptCopy missing = petal::keepDatedCopy(dir.file("none.png"), dir.path(), "v", 0);
    EXPECT_TRUE(missing.path.empty());
    EXPECT_FALSE(missing.error.empty());
}

// A share killed while it copied leaves a hidden partial copy; the next launch deletes it and nothing else.
TEST(PictureFolder, PartialCopiesAKilledShareLeftAreRemovedAndNothingElse) {
    petal::testing::TempDir dir;
    // Two of these names fit the form of a partial copy: a dot, the prefix, a dot and six letters
    // or digits. The others are a finished copy, a name with three characters at the end, one with
    // a further extension, one with another prefix and an unrelated file.
    for (const char* name : {".velmora.a1B2c3", ".velmora.ZZZZZZ", "velmora-20261223-140509.png",
                             ".velmora.abc", ".velmora.a1B2c3.png", ".other.a1B2c3", "notes.txt"})
        writeText(dir.file(name), "x");
    // dir123 has six characters, so this name fits the form and is spared for being a directory.
    std::filesystem::create_directory(dir.file(".velmora.dir123"));
    EXPECT_EQ(petal::removeStaleCopies(dir.path(), "velmora"), 2);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        left.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{".other.a1B2c3", ".velmora.a1B2c3.png", ".velmora.abc",
                                        ".velmora.dir123", "notes.txt", "velmora-20261223-140509.png"}));
    // A folder that does not exist counts as nothing to remove.
    EXPECT_EQ(petal::removeStaleCopies(dir.file("missing"), "velmora"), 0);
}

TEST(PictureFolder, TheUserFolderComesFromXdgElseHome) {
    const char* savedXdg = std::getenv("XDG_PICTURES_DIR");
    // Copied now, because changing the variable may invalidate the pointer; the pointer then still
    // tells whether it was set.
    const std::string xdg = savedXdg ? savedXdg : "";
    ::setenv("XDG_PICTURES_DIR", "/somewhere/pics", 1);
    EXPECT_EQ(petal::userPicturesFolder(), "/somewhere/pics");
    ::unsetenv("XDG_PICTURES_DIR");
    const char* home = std::getenv("HOME");
    // Without HOME the test has no path to compare with, so the fallback is left unchecked.
    if (home) {
        EXPECT_EQ(petal::userPicturesFolder(), std::string(home) + "/Pictures");
    }
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (savedXdg) ::setenv("XDG_PICTURES_DIR", xdg.c_str(), 1);
}

}  // namespace
