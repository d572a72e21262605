/*
 * Checks how the file system turns names into paths and keeps its writable folder, using real
 * files in a temporary directory. A relative name is looked up along the search paths, and the
 * first folder holding it wins; folders given relative to the current directory are made absolute
 * when they are set. The tests share the engine's instance, so the fixture saves and restores its
 * paths, while tests that change the current directory or the environment put these back
 * themselves.
 */
#include "engine/platform/file_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/runtime/engine.h"
#include "temp_dir.h"

namespace petal {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
protected:
    // Leaves the instance as it found it.
    void SetUp() override {
        savedWritable_ = files()->getWritablePath();
        savedSearch_ = files()->getSearchPaths();
    }
    void TearDown() override {
        (void)files()->setWritablePath(savedWritable_);
        files()->setSearchPaths(savedSearch_);
    }
    static FileSystem* files() { return &petal::engine().files(); }
    void touch(const std::string& path, const std::string& text = "x") {
        // The parent folders are made first, because an ofstream does not create them and would
        // fail without a word.
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << text;
    }
    testing::TempDir dir_;
    std::string savedWritable_;
    std::vector<std::string> savedSearch_;
};

TEST_F(FileSystemTest, SearchPathFindsTheFirstDirectoryHoldingTheFile) {
    // One folder is given without a trailing slash and one with it; the paths found have a single
    // slash in both cases.
    const std::string a = dir_.file("a"), b = dir_.file("b/");
    touch(a + "/only_a.png");
    touch(dir_.file("b/both.png"), "from b");
    touch(a + "/both.png", "from a");
    touch(dir_.file("b/sub/deep.plist"));
    fs::create_directories(a + "/dir.png");
    files()->setSearchPaths({a, b});

    const struct {
        std::string name, expected;
    } cases[] = {
        {"only_a.png", a + "/only_a.png"},
        {"both.png", a + "/both.png"},  // order decides
        {"sub/deep.plist", dir_.file("b/sub/deep.plist")},
        {"missing.png", ""},
        {"dir.png", ""},  // directories are not files
        {"", ""},
        {"/not/there.png", "/not/there.png"},  // absolute names pass through
    };
    for (const auto& c : cases)
        EXPECT_EQ(files()->fullPathForFilename(c.name), c.expected) << c.name;

    EXPECT_TRUE(files()->isFileExist("both.png"));
    EXPECT_TRUE(files()->isFileExist(a + "/only_a.png"));
    // fullPathForFilename() passes an absolute name through without looking at the disk, so a path
    // it returns is no proof that the file exists.
    EXPECT_FALSE(files()->isFileExist("/not/there.png"));
    EXPECT_FALSE(files()->isFileExist("dir.png"));
    EXPECT_EQ(files()->getContents("both.png"), "from a");
    // A missing file gives no value at all, which a caller can tell from empty text.
    EXPECT_EQ(files()->getContents("missing.png"), std::nullopt);

    // The folder is added before it exists and the file is written later, so adding a path must
    // not depend on what is on disk at that moment.
    files()->addSearchPath(dir_.file("c"));
    touch(dir_.file("c/late.mp3"));
    EXPECT_EQ(files()->fullPathForFilename("late.mp3"), dir_.file("c/late.mp3"));
    files()->setSearchPaths({});
    // The same name was found a moment ago, so no remembered answer may outlive a change of the
    // search paths.
    EXPECT_EQ(files()->fullPathForFilename("late.mp3"), "");
}

TEST_F(FileSystemTest, WritablePathIsCreatedAndHasNoTrailingSlash) {
    const std::string wanted = dir_.file("data/nested");
    ASSERT_TRUE(files()->setWritablePath(wanted + "/"));
    EXPECT_EQ(files()->getWritablePath(), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));

    // A regular file stands where a parent folder is needed, so the folder cannot be made whatever
    // rights the user has.
    touch(dir_.file("blocker"));
    EXPECT_FALSE(files()->setWritablePath(dir_.file("blocker/sub")));
}

// A relative folder (as `--data out/data` or `--assets build/assets` gives it) is kept absolute, so its files
// are found as files and not looked up as asset names.
TEST_F(FileSystemTest, RelativeFoldersAreKeptAbsolute) {
    // The current directory belongs to the whole process, so it is saved here and put back before
    // the results are read.
    const fs::path savedCwd = fs::current_path();
    fs::current_path(dir_.path());
    // Dot parts and the final slash are resolved as well: ./out/../data/ becomes the folder data
    // directly under the temporary directory.
    const struct {
        std::string given, expected;
    } cases[] = {
        {"out/data", dir_.file("out/data")},
        {"./out/../data/", dir_.file("data")},
        {"out", dir_.file("out")},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(files()->setWritablePath(c.given)) << c.given;
        EXPECT_EQ(files()->getWritablePath(), c.expected) << c.given;
    }
    touch(dir_.file("out/data/HGS.png"), "saved");
    ASSERT_TRUE(files()->setWritablePath("out/data"));
    // Going back is what proves the point: a path kept as out/data would now lead to another
    // place.
    fs::current_path(savedCwd);
    const std::string saved = files()->getWritablePath() + "/HGS.png";
    EXPECT_TRUE(files()->isFileExist(saved));
    EXPECT_EQ(files()->getContents(saved), "saved");

    fs::current_path(dir_.path());
    touch(dir_.file("pack/art.png"));
    files()->setSearchPaths({"pack/"});
    fs::current_path(savedCwd);
    // The list shows the absolute folder without its slash, although the current directory is no
    // longer the one that pack/ was given against.
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{dir_.file("pack")});
    EXPECT_EQ(files()->fullPathForFilename("art.png"), dir_.file("pack/art.png"));
    EXPECT_TRUE(files()->isFileExist(files()->fullPathForFilename("art.png")));
}

TEST_F(FileSystemTest, DefaultWritablePathFollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", dir_.path().c_str(), 1);
    // The variable is set before reset(), which brings back the default path and so has to see the
    // new value.
    files()->reset();
    EXPECT_EQ(files()->getWritablePath(), dir_.file("velmora"));
    EXPECT_FALSE(fs::exists(dir_.file("velmora"))) << "made only when a run sets it";
    EXPECT_TRUE(files()->setWritablePath(FileSystem::defaultWritablePath()));
    EXPECT_TRUE(fs::is_directory(dir_.file("velmora")));

    ::setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: ignored, as XDG says
    ::setenv("HOME", "/home/someone", 1);
    // With XDG_DATA_HOME passed over, the path falls back to .local/share under HOME. Both
    // variables are read at the call, so no reset() is needed in between.
    EXPECT_EQ(FileSystem::defaultWritablePath(), "/home/someone/.local/share/velmora");

    ::setenv("HOME", savedHome.c_str(), 1);
    oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace petal
