/*
 * Checks the settings store against real files: typed values are set in memory, written to
 * settings.json in the writable folder by flush() and taken up again by reload(). Beyond this
 * round trip the tests cover files that are damaged, unreadable, of another kind or bad in one
 * value, and writes that fail. The fixture points the engine's file system at a temporary folder
 * and collects the log lines, since many tests count them. The store belongs to the shared engine,
 * so it is reloaded at both ends of a test.
 */
#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/engine.h"
#include "temp_dir.h"

namespace petal {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedWritable_ = petal::engine().files().getWritablePath();
        // A fatal failure in SetUp keeps the test body from running, so a test cannot go on to
        // write into the user's own settings folder.
        ASSERT_TRUE(petal::engine().files().setWritablePath(dir_.path()));
        // The sink is in place before the reload, so lines logged while loading are caught as
        // well.
        previousSink_ = setLogSink([this](const std::string& line) { logs_.push_back(line); });
        // Drops the values that were in memory before and looks in the new folder, which has no
        // settings file yet.
        store()->reload();
    }
    void TearDown() override {
        // The sink lambda captures this fixture, so it must not stay installed once the fixture is
        // gone.
        setLogSink(previousSink_);
        (void)petal::engine().files().setWritablePath(savedWritable_);
        // The reload follows the change of path, so the store ends up with the values of the
        // restored folder and not with those of the test.
        store()->reload();
    }
    static SettingsStore* store() { return &petal::engine().settings(); }
    // Goes past the store and writes the bytes as given, which lets a test plant a damaged file.
    void writeFile(const std::string& text) {
        std::ofstream(dir_.file("settings.json"), std::ios::binary) << text;
    }
    // A missing file reads as empty text.
    std::string readFile(const std::string& name) {
        std::ifstream in(dir_.file(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> dirEntries() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_.path()))
            out.push_back(e.path().filename().string());
        // The iterator's order is unspecified, so the names are sorted to make lists comparable.
        std::sort(out.begin(), out.end());
        return out;
    }

    testing::TempDir dir_;
    std::vector<std::string> logs_;
    LogSink previousSink_;
    std::string savedWritable_;
};

TEST_F(SettingsStoreTest, RoundTripKeepsValuesAndTypes) {
    store()->setBool("isMusicOn", true);
    store()->setInt("AdCounter", -1700000000);
    store()->setFloat("AdScale", 0.9358974f);
    store()->setInt("LevelComplate", 1);
    store()->setInt("LevelComplate", 3);  // overwritten, not duplicated
    ASSERT_TRUE(store()->flush());

    // reload() throws away what is in memory, so the values checked from here on have been through
    // the file.
    store()->reload();
    EXPECT_TRUE(store()->getBool("isMusicOn"));
    EXPECT_EQ(store()->getInt("AdCounter"), -1700000000);
    EXPECT_EQ(store()->getFloat("AdScale"), 0.9358974f);  // exact: floats survive the text form
    EXPECT_EQ(store()->getInt("LevelComplate"), 3);
    // Keys are sorted by character code, capitals before small letters, which puts isMusicOn last.
    EXPECT_EQ(store()->keys(),
              (std::vector<std::string>{"AdCounter", "AdScale", "LevelComplate", "isMusicOn"}));
    EXPECT_TRUE(std::holds_alternative<float>(store()->snapshot().at("AdScale")));
    EXPECT_TRUE(std::holds_alternative<int>(store()->snapshot().at("AdCounter")));
    EXPECT_TRUE(std::holds_alternative<bool>(store()->snapshot().at("isMusicOn")));
    // A float that happens to be whole stays a float.
    store()->setFloat("AdScale", 1.0f);
    ASSERT_TRUE(store()->flush());
    store()->reload();
    // Written as a bare 1, the value would look like an int on loading, so the text form has to
    // keep the two types apart.
    EXPECT_TRUE(std::holds_alternative<float>(store()->snapshot().at("AdScale")));
    EXPECT_TRUE(logs_.empty());
}

TEST_F(SettingsStoreTest, MissingKeysReadDefaults) {
    EXPECT_FALSE(store()->getBool("isGameLaunchFirstTime"));
    EXPECT_EQ(store()->getInt("SECOND_AFTER_AD"), 0);
    EXPECT_EQ(store()->getFloat("AdScale"), 0.0f);
    EXPECT_TRUE(store()->getBool("x", true));
    EXPECT_EQ(store()->getInt("x", 60), 60);
    EXPECT_EQ(store()->getFloat("x", 1.5f), 1.5f);
    // Asking for a value with a default does not store that default under the key.
    EXPECT_TRUE(store()->keys().empty());
    EXPECT_FALSE(fs::exists(dir_.file("settings.json")));  // reading never creates the file
}

TEST_F(SettingsStoreTest, OtherTypesConvert) {
    store()->setFloat("f", 2.75f);
    store()->setInt("i", 0);
    store()->setFloat("huge", 1e30f);
    store()->setFloat("tiny", -1e30f);
    // The fraction is cut off and not rounded, so 2.75 gives 2.
    EXPECT_EQ(store()->getInt("f"), 2);
    // A plain cast of 1e30 to int is undefined in C++, so the conversion has to stop at the
    // nearest bound.
    EXPECT_EQ(store()->getInt("huge"), INT_MAX);
    EXPECT_EQ(store()->getInt("tiny"), INT_MIN);
    EXPECT_TRUE(store()->getBool("f"));
    EXPECT_FALSE(store()->getBool("i"));
    EXPECT_EQ(store()->getFloat("i"), 0.0f);
}

TEST_F(SettingsStoreTest, UnreadableFileIsMovedAsideLoggedOnceAndReadAsEmpty) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"truncated", "{\n  \"isMusicOn\": true,\n  \"AdSc"},
        {"garbage", "\x89PNG\r\n\x1a\n\x00\x01"},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logs_.clear();
        // The file set aside by the previous case has to go, so that the content compared below
        // belongs to this one.
        fs::remove(dir_.file("settings.json.corrupt"));
        writeFile(c.text);

        store()->reload();
        EXPECT_TRUE(store()->keys().empty());
        // The truncated text holds a complete isMusicOn of true before it breaks off, yet nothing
        // of a damaged file is taken over.
        EXPECT_FALSE(store()->getBool("isMusicOn"));
        EXPECT_FALSE(fs::exists(dir_.file("settings.json")));
        // The damaged file is moved as it was, so its content can still be looked at.
        EXPECT_EQ(readFile("settings.json.corrupt"), c.text);
        ASSERT_EQ(logs_.size(), 1u);
        EXPECT_EQ(logs_[0].rfind("settings: ", 0), 0u) << logs_[0];

        // The store works on: the next flush writes a good file and a later load reads it without a word.
        store()->setInt("FairySelect", 2);
        ASSERT_TRUE(store()->flush());
        store()->reload();
        EXPECT_EQ(store()->getInt("FairySelect"), 2);
        EXPECT_EQ(logs_.size(), 1u);
        fs::remove(dir_.file("settings.json"));
    }
}

// Unlike a damaged file, one that cannot be opened may hold perfectly good settings. The store
// therefore reads as empty but must neither move the file nor write over it until it can be read
// again.
TEST_F(SettingsStoreTest, FileThatCannotBeReadIsLeftAloneAndNeverOverwritten) {
    const std::string good = "{\"FairySelect\": 3, \"isMusicOn\": false}";
    const struct {
        const char* what;
        std::function<void()> breakIt, mendIt;
    } cases[] = {
        {"symlink loop",
         [&] {
             // The good file waits under another name while a link pointing at itself takes its
             // place. Opening that link fails even for root, although a directory entry is there.
             fs::rename(dir_.file("settings.json"), dir_.file("kept"));
             fs::create_symlink("settings.json", dir_.file("settings.json"));
         },
         [&] {
             fs::remove(dir_.file("settings.json"));
             fs::rename(dir_.file("kept"), dir_.file("settings.json"));
         }},
        {"no read permission",  // root reads it anyway: then this case checks the normal read
         [&] { ::chmod(dir_.file("settings.json").c_str(), 0200); },
         [&] { ::chmod(dir_.file("settings.json").c_str(), 0644); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logs_.clear();
        writeFile(good);
        c.breakIt();
        // The system is asked whether the file can be read, as the result depends on the user
        // running the test.
        const bool readable = ::access(dir_.file("settings.json").c_str(), R_OK) == 0;
        store()->reload();
        if (!readable) {
            EXPECT_TRUE(store()->keys().empty());
            ASSERT_EQ(logs_.size(), 1u);
            EXPECT_NE(logs_[0].find("cannot read"), std::string::npos) << logs_[0];
            // Launch-time flushes go nowhere (one more line, once) and nothing is moved aside.
            store()->setBool("isMusicOn", true);
            // The store now holds a single key, so a flush that went through would wipe out the
            // settings it could not read.
            EXPECT_FALSE(store()->flush());
            EXPECT_FALSE(store()->flush());
            EXPECT_EQ(logs_.size(), 2u);
            EXPECT_FALSE(fs::exists(dir_.file("settings.json.corrupt")));
        }
        c.mendIt();
        // Compared before the next reload, so this is the file as the refused flushes left it.
        EXPECT_EQ(readFile("settings.json"), good);
        store()->reload();
        EXPECT_EQ(store()->getInt("FairySelect"), 3);
        // The default passed is true, so false has to come from the file; the true set in memory
        // earlier is gone.
        EXPECT_FALSE(store()->getBool("isMusicOn", true));
    }
}

TEST_F(SettingsStoreTest, OneBadValueCostsNoOtherKeyAndWhatIsWrittenReadsBack) {
    const struct {
        const char* what;
        const char* text;
        const char* key;
        SettingsStore::Value expected;  // the value kept for `key` (unused when it is skipped)
        bool skipped;
    } cases[] = {
        {"float beyond range", "{\"AdScale\": 1e39, \"FairySelect\": 3}", "AdScale", FLT_MAX, false},
        {"negative beyond range", "{\"AdScale\": -1e39, \"FairySelect\": 3}", "AdScale", -FLT_MAX, false},
        {"int beyond range", "{\"AdCounter\": 99999999999, \"FairySelect\": 3}", "AdCounter", INT_MAX, false},
        {"int below range", "{\"AdCounter\": -99999999999, \"FairySelect\": 3}", "AdCounter", INT_MIN, false},
        {"string", "{\"isMusicOn\": \"yes\", \"FairySelect\": 3}", "isMusicOn", false, true},
        {"null", "{\"isMusicOn\": null, \"FairySelect\": 3}", "isMusicOn", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logs_.clear();
        writeFile(c.text);
        store()->reload();
        // FairySelect comes after the bad value in the text, so reading has to go on past it.
        EXPECT_EQ(store()->getInt("FairySelect"), 3);
        // The text is well-formed JSON, so one unsuitable value does not make the whole file count
        // as corrupt.
        EXPECT_FALSE(fs::exists(dir_.file("settings.json.corrupt")));
        // A value of a type the store does not hold is left out with a log line. A number out of
        // range is kept at the nearest bound without one: 1e39 becomes FLT_MAX, about 3.4e38, and
        // 99999999999 becomes INT_MAX.
        if (c.skipped) {
            EXPECT_EQ(store()->snapshot().count(c.key), 0u);
            EXPECT_EQ(logs_.size(), 1u);
        } else {
            // Variants are equal only if they hold the same type, so a clamped int has to be an
            // int still.
            EXPECT_EQ(store()->snapshot().at(c.key), c.expected);
            EXPECT_TRUE(logs_.empty());
        }
        const auto before = store()->snapshot();
        ASSERT_TRUE(store()->flush());
        store()->reload();
        // The clamped extremes must survive being written: FLT_MAX in text form may neither come
        // back out of range nor change its type.
        EXPECT_EQ(store()->snapshot(), before);
    }
}

TEST_F(SettingsStoreTest, FloatsSetBeyondRangeRoundTripAndNaNIsRefused) {
    // JSON has no notation for infinity or NaN. An infinity has a nearest finite float and is
    // brought to it, so the file stays readable.
    store()->setFloat("up", INFINITY);
    store()->setFloat("down", -INFINITY);
    store()->setFloat("AdScale", 0.5f);
    // NaN has no nearest value, so it is refused with a log line and the 0.5 set just before
    // stays.
    store()->setFloat("AdScale", NAN);
    ASSERT_TRUE(store()->flush());
    store()->reload();
    EXPECT_EQ(store()->getFloat("up"), FLT_MAX);
    EXPECT_EQ(store()->getFloat("down"), -FLT_MAX);
    EXPECT_EQ(store()->getFloat("AdScale"), 0.5f);
    EXPECT_EQ(logs_.size(), 1u);  // the NaN
}

TEST_F(SettingsStoreTest, SomethingOtherThanASmallRegularFileIsMovedAsideWithoutHanging) {
    // Opening a FIFO for reading normally waits for a writer, so a plain open would hang at
    // launch. The long file is valid JSON with a string of 2 << 20 = 2097152 letters, so its size
    // alone is what gets it moved aside.
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"FIFO with no writer", [&] { ASSERT_EQ(::mkfifo(dir_.file("settings.json").c_str(), 0644), 0); }},
        {"directory", [&] { fs::create_directory(dir_.file("settings.json")); }},
        {"over-long file", [&] { writeFile("{\"a\": \"" + std::string(2 << 20, 'x') + "\"}"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logs_.clear();
        // remove_all copes with whatever kind of entry the previous case left under this name, a
        // directory included.
        fs::remove_all(dir_.file("settings.json.corrupt"));
        c.make();
        store()->reload();
        EXPECT_TRUE(store()->keys().empty());
        ASSERT_EQ(logs_.size(), 1u);
        EXPECT_NE(logs_[0].find("moved aside"), std::string::npos) << logs_[0];
        EXPECT_FALSE(fs::exists(dir_.file("settings.json")));
        EXPECT_TRUE(fs::exists(dir_.file("settings.json.corrupt")));
        // The odd entry no longer holds the name, so an ordinary flush can create the file again.
        store()->setInt("FairySelect", 2);
        EXPECT_TRUE(store()->flush());
        fs::remove(dir_.file("settings.json"));
    }
}

TEST_F(SettingsStoreTest, FlushReplacesTheFileWholeAndLeavesNoTemporary) {
    store()->setInt("a", 1);
    ASSERT_TRUE(store()->flush());
    const std::string first = readFile("settings.json");
    store()->setInt("b", 2);
    ASSERT_TRUE(store()->flush());
    // The content has changed, so the second flush did write and the check on leftovers below
    // covers a replacement, not just a first write.
    EXPECT_NE(readFile("settings.json"), first);
    EXPECT_EQ(dirEntries(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, FailedFlushKeepsTheOldFileAndLogsOnce) {
    store()->setInt("a", 1);
    ASSERT_TRUE(store()->flush());
    const std::string before = readFile("settings.json");
    // Swap the file for a directory that a rename cannot replace.
    fs::rename(dir_.file("settings.json"), dir_.file("saved"));
    // The inner x keeps the directory from being empty, so a plain remove could not clear the way
    // either. It also shows afterwards that the directory was left alone.
    fs::create_directories(dir_.file("settings.json/x"));

    store()->setInt("a", 2);
    EXPECT_FALSE(store()->flush());
    EXPECT_FALSE(store()->flush());
    // Both flushes report the failure to the caller but share one log line, so repeated attempts
    // do not fill the log.
    EXPECT_EQ(logs_.size(), 1u);
    EXPECT_TRUE(fs::exists(dir_.file("settings.json/x")));
    EXPECT_EQ(dirEntries(), (std::vector<std::string>{"saved", "settings.json"}));  // no temporary left
    EXPECT_EQ(readFile("saved"), before);
}

}  // namespace
}  // namespace petal
