/*
 * Keeps dated copies of the current photo in a folder and lists them by parsing their file names.
 * The names are the only record: the order shown comes from them, not from file times.
 */
#include "graphics/Gallery.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <regex>
#include <tuple>

#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/picture_folder.h"
#include "engine/render/pending_saves.h"
#include "engine/runtime/engine.h"
#include "graphics/Snapshots.h"

namespace gallery {
namespace {

// The expression in keptPhotos spells this stem out too; change both together, or new copies will
// not be listed.
constexpr const char* kStem = "velmora";

}  // namespace

std::string folder() {
    return petal::engine().files().getWritablePath() + "/Gallery";
}

std::string keepPhoto() {
    const std::string photo = snapshots::path(snapshots::Velmora_PS);
    // The photo may still be waiting to be written; the check and the copy below need the finished
    // file.
    petal::engine().saves().waitFor(photo);
    if (!petal::engine().files().isFileExist(photo)) {
        petal::log("gallery: no photo to keep");
        return "";
    }
    const petal::KeptCopy kept = petal::keepDatedCopy(photo, folder(), kStem, std::time(nullptr));
    if (kept.path.empty()) petal::log("gallery: photo not kept: %s", kept.error.c_str());
    return kept.path;
}

std::vector<std::string> keptPhotos() {
    // "velmora-YYYYMMDD-HHMMSS.png", then "-2", "-3" for more in the same second.
    static const std::regex name(R"(velmora-(\d{8}-\d{6})(?:-(\d{1,3}))?\.png)");
    struct Kept {
        std::string stamp;
        int n;
        std::string path;
    };
    std::vector<Kept> kept;
    std::error_code ec;
    // With the error code, a folder that does not exist yet gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || !std::regex_match(file, m, name)) continue;
        // No suffix counts as 1, and three digits at most keep stoi within range.
        kept.push_back({m[1], m[2].matched ? std::stoi(m[2]) : 1, entry.path().string()});
    }
    // Stamps have a fixed width, so text order is time order; the suffix is compared as a number,
    // which puts "-10" ahead of "-2".
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return std::tie(a.stamp, a.n) > std::tie(b.stamp, b.n); });
    std::vector<std::string> paths;
    for (Kept& k : kept)
        paths.push_back(std::move(k.path));
    return paths;
}

}  // namespace gallery
