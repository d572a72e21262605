// A bad start says what is wrong and stops; the README's commands are the scripts that exist.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <regex>
#include <sstream>

#include "e2e/run_velmora.h"

namespace velmora::e2e {
namespace {

// Restores an environment variable when the test ends.
class ScopedUnset {
public:
    // The value is copied before unsetenv, because the pointer from getenv refers to the
    // environment itself and may not outlive the change.
    explicit ScopedUnset(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) saved_ = v;
        unsetenv(name);
    }
    ~ScopedUnset() {
        // Only a non-empty saved value is written back, so a variable that was not set before the
        // test stays unset after it.
        if (!saved_.empty()) setenv(name_, saved_.c_str(), 1);
    }

private:
    const char* name_;
    std::string saved_;
};

TEST(FirstRun, WithoutADisplayTheWindowRunStopsAtOnceNamingHeadless) {
    // SDL_VIDEODRIVER goes too, since it could select a driver that needs no display and the run
    // would then start.
    ScopedUnset display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    petal::testing::TempDir dir;
    const RunResult r = runVelmora({"--data", dir.file("data")}, dir);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(FirstRun, BadFoldersAreRefusedWithWhatAndWhere) {
    petal::testing::TempDir dir;
    std::filesystem::create_directories(dir.file("empty-assets"));
    writeFile(dir.file("script.txt"), "wait 0.1\n");
    const struct {
        const char* what;
        std::vector<std::string> args;
        // Text that must appear somewhere in the error output, so a path here checks that the
        // message names the folder.
        std::string message;
    } cases[] = {
        {"missing asset folder", {"--assets", dir.file("no-such-folder")}, dir.file("no-such-folder")},
        {"asset folder without the art pack", {"--assets", dir.file("empty-assets")}, "no art pack"},
        {"data folder that cannot be written", {"--data", "/proc/velmora"}, "/proc/velmora"},
        {"data folder that exists but takes no file", {"--data", "/proc"}, "cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"--headless", "--script", dir.file("script.txt")};
        // Cases that bring their own --data get no second one; the test reads this from the first
        // argument, so a new case must lead with its flag.
        if (c.args[0] != "--data") args.insert(args.end(), {"--data", dir.file("data")});
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = runVelmora(args, dir);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // One newline means the whole complaint is a single line, with no further errors after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(FirstRun, TheReadmeCommandsAreExecutableScripts) {
    const std::string readme = slurp(VELMORA_SOURCE_DIR "/README.md");
    // The match holds iterators into readme, so readme must be a named string that outlives it.
    const std::smatch block = [&] {
        std::smatch m;
        std::regex_search(readme, m, std::regex("```sh\n([^`]*)```"));
        return m;
    }();
    ASSERT_FALSE(block.empty()) << "no sh code block in the README";
    const std::string commands = block[1];
    std::vector<std::string> scripts;
    std::istringstream lines(commands);
    // Takes the first word of each line and skips the rest, so "play.sh --fast" yields "play.sh";
    // blank lines yield nothing.
    for (std::string command; lines >> command;) {
        scripts.push_back(command);
        lines.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    ASSERT_EQ(scripts.size(), 2u) << commands;
    for (const std::string& s : scripts) {
        SCOPED_TRACE(s);
        // The README's paths are taken as relative to the source root.
        const std::string path = std::string(VELMORA_SOURCE_DIR) + "/" + s;
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_TRUE(st.st_mode & S_IXUSR);
    }
}

}  // namespace
}  // namespace velmora::e2e
