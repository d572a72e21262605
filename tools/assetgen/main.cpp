// assetgen: draws the whole art pack from manifest.tsv, writes the particle files of particles.tsv,
// copies the hand-written assets, packs the atlases of atlases.tsv, and makes contact sheets and scene
// previews.
//
//   assetgen --manifest F --particles F --copy DIR --out DIR [--atlases F] [--previews F --sheets DIR]
//            [--jobs N]
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/atlas.h"
#include "tools/assetgen/core.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/particles.h"
#include "tools/assetgen/png_io.h"
#include "tools/assetgen/sheets.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Runs one build of the pack from the command line to the exit code. The tables are loaded and
// checked against each other before the output directory is touched, and a set of produced names
// then guards against clashes and tells which old files may go. A pool of threads draws the
// images, taking jobs from a shared counter and leaving each result in a slot of its own. The trim
// table, atlas pages, contact sheets and previews need finished images, so they come after the
// threads have joined.
struct Options {
    std::string manifest, particles, copy, out, atlases, previews, sheets;
    unsigned jobs = 0;
};

bool parseArgs(int argc, char** argv, Options& o) {
    for (int k = 1; k + 1 < argc; k += 2) {
        std::string a = argv[k], v = argv[k + 1];
        if (a == "--manifest")
            o.manifest = v;
        else if (a == "--particles")
            o.particles = v;
        else if (a == "--copy")
            o.copy = v;
        else if (a == "--out")
            o.out = v;
        else if (a == "--atlases")
            o.atlases = v;
        else if (a == "--previews")
            o.previews = v;
        else if (a == "--sheets")
            o.sheets = v;
        else if (a == "--jobs")
            o.jobs = unsigned(std::stoul(v));
        else
            return false;
    }
    // Only the manifest and the output directory are required; main skips the stage of any other
    // option left empty.
    return !o.manifest.empty() && !o.out.empty();
}

int fail(const std::string& why) {
    std::fprintf(stderr, "assetgen: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parseArgs(argc, argv, opt))
        return fail(
            "usage: assetgen --manifest F --particles F --copy DIR --out DIR [--atlases F] [--previews F "
            "--sheets DIR]");
    std::vector<Job> jobs;
    std::string error;
    if (!loadManifest(opt.manifest, jobs, error)) return fail(error);
    std::vector<ParticleFile> particles;
    if (!opt.particles.empty() && !loadParticles(opt.particles, particles, error)) return fail(error);

    std::vector<AtlasMember> atlasMembers;
    if (!opt.atlases.empty() && !loadAtlasTable(opt.atlases, atlasMembers, error)) return fail(error);

    std::set<std::string> produced;
    for (const auto& j : jobs)
        produced.insert(j.file);
    // Checked while the set holds manifest names alone, so an atlas can only take images that are
    // drawn in this run.
    for (const auto& m : atlasMembers)
        if (!produced.count(m.file))
            return fail("atlas " + m.atlas + ": " + m.file + " is not in the manifest");
    for (const auto& p : particles) {
        if (!produced.count(p.texture))
            return fail(p.file + ": texture " + p.texture + " is not in the manifest");
        // insert reports a name already present, which catches a repeat within the particle table
        // as well as a clash with an image.
        if (!produced.insert(p.file).second) return fail(p.file + " is listed twice");
    }
    std::error_code ec;
    fs::create_directories(opt.out, ec);
    if (!opt.copy.empty() && fs::is_directory(opt.copy))
        for (const auto& e : fs::directory_iterator(opt.copy))
            if (e.is_regular_file()) {
                auto name = e.path().filename().string();
                if (!produced.insert(name).second) return fail(name + " is both drawn and hand-written");
                fs::copy_file(e.path(), fs::path(opt.out) / name, fs::copy_options::overwrite_existing, ec);
                if (ec) return fail("cannot copy " + name);
            }
    // A name dropped from the manifest must not linger in the pack (pages are written afresh below).
    for (const auto& e : fs::directory_iterator(opt.out)) {
        // Only these four extensions are cleaned up, so a file of another type stays in the
        // directory. The copied names had to join the set first, or this loop would delete them
        // again.
        auto ext = e.path().extension().string();
        if ((ext == ".png" || ext == ".plist" || ext == ".vsh" || ext == ".fsh") &&
            !produced.count(e.path().filename().string()))
            fs::remove(e.path(), ec);
    }

    for (const auto& p : particles) {
        std::ofstream f(fs::path(opt.out) / p.file, std::ios::binary);
        f << p.text;
        // A failed open also leaves the stream in a failed state, so this one test covers both the
        // open and the write.
        if (!f) return fail("cannot write " + p.file);
    }

    std::printf("assetgen: drawing %zu images, %zu particle files\n", jobs.size(), particles.size());
    std::fflush(stdout);
    // One slot per job, sized before the threads start. A worker writes only to the index it drew,
    // so the slots need no lock, and the vectors must not be resized while the pool runs.
    std::vector<Thumb> thumbs(jobs.size());
    std::vector<TrimRow> trims(jobs.size());
    std::atomic<size_t> next{0}, done{0};
    std::atomic<bool> failed{false};
    std::mutex printMutex;
    std::string firstError;
    // hardware_concurrency may return 0 when the count is unknown; the lower bound of 1 keeps at
    // least one worker.
    unsigned n = opt.jobs ? opt.jobs : std::max(1u, std::thread::hardware_concurrency());
    auto worker = [&] {
        // The atomic increment gives each index to exactly one worker. After a failure the others
        // finish the image in hand and then stop.
        for (size_t k; (k = next++) < jobs.size() && !failed;) {
            const Job& job = jobs[k];
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.width, job.height);
            cairo_t* cr = cairo_create(s);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
            Canvas c{cr, job.width, job.height, job.i, job.j, job.params, job.file};
            bool drawn = true;
            try {
                recipes().at(job.recipe)(c);
            } catch (const std::exception& e) {  // a bad value in the manifest
                drawn = false;
                // This lock ends with the catch block, which lets the same thread take the mutex
                // again further down.
                std::lock_guard<std::mutex> lock(printMutex);
                if (!failed.exchange(true)) firstError = job.file + ": bad parameter (" + e.what() + ")";
            }
            // After an exception any status other than success will do: it makes ok false, while
            // firstError keeps the more precise message because failed is already set.
            cairo_status_t st = drawn ? cairo_status(cr) : CAIRO_STATUS_INVALID_STATUS;
            cairo_destroy(cr);
            bool ok = st == CAIRO_STATUS_SUCCESS &&
                      writePackPng(s, (fs::path(opt.out) / job.file).string(), &trims[k]);
            trims[k].file = job.file;
            if (!opt.sheets.empty())
                thumbs[k] = {job.file, job.sheet, job.width, job.height, makeThumb(s, 132)};
            cairo_surface_destroy(s);
            // Each worker gets a different count, so exactly one of them sees the last one, though
            // progress lines may come out of order.
            size_t d = ++done;
            std::lock_guard<std::mutex> lock(printMutex);
            if (!ok && !failed.exchange(true)) firstError = "cannot draw " + job.file;
            if (d % 100 == 0 || d == jobs.size()) {
                std::printf("assetgen: %zu/%zu images\n", d, jobs.size());
                std::fflush(stdout);
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < n; ++t)
        pool.emplace_back(worker);
    // Joining comes before any use of firstError, trims or thumbs, which the workers write.
    for (auto& t : pool)
        t.join();
    if (failed) return fail(firstError);
    // Rows with no stored width stay out of the table. The others keep manifest order, whichever
    // thread drew them.
    trims.erase(
        std::remove_if(trims.begin(), trims.end(), [](const TrimRow& t) { return t.storedWidth == 0; }),
        trims.end());
    if (!writeTrimTable(trims, opt.out)) return fail(std::string("cannot write ") + kTrimTable);
    std::vector<std::string> pages;
    if (!writeAtlases(atlasMembers, opt.out, pages, error)) return fail(error);
    std::printf("assetgen: %zu images packed into %zu atlas pages\n", atlasMembers.size(), pages.size());

    if (!opt.sheets.empty()) {
        fs::create_directories(opt.sheets, ec);
        bool ok = writeSheets(thumbs, opt.sheets, error);
        // The thumbnails are released before ok is tested, so a failed sheet does not skip it.
        for (auto& t : thumbs)
            cairo_surface_destroy(t.image);
        if (!ok) return fail(error);
        // Previews are written to the sheets directory, so --previews has an effect only together
        // with --sheets.
        if (!opt.previews.empty() && !writePreviews(opt.previews, opt.out, opt.sheets, error))
            return fail(error);
        std::printf("assetgen: contact sheets in %s\n", opt.sheets.c_str());
    }
    std::printf("assetgen: pack complete in %s\n", opt.out.c_str());
    return 0;
}
