// The game in a real window under Xvfb (1366 x 768, a laptop screen; with openbox as its window manager
// when it is installed), at the default window size: the CPU share of the idle main screen (goal <= 5 % of
// one core), of the minimised window (needs openbox and xdotool; goal <= 1 %), the frame rate of the
// hair spa while a soap is dragged over the hair, and that of every menu screen and level started on its
// own with every frame drawn (goal 60 frames a second; scripts in a window are paced to the wall clock, so
// 60 is the most a run can show).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "scratch_folder.h"
#include "spawn_quiet.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDisplay = 97;  // :97, unlikely to be taken; the bench fails plainly if it is

double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

pid_t start(std::vector<std::string> args) {
    return bench::spawnQuiet(std::move(args));
}

int finish(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    finish(pid);
}

// CPU seconds of a running process and all its threads.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

struct Desktop {
    pid_t server = 0, windowManager = 0;
    Desktop() {
        const std::string name = ":" + std::to_string(kDisplay);
        server = start({"Xvfb", name, "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(kDisplay);
        for (int i = 0; i < 500 && access(socket.c_str(), F_OK) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        setenv("DISPLAY", name.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (onPath("openbox")) {
            windowManager = start({"openbox"});
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }
    ~Desktop() {
        stop(windowManager);
        stop(server);
    }
};

const fs::path& workDir() {
    static const fs::path dir = velmora_bench::freshScratchFolder("velmora-window-bench");
    return dir;
}

std::vector<std::string> game(const std::string& name, std::vector<std::string> args) {
    const fs::path data = workDir() / name;
    fs::remove_all(data);
    args.insert(args.begin(), {VELMORA_BINARY, "--seed", "1", "--data", data.string()});
    return args;
}

constexpr const char* kScenes[] = {
    "MainScreen", "LevelScreen",           "HairSpa",   "SpaVIew", "NailView", "HairView", "MakeUp_View",
    "Dressup",    "Dressup:FairyViewOpen", "PhotoShoot"};

struct Figures {
    double idleShare = -1, minimisedShare = -1, dragFps = -1;
    std::vector<std::pair<std::string, double>> sceneFps;
} figures;

// The share of one core the interactive game takes over 10 s on the main screen, reached after 7 s.
void BM_IdleMainScreen(benchmark::State& state) {
    for (auto _ : state) {
        const pid_t pid = start(game("idle", {}));
        std::this_thread::sleep_for(std::chrono::seconds(7));
        const double cpu0 = cpuSeconds(pid), wall0 = wallNow();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        figures.idleShare = (cpuSeconds(pid) - cpu0) / (wallNow() - wall0);
        if (onPath("xdotool") && onPath("openbox")) {
            start({"xdotool", "search", "--sync", "--name", "^Velmora$", "windowminimize"});
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const double cpu1 = cpuSeconds(pid), wall1 = wallNow();
            std::this_thread::sleep_for(std::chrono::seconds(5));
            figures.minimisedShare = (cpuSeconds(pid) - cpu1) / (wallNow() - wall1);
        }
        stop(pid);
        state.SetIterationTime(figures.idleShare);
    }
}

// Wall time of a hair-spa script in the window, with or without a 5 s soap drag over the hair at its end.
double hairSpaWall(const std::string& name, bool drag) {
    const fs::path script = workDir() / (name + ".txt");
    std::ofstream(script) << "wait 1.3\ndrag 320 62.5 100 62.5 0.3\nwait 1.1\ndrag 320 62.5 100 62.5 0.3\n"
                             "wait 1.1\nexpect-scene HairSpa\n"
                          << (drag ? "drag 76 300 250 650 5\n" : "") << "quit\n";
    const double t0 = wallNow();
    const int status = finish(start(game(name, {"--start-scene", "HairSpa", "--script", script.string()})));
    return status == 0 ? wallNow() - t0 : -1;
}

void BM_HairSpaDrag(benchmark::State& state) {
    for (auto _ : state) {
        const double without = hairSpaWall("spa", false), with = hairSpaWall("spa-drag", true);
        if (without < 0 || with < 0) {
            state.SkipWithError("velmora failed");
            return;
        }
        figures.dragFps = 300 / (with - without);
        state.SetIterationTime(with - without);
    }
}

// Frames a second on the wall clock over 5 s of a run started in scene, every frame drawn (from its
// --frame-stats); -1 if it failed.
double sceneFps(const std::string& scene) {
    std::string name = scene;
    std::replace(name.begin(), name.end(), ':', '_');
    const fs::path script = workDir() / (name + ".txt"), stats = workDir() / (name + ".jsonl");
    std::ofstream(script) << "wait 5\nquit\n";
    const int status = finish(start(game(name, {"--start-scene", scene, "--draw-every-frame", "--script",
                                                script.string(), "--frame-stats", stats.string()})));
    // The started scene's visit is the longest (the launch takes a frame).
    double fps = -1, frames = 0;
    std::ifstream in(stats);
    for (std::string line; status == 0 && std::getline(in, line);) {
        const nlohmann::json visit = nlohmann::json::parse(line, nullptr, false);
        if (visit.is_discarded() || visit.value("frames", 0.0) <= frames) continue;
        frames = visit.value("frames", 0.0);
        fps = visit.value("framesPerSecond", -1.0);
    }
    return fps;
}

void BM_SceneFps(benchmark::State& state, const std::string& scene) {
    for (auto _ : state) {
        const double fps = sceneFps(scene);
        if (fps <= 0) {
            state.SkipWithError("velmora failed");
            return;
        }
        figures.sceneFps.emplace_back(scene, fps);
        state.SetIterationTime(1 / fps);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Desktop desktop;
    if (desktop.server <= 0) {
        std::fprintf(stderr, "desktop_window_bench: Xvfb does not start\n");
        return 1;
    }
    benchmark::RegisterBenchmark("window/idle_main_screen_core_share", BM_IdleMainScreen)
        ->Iterations(1)
        ->UseManualTime();
    benchmark::RegisterBenchmark("window/hair_spa_drag_5s", BM_HairSpaDrag)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (const char* scene : kScenes)
        benchmark::RegisterBenchmark((std::string("window/fps/") + scene).c_str(), BM_SceneFps,
                                     std::string(scene))
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();

    const Figures& f = figures;
    std::printf("\nIn a window under Xvfb 1366 x 768%s, at the default window size:\n",
                desktop.windowManager ? " with openbox" : " (no window manager)");
    if (f.idleShare >= 0)
        std::printf("idle main screen: %.1f %% of one core; ratio %.2fx %s (goal <= 5 %%)\n",
                    f.idleShare * 100, f.idleShare / 0.05, f.idleShare <= 0.05 ? "ok" : "MISS");
    if (f.minimisedShare >= 0) {
        std::printf("minimised: %.2f %% of one core; ratio %.2fx %s (goal <= 1 %%)\n", f.minimisedShare * 100,
                    f.minimisedShare / 0.01, f.minimisedShare <= 0.01 ? "ok" : "MISS");
    } else if (f.idleShare >= 0) {  // measured in the idle run, when the tools are there
        std::printf("minimised: not measured (needs openbox and xdotool)\n");
    }
    if (f.dragFps > 0)
        std::printf("hair spa during a drag: %.1f frames a second; ratio %.2fx %s (goal 60)\n", f.dragFps,
                    f.dragFps / 60, f.dragFps >= 58 ? "ok" : "MISS");
    bool allAt60 = !f.sceneFps.empty();
    for (const auto& [scene, fps] : f.sceneFps) {
        std::printf("%-22s %5.1f frames a second, every frame drawn\n", scene.c_str(), fps);
        allAt60 = allAt60 && fps >= 58;
    }
    if (!f.sceneFps.empty()) std::printf("every scene at 60 frames a second: %s\n", allAt60 ? "ok" : "MISS");
    fs::remove_all(workDir());
    benchmark::Shutdown();
    return 0;
}
