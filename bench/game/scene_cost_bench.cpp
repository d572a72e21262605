// What each scene costs to draw at 1080 x 2340 with every frame drawn (one rasterizer thread): each menu
// screen and level is started on its own and played for 3 s, and its figures per frame are read from
// the run's --frame-stats: fill, overdraw, draws, texture binds, stencil clears and CPU time. The demo
// script (drawing on demand, as `scripts/run.sh` plays it) gives the texture and framebuffer bytes and
// the resident size of every scene on the way through the whole game.
// Goals: overdraw <= 3x and draws <= 30 a frame in every scene; CPU per frame within 2.5x of the main
// screen's; textures and framebuffers <= 80 MB at any moment of the demo; its peak resident size
// <= 250 MiB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "velmora_process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kScenes[] = {
    "MainScreen", "LevelScreen",           "HairSpa",   "SpaVIew", "NailView", "HairView", "MakeUp_View",
    "Dressup",    "Dressup:FairyViewOpen", "PhotoShoot"};
constexpr double kOverdrawGoal = 3, kDrawsGoal = 30, kCpuRatioGoal = 2.5, kGpuMBGoal = 80, kRssGoal = 250;

const fs::path& workDir() {
    static const fs::path dir = velmora_bench::freshScratchFolder("velmora-scene-cost");
    return dir;
}

// The visits a run wrote, one JSON object each; empty when the run failed.
std::vector<json> play(const std::string& name, const std::string& script, std::vector<std::string> extra) {
    const fs::path dir = workDir() / name;
    extra.insert(extra.end(), {"--frame-stats", (dir / "stats.jsonl").string()});
    if (!velmora_bench::playScript(dir, script, extra).ok) return {};
    std::vector<json> visits;
    std::ifstream in(dir / "stats.jsonl");
    for (std::string line; std::getline(in, line);)
        visits.push_back(json::parse(line, nullptr, false));
    return visits;
}

std::map<std::string, json> sceneFigures;  // by start name: the visit of that scene
std::vector<json> demoVisits;

void BM_Scene(benchmark::State& state, const std::string& scene) {
    for (auto _ : state) {
        std::string name = scene;
        std::replace(name.begin(), name.end(), ':', '_');
        const std::vector<json> visits =
            play(name, "wait 3\n", {"--start-scene", scene, "--draw-every-frame"});
        // The started scene is the visit with the most frames (the launch takes one).
        const auto longest = std::max_element(visits.begin(), visits.end(), [](const json& a, const json& b) {
            return a.value("frames", 0) < b.value("frames", 0);
        });
        if (longest == visits.end() || longest->is_discarded()) {
            state.SkipWithError("velmora failed");
            return;
        }
        sceneFigures[scene] = *longest;
        state.SetIterationTime((*longest)["cpuMsPerFrame"].get<double>() / 1000);
        for (const char* key : {"fillMpx", "overdraw", "draws", "binds", "stencilClears"})
            state.counters[key] = (*longest)[key].get<double>();
    }
}

void BM_Demo(benchmark::State& state) {
    const std::string demo = velmora_bench::slurp(fs::path(VELMORA_SOURCE_DIR) / "host/demo/demo.txt");
    for (auto _ : state) {
        demoVisits = play("demo", demo, {});
        if (demoVisits.empty()) {
            state.SkipWithError("the demo did not play through");
            return;
        }
        double gpu = 0, rss = 0;
        for (const json& v : demoVisits) {
            gpu = std::max(gpu, v.value("gpuMB", 0.0));
            rss = std::max(rss, v.value("peakRssMiB", 0.0));
        }
        state.counters["gpuMB"] = gpu;
        state.counters["peakRssMiB"] = rss;
        state.SetIterationTime(1);
    }
}

const char* verdict(bool ok) {
    return ok ? "ok" : "MISS";
}

void printScenes() {
    if (sceneFigures.count("MainScreen") == 0) return;
    const double mainCpu = sceneFigures["MainScreen"]["cpuMsPerFrame"].get<double>();
    std::printf("\nEvery frame drawn at 1080 x 2340, one rasterizer thread, 3 s a scene:\n");
    std::printf("%-22s %9s %9s %6s %6s %8s %9s %9s %8s\n", "scene", "fill Mpx", "overdraw", "draws", "binds",
                "stencils", "target Mpx", "CPU ms", "x main");
    bool overdrawOk = true, drawsOk = true, cpuOk = true;
    for (const char* scene : kScenes) {
        if (sceneFigures.count(scene) == 0) continue;
        const json& f = sceneFigures[scene];
        const double cpu = f["cpuMsPerFrame"].get<double>(), ratio = mainCpu > 0 ? cpu / mainCpu : 0;
        overdrawOk = overdrawOk && f["overdraw"].get<double>() <= kOverdrawGoal;
        drawsOk = drawsOk && f["draws"].get<double>() <= kDrawsGoal;
        cpuOk = cpuOk && ratio <= kCpuRatioGoal;
        std::printf("%-22s %9.2f %9.2f %6.1f %6.1f %8.1f %9.2f %9.1f %8.2f\n", scene,
                    f["fillMpx"].get<double>(), f["overdraw"].get<double>(), f["draws"].get<double>(),
                    f["binds"].get<double>(), f["stencilClears"].get<double>(), f["targetMpx"].get<double>(),
                    cpu, ratio);
    }
    std::printf(
        "overdraw <= %.0fx in every scene: %s; draws <= %.0f a frame: %s; CPU within %.1fx of the main "
        "screen: %s\n",
        kOverdrawGoal, verdict(overdrawOk), kDrawsGoal, verdict(drawsOk), kCpuRatioGoal, verdict(cpuOk));
}

void printDemo() {
    if (demoVisits.empty()) return;
    std::printf("\nThe demo, scene by scene (the most while the scene ran):\n");
    std::printf("%-22s %9s %11s %15s %9s %12s\n", "scene", "GPU MB", "texture MB", "framebuffer MB",
                "RSS MiB", "peak so far");
    double gpu = 0, rss = 0;
    for (const json& v : demoVisits) {
        gpu = std::max(gpu, v["gpuMB"].get<double>());
        rss = std::max(rss, v["peakRssMiB"].get<double>());
        std::printf("%-22s %9.1f %11.1f %15.1f %9.1f %12.1f\n", v["scene"].get<std::string>().c_str(),
                    v["gpuMB"].get<double>(), v["textureMB"].get<double>(), v["framebufferMB"].get<double>(),
                    v["rssMiB"].get<double>(), v["peakRssMiB"].get<double>());
    }
    std::printf(
        "textures and framebuffers at most %.1f MB %s (goal <= %.0f MB); peak resident %.1f MiB %s "
        "(goal <= %.0f MiB)\n",
        gpu, verdict(gpu <= kGpuMBGoal), kGpuMBGoal, rss, verdict(rss <= kRssGoal), kRssGoal);
}

}  // namespace

int main(int argc, char** argv) {
    // One rasterizer thread: the CPU a frame costs, not how many cores share it.
    setenv("LP_NUM_THREADS", "1", 1);
    benchmark::Initialize(&argc, argv);
    for (const char* scene : kScenes)
        benchmark::RegisterBenchmark((std::string("scene/") + scene).c_str(), BM_Scene, std::string(scene))
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("demo/memory", BM_Demo)->Iterations(1)->UseManualTime();
    benchmark::RunSpecifiedBenchmarks();
    printScenes();
    printDemo();
    fs::remove_all(workDir());
    benchmark::Shutdown();
    return 0;
}
