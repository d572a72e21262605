// Runs the velmora executable for a test and keeps its exit status and output.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/temp_dir.h"

namespace velmora::e2e {

struct RunResult {
    int status = -1;  // exit status; 128 + signal when killed by one
    std::string out;
    std::string err;
};

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// How many times `what` stands in `text` (overlapping ones counted).
inline size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

inline std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs velmora with `args` once, from the working directory `cwd` when one is given; its output goes
// through files in `dir`.
inline RunResult runVelmoraOnce(const std::vector<std::string>& args, const petal::testing::TempDir& dir,
                                const std::string& cwd = "") {
    std::string command = (cwd.empty() ? "" : "cd " + quoted(cwd) + " && ") + quoted(VELMORA_BINARY);
    for (const std::string& a : args)
        command += " " + quoted(a);
    command += " >" + quoted(dir.file("stdout.txt")) + " 2>" + quoted(dir.file("stderr.txt")) + " </dev/null";
    const int raw = std::system(command.c_str());
    RunResult r;
    if (raw != -1 && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    if (raw != -1 && WIFSIGNALED(raw)) r.status = 128 + WTERMSIG(raw);
    r.out = slurp(dir.file("stdout.txt"));
    r.err = slurp(dir.file("stderr.txt"));
    return r;
}

// Runs velmora with `args`. Now and then LeakSanitizer's own tracer crashes while it stops a process that
// still has the GL driver's threads ("LeakSanitizer has encountered a fatal error"): that is the checker
// failing at exit, not the game, so such a run is made once more.
inline RunResult runVelmora(const std::vector<std::string>& args, const petal::testing::TempDir& dir,
                            const std::string& cwd = "") {
    RunResult r = runVelmoraOnce(args, dir, cwd);
    if (r.err.find("LeakSanitizer has encountered a fatal error") != std::string::npos)
        r = runVelmoraOnce(args, dir, cwd);
    return r;
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Script lines from the launch to the level map as a player gets there: the splash, the main screen, play,
// and the map once its zoom has settled.
inline constexpr const char kLaunchToTheLevelMap[] =
    "wait 4.6\nexpect-scene MainScreen\nwait 4.6\ntap 160 563\nwait 1.0\nexpect-scene LevelScreen\nwait "
    "2.6\n";

// `text` with every `from` replaced by `to` (a script's placeholders).
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace velmora::e2e
