/*
 * Copies an image under a dated name without replacing an existing file or showing a half-written
 * one. The bytes go to a hidden temporary in the target folder, are synced and then hard-linked
 * under the first free name, after which the temporary name is dropped. The sweep for leftovers
 * builds its prefix with the same helper as the copy, so both must keep to one naming scheme.
 */
#include "engine/platform/picture_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/platform/write_all.h"

namespace petal {

namespace {

// A copy being made is a hidden ".<stem>.XXXXXX" in the folder until it is linked under its dated name.
constexpr std::size_t kPartialLetters = 6;  // what mkstemp puts for "XXXXXX"
// The closing dot keeps stems apart: ".cat." does not match a leftover ".cats.Ab12Cd".
std::string partialPrefix(const std::string& stem) {
    return "." + stem + ".";
}

std::string stamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::string userPicturesFolder() {
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/Pictures";
    return "";
}

KeptCopy keepDatedCopy(const std::string& source, const std::string& folder, const std::string& stem,
                       std::time_t now) {
    std::ifstream in(source, std::ios::binary);
    if (!in) return {"", "cannot read " + source};
    const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {"", "cannot make " + folder + ": " + ec.message()};

    // The data goes to a temporary file first; linking it under the final name is atomic and fails
    // instead of replacing a file that is already there.
    std::string tmp = folder + "/" + partialPrefix(stem) + "XXXXXX";
    // mkstemp fills in the X letters inside tmp itself, so tmp is the real name for the link and
    // unlinks below.
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return {"", "cannot write in " + folder + ": " + std::strerror(errno)};
    // The sync comes before the link, so a dated name is not given to data that has yet to reach
    // the disk.
    const bool written = writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    // Saved at once, because close and unlink can overwrite errno before the message is built.
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(tmp.c_str());
        return {"", "cannot write in " + folder + ": " + std::strerror(writeErrno)};
    }
    const std::string base = folder + "/" + stem + "-" + stamp(now);
    KeptCopy result;
    // A second copy within the same second finds the plain name taken and becomes "-2". Only
    // EEXIST moves on to the next number; another error ends the search.
    for (int n = 1; n < 1000; ++n) {
        const std::string name = n == 1 ? base + ".png" : base + "-" + std::to_string(n) + ".png";
        if (::link(tmp.c_str(), name.c_str()) == 0) {
            result.path = name;
            break;
        }
        if (errno != EEXIST) {
            result.error = "cannot write " + name + ": " + std::strerror(errno);
            break;
        }
    }
    // Both are still empty only when all 999 names were taken.
    if (result.path.empty() && result.error.empty()) result.error = "no free name for " + base + ".png";
    ::unlink(tmp.c_str());
    return result;
}

int removeStaleCopies(const std::string& folder, const std::string& stem) {
    const std::string prefix = partialPrefix(stem);
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Kept apart from ec, which ends the loop: an entry that cannot be checked or removed is
        // just passed over.
        std::error_code entryError;
        // For the stem "cat" the prefix has 5 characters, so only names of exactly 11 can match.
        if (name.size() != prefix.size() + kPartialLetters || name.compare(0, prefix.size(), prefix) != 0 ||
            !std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }) ||
            !it->is_regular_file(entryError))
            continue;
        if (std::filesystem::remove(it->path(), entryError)) ++removed;
    }
    return removed;
}

}  // namespace petal
