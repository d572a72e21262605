// The build-time cost of the generated packs: the art pack (assetgen) and the sound pack (soundgen), each
// made from scratch into a fresh folder with two jobs, as on a two-core machine. The normal build runs
// them only when their stamp is out of date.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

void runInFreshFolder(benchmark::State& state, const std::string& commandBeforeOut) {
    const fs::path out = fs::temp_directory_path() / "velmora_pack_bench";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
        const std::string command = commandBeforeOut + " --jobs 2 --out '" + out.string() + "' > /dev/null";
        if (std::system(command.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
    }
    fs::remove_all(out);
}

void ArtPack(benchmark::State& state) {
    const std::string tool = ASSETGEN_DIR;
    runInFreshFolder(state, std::string("'") + ASSETGEN_PATH + "' --manifest '" + tool +
                                "/manifest.tsv' --particles '" + tool + "/particles.tsv' --copy '" +
                                VELMORA_SOURCE_ASSETS_DIR + "'");
}

void SoundPack(benchmark::State& state) {
    runInFreshFolder(state,
                     std::string("'") + SOUNDGEN_PATH + "' --manifest '" + SOUNDGEN_DIR + "/manifest.tsv'");
}

}  // namespace

BENCHMARK(ArtPack)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(SoundPack)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK_MAIN();
