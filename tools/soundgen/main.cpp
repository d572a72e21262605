// soundgen: makes every sound of the game from manifest.tsv (effects, loops, spoken praise, the tune) and
// writes them as MP3 files into the asset folder; a sound dropped from the manifest is removed there.
//
//   soundgen --manifest F --out DIR [--jobs N]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/soundgen/manifest.h"
#include "tools/soundgen/mp3.h"
#include "tools/soundgen/recipes.h"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

constexpr float kPeak = 0.7f;  // every sound peaks here (about -3 dBFS): one loudness, nothing startles

// A jobs value of 0, given or left out, means one thread per hardware thread.
struct Options {
    std::string manifest, out;
    unsigned jobs = 0;
};

// Reads the arguments as name and value pairs. An unpaired last argument is not looked at by the
// loop; the parity test at the end rejects it, since argc is odd when the program name is followed
// by whole pairs. Values for --jobs are limited to three digits, so stoul cannot overflow.
bool parseArgs(int argc, char** argv, Options& o) {
    for (int k = 1; k + 1 < argc; k += 2) {
        const std::string a = argv[k], v = argv[k + 1];
        if (a == "--manifest")
            o.manifest = v;
        else if (a == "--out")
            o.out = v;
        else if (a == "--jobs" && std::all_of(v.begin(), v.end(), ::isdigit) && !v.empty() && v.size() < 4)
            o.jobs = unsigned(std::stoul(v));
        else
            return false;
    }
    return argc % 2 == 1 && !o.manifest.empty() && !o.out.empty();
}

int fail(const std::string& why) {
    std::fprintf(stderr, "soundgen: %s\n", why.c_str());
    return 1;
}

// Runs on the worker threads. Seeding from the file name gives each sound its own random sequence,
// independent of thread timing and manifest order; renaming a file therefore changes its noise.
// The lookup with at() relies on main having checked the recipe names.
Sound make(const Entry& e) {
    Rng rng(e.file);
    Sound s = recipes().at(e.recipe).make(e.params, rng);
    if (s.frames() == 0) throw std::runtime_error("the recipe made no samples");
    // Fades come before the peak is measured, so the gain fits the final samples. Loops get none,
    // because a fade would be heard as a dip at the seam.
    if (e.kind == Kind::effect) fadeEnds(s.left, 0.002, 0.01);
    if (e.kind == Kind::voice) fadeEnds(s.left, 0.005, 0.02);
    normalisePeak(s, kPeak);
    return s;
}

// Writes beside the target and then renames over it, so an existing sound stays whole while the
// new bytes are being written.
bool writeFile(const fs::path& path, const std::vector<unsigned char>& bytes) {
    const fs::path temporary = path.string() + ".part";
    {
        // The inner scope closes the stream, flushing its buffer, before the rename.
        std::ofstream f(temporary, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!f) return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parseArgs(argc, argv, opt)) return fail("usage: soundgen --manifest F --out DIR [--jobs N]");
    const auto started = std::chrono::steady_clock::now();
    std::vector<Entry> entries;
    std::string error;
    if (!loadManifest(opt.manifest, entries, error)) return fail(error);
    std::set<std::string> names;
    // Every recipe and kind is checked before the output folder is touched, so a manifest that
    // fails here removes no files.
    for (const auto& e : entries) {
        const auto r = recipes().find(e.recipe);
        if (r == recipes().end()) return fail(e.file + ": no recipe '" + e.recipe + "'");
        if (r->second.kind != e.kind) return fail(e.file + ": recipe '" + e.recipe + "' makes another kind");
        names.insert(e.file);
    }
    std::error_code ec;
    fs::create_directories(opt.out, ec);
    if (!fs::is_directory(opt.out)) return fail("cannot create " + opt.out);
    // Bare file names are enough for the comparison because the manifest refuses names with a
    // slash. Files with other extensions stay.
    for (const auto& f : fs::directory_iterator(opt.out, ec))
        if (f.path().extension() == ".mp3" && !names.count(f.path().filename().string()))
            fs::remove(f.path(), ec);

    std::atomic<std::size_t> next{0};
    std::mutex errorMutex;
    std::string firstError;
    // Each worker claims the next index with an atomic increment, so no entry is made twice.
    // Exceptions must be caught inside, as one escaping a thread would end the process.
    auto worker = [&] {
        for (std::size_t k; (k = next++) < entries.size();) {
            const Entry& e = entries[k];
            std::string why;
            try {
                const auto bytes = encodeMp3(make(e), why);
                if (why.empty() && !writeFile(fs::path(opt.out) / e.file, bytes)) why = "cannot write it";
            } catch (const std::exception& ex) {  // a bad value in the manifest, or no voice
                why = ex.what();
            }
            if (why.empty()) continue;
            std::lock_guard<std::mutex> lock(errorMutex);
            // Keeps the first failure to get the lock, which need not be the earliest line of the
            // manifest.
            if (firstError.empty()) firstError = e.file + ": " + why;
            // Moving the counter to the end stops further claims; sounds already begun are still
            // finished.
            next = entries.size();
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1.
    const unsigned n = opt.jobs ? opt.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::min<std::size_t>(n, entries.size()); ++t)
        pool.emplace_back(worker);
    // Joining all threads is what lets firstError be read below without the lock.
    for (auto& t : pool)
        t.join();
    if (!firstError.empty()) return fail(firstError);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soundgen: %zu sounds in %s (%.2f s)\n", entries.size(), opt.out.c_str(), seconds);
    return 0;
}
