// Bad scripts and command lines are refused with one short line and status 2, before the game starts;
// nothing of the input is echoed unescaped or at length.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/run_velmora.h"

namespace velmora::e2e {
namespace {

// Runs the program once per case and checks its exit status and error text. The cases share one
// temporary folder, so script.txt is overwritten each time.
TEST(VelmoraBadInput, ScriptsAndOptionsThatCannotRunAreRefused) {
    petal::testing::TempDir dir;
    std::filesystem::create_directory(dir.file("folder"));
    // The two strings with an explicit length (10 and 11) hold NUL bytes, at which a plain literal
    // would end. The binary literal is split after \x7f because the hex escape would otherwise
    // take in the E that follows.
    const struct {
        const char* what;
        std::string script;             // written to script.txt and passed with --script, unless empty
        std::vector<std::string> args;  // more options
        // A fragment to be found in the error text, not the whole line.
        const char* message;
    } cases[] = {
        {"a wait that overflows the frame count", "wait 1e30\n", {}, "script.txt:1: a duration is at most"},
        {"a drag that overflows it",
         "wait 0.1\ndrag 1 2 3 4 1e30\n",
         {},
         "script.txt:2: a duration is at most"},
        {"a 10 MB word", std::string(10 << 20, 'w') + "\n", {}, "is too long"},
        {"binary junk",
         std::string("\x7f"
                     "ELF\x02\x01\x01\x00\x00\x00",
                     10) +
             "\n",
         {},
         "control byte \\x7f"},
        {"text after a NUL", std::string("wait 1\0quit", 11) + "\n", {}, "control byte \\x00"},
        {"a folder as the script", "", {"--script", dir.file("folder")}, "cannot read the script"},
        {"an empty data folder", "quit\n", {"--data", ""}, "--data wants a folder"},
        {"a window too tall to lay out", "quit\n", {"--window", "16x8192"}, "at most 1:4"},
        {"a window too wide to lay out", "quit\n", {"--window", "8192x16"}, "at most 1:4"},
        {"a long unknown option", "", {"--" + std::string(5000, 'x')}, "unknown option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"--headless"};
        // Without a script text no --script is added here: the folder case brings its own, and the
        // unknown option needs none.
        if (!c.script.empty()) {
            writeFile(dir.file("script.txt"), c.script);
            args.insert(args.end(), {"--script", dir.file("script.txt")});
        }
        args.insert(args.end(), c.args.begin(), c.args.end());
        // A case that tests --data passes its own; adding the default as well would give the
        // option twice.
        if (std::find(c.args.begin(), c.args.end(), "--data") == c.args.end())
            args.insert(args.end(), {"--data", dir.file("data")});
        const RunResult r = runVelmora(args, dir);
        // The failure text is cut too, or the 10 MB word could flood the test log if it were
        // echoed.
        EXPECT_EQ(r.status, 2) << r.err.substr(0, 300);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 300);
        // The long option alone is 5002 characters, so echoing it whole would break this limit.
        EXPECT_LT(r.err.size(), 400u) << "the input is cut, not echoed whole";
        EXPECT_EQ(r.err.find('\0'), std::string::npos);
    }
}

// Points HOME at an empty folder and removes XDG_DATA_HOME, so that a default data folder would
// have to appear under home/.local, where the last check looks.
TEST(VelmoraBadInput, ARunWithItsOwnDataFolderCreatesNoOther) {
    petal::testing::TempDir dir;
    writeFile(dir.file("script.txt"), "quit\n");
    const std::string home = dir.file("home");
    std::filesystem::create_directory(home);
    const char* previousHome = std::getenv("HOME");
    const char* previousXdg = std::getenv("XDG_DATA_HOME");
    // Copied before the environment changes, since setenv and unsetenv may invalidate the pointers
    // getenv returned.
    const std::string savedHome = previousHome ? previousHome : "", savedXdg = previousXdg ? previousXdg : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    const RunResult r = runVelmora({"--headless", "--window", "540x1170", "--script", dir.file("script.txt"),
                                    "--data", dir.file("data")},
                                   dir);
    // Put back right after the run and before the checks, so later tests in this process do not
    // inherit the temporary home.
    setenv("HOME", savedHome.c_str(), 1);
    // If the variable was not set before, it stays unset, which differs from being set to an empty
    // string.
    if (previousXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    EXPECT_EQ(r.status, 0) << r.err;
    // Shows that the run did store its data where it was told, so the missing default folder is
    // not just a run that made none.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("data")));
    EXPECT_FALSE(std::filesystem::exists(home + "/.local")) << "the default data folder was made";
}

}  // namespace
}  // namespace velmora::e2e
