// Keeping dated copies in a pictures folder: never replacing an earlier copy, and folders that cannot be
// written.
#include "engine/platform/picture_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/temp_dir.h"

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(PictureFolder, CopiesKeepTheirDatedNamesAndNeverReplaceOneAnother) {
    petal::testing::TempDir dir;
    writeText(dir.file("photo.png"), "first");
    std::tm t{};
    t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 23, t.tm_hour = 14, t.tm_min = 5, t.tm_sec = 9;
    t.tm_isdst = -1;
    const std::time_t now = std::mktime(&t);
    const std::string folder = dir.file("Pictures/Velmora");

    const petal::KeptCopy a = petal::keepDatedCopy(dir.file("photo.png"), folder, "velmora", now);
    writeText(dir.file("photo.png"), "second");
    const petal::KeptCopy b = petal::keepDatedCopy(dir.file("photo.png"), folder, "velmora", now);

    EXPECT_EQ(a.path, folder + "/velmora-20261223-140509.png") << a.error;
    EXPECT_EQ(b.path, folder + "/velmora-20261223-140509-2.png") << b.error;
    EXPECT_EQ(slurp(a.path), "first");
    EXPECT_EQ(slurp(b.path), "second");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "no temporary left";
}

TEST(PictureFolder, AFolderThatCannotBeMadeOrAMissingSourceKeepsNothing) {
    petal::testing::TempDir dir;
    writeText(dir.file("photo.png"), "x");
    writeText(dir.file("file"), "in the way");
    const petal::KeptCopy blocked =
        petal::keepDatedCopy(dir.file("photo.png"), dir.file("file/Velmora"), "v", 0);
    EXPECT_TRUE(blocked.path.empty());
    EXPECT_NE(blocked.error.find("file/Velmora"), std::string::npos) << blocked.error;
    const petal::KeptCopy missing = petal::keepDatedCopy(dir.file("none.png"), dir.path(), "v", 0);
    EXPECT_TRUE(missing.path.empty());
    EXPECT_FALSE(missing.error.empty());
}

TEST(PictureFolder, TheUserFolderComesFromXdgElseHome) {
    const char* savedXdg = std::getenv("XDG_PICTURES_DIR");
    const std::string xdg = savedXdg ? savedXdg : "";
    ::setenv("XDG_PICTURES_DIR", "/somewhere/pics", 1);
    EXPECT_EQ(petal::userPicturesFolder(), "/somewhere/pics");
    ::unsetenv("XDG_PICTURES_DIR");
    const char* home = std::getenv("HOME");
    if (home) EXPECT_EQ(petal::userPicturesFolder(), std::string(home) + "/Pictures");
    if (savedXdg) ::setenv("XDG_PICTURES_DIR", xdg.c_str(), 1);
}

}  // namespace
