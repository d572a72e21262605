// Headless runs of the velmora executable: the CPU time of 10 s of game time on the idle main screen at
// 1080 x 2340, drawing on demand against --draw-every-frame (goal <= 0.05x), and the bundled demo script
// with its screenshots, wall time against game time (goal >= 10x faster than real time).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "velmora_process.h"

namespace {

namespace fs = std::filesystem;
using velmora_bench::Run;
using velmora_bench::slurp;

const fs::path& workDir() {
    static const fs::path dir = velmora_bench::freshScratchFolder("velmora-headless-bench");
    return dir;
}

Run play(const std::string& name, const std::string& script, bool everyFrame) {
    if (!everyFrame) return velmora_bench::playScript(workDir() / name, script, {});
    return velmora_bench::playScript(workDir() / name, script, {"--draw-every-frame"});
}

struct Figures {
    double idleOnDemand = 0, idleEveryFrame = 0;  // CPU seconds of the 10 s on the main screen
    double demoWall = 0, demoCpu = 0, demoGameTime = 0;
} figures;

// The CPU time of 10 s on the main screen: a run that waits there 10 s longer than one that only gets there.
void BM_IdleMainScreen(benchmark::State& state) {
    const bool everyFrame = state.range(0) != 0;
    const std::string reach = "wait 4.6\nexpect-scene MainScreen\n";
    for (auto _ : state) {
        const Run base = play("reach", reach, everyFrame);
        const Run idle = play("idle", reach + "wait 10\n", everyFrame);
        if (!base.ok || !idle.ok) {
            state.SkipWithError("velmora failed");
            return;
        }
        // On demand the 10 s cost less than the launch varies by: the whole run bounds them from above.
        const double cpu = everyFrame ? idle.cpuSeconds - base.cpuSeconds : idle.cpuSeconds;
        (everyFrame ? figures.idleEveryFrame : figures.idleOnDemand) = cpu;
        state.SetIterationTime(cpu);
    }
}

void BM_DemoScript(benchmark::State& state) {
    const std::string demo = slurp(fs::path(VELMORA_SOURCE_DIR) / "host/demo/demo.txt");
    const fs::path dump = workDir() / "demo-end.json";
    for (auto _ : state) {
        const Run run = play("demo", demo + "\ndump " + dump.string() + "\n", false);
        const std::string text = slurp(dump);
        const std::string key = "\n  \"time\": ";  // the dump's own key, not one of its records
        const size_t at = text.find(key);
        if (!run.ok || at == std::string::npos) {
            state.SkipWithError("the demo did not play through");
            return;
        }
        figures.demoGameTime = std::strtod(text.c_str() + at + key.size(), nullptr);
        figures.demoWall = run.wallSeconds;
        figures.demoCpu = run.cpuSeconds;
        state.SetIterationTime(run.wallSeconds);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("idle_main_screen_10s/on_demand", BM_IdleMainScreen)
        ->Arg(0)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("idle_main_screen_10s/every_frame", BM_IdleMainScreen)
        ->Arg(1)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("demo_script/wall", BM_DemoScript)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();

    const Figures& f = figures;
    std::printf("\nHeadless at 1080 x 2340:\n");
    if (f.idleEveryFrame > 0) {
        const double ratio = f.idleOnDemand / f.idleEveryFrame;
        std::printf(
            "10 s on the idle main screen: at most %.3f CPU-s on demand (the whole run, launch included), "
            "%.2f CPU-s every frame; ratio %.4fx %s (goal <= 0.05x)\n",
            f.idleOnDemand, f.idleEveryFrame, ratio, ratio <= 0.05 ? "ok" : "MISS");
    }
    if (f.demoWall > 0) {
        const double speed = f.demoGameTime / f.demoWall;
        std::printf(
            "demo script with its shots: %.1f s of game time in %.2f s wall (%.2f CPU-s); %.1fx real "
            "time %s (goal >= 10x)\n",
            f.demoGameTime, f.demoWall, f.demoCpu, speed, speed >= 10 ? "ok" : "MISS");
    }
    fs::remove_all(workDir());
    benchmark::Shutdown();
    return 0;
}
