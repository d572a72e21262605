/*
 * Probes the disk itself: each asset folder must exist and at least one must hold the probe image,
 * while the data folder is tested by making a temporary file and removing it again; nullopt means
 * no problem was found.
 */
#include "host/start_checks.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace host {

std::optional<std::string> assetFolderProblem(const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string list;
    bool found = false;
    for (const std::string& folder : folders) {
        if (!fs::is_directory(folder, ec)) return "the asset folder \"" + folder + "\" does not exist";
        list += (list.empty() ? "" : ", ") + folder;
        // One folder with the image is enough, but the loop goes on so that a later missing folder
        // is still reported.
        found = found || fs::is_regular_file(fs::path(folder) / kArtPackProbe, ec);
    }
    if (found) return std::nullopt;
    return "no art pack in the asset folders (" + list + "): \"" + kArtPackProbe +
           "\" is missing; the build draws it (scripts/build.sh plain)";
}

std::optional<std::string> dataFolderProblem(const std::string& folder) {
    // Making a file is the only honest test: permission bits say nothing to root or on a read-only mount.
    std::string probe = (std::filesystem::path(folder) / ".velmora-write-test.XXXXXX").string();
    // mkstemp writes the unique name over the X's in place, so unlink below removes exactly this
    // file.
    const int fd = mkstemp(probe.data());
    if (fd < 0) return "the data folder \"" + folder + "\" cannot be written (" + std::strerror(errno) + ")";
    close(fd);
    unlink(probe.c_str());
    return std::nullopt;
}

}  // namespace host
