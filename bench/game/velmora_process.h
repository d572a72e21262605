// Runs of the velmora executable from a benchmark: its CPU and wall time, and files read back whole.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "spawn_quiet.h"

namespace velmora_bench {

struct Run {
    bool ok = false;
    double cpuSeconds = 0;  // user + system of the process and its threads
    double wallSeconds = 0;
};

// Runs velmora with args, its output thrown away.
inline Run runVelmora(std::vector<std::string> args) {
    args.insert(args.begin(), VELMORA_BINARY);
    const auto start = std::chrono::steady_clock::now();
    Run run;
    if (const pid_t pid = bench::spawnQuiet(args)) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
            run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        }
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A headless run at 1080 x 2340 of the script text in the fresh folder dir (script, data and shots in it).
inline Run playScript(const std::filesystem::path& dir, const std::string& script,
                      const std::vector<std::string>& extraArgs) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    std::vector<std::string> args{"--headless",
                                  "--seed",
                                  "1",
                                  "--window",
                                  "1080x2340",
                                  "--script",
                                  (dir / "script.txt").string(),
                                  "--data",
                                  (dir / "data").string(),
                                  "--shots",
                                  (dir / "shots").string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return runVelmora(args);
}

}  // namespace velmora_bench
