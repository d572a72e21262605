/*
 * Resolves file names against an ordered list of folders and keeps the one folder meant for
 * writing. Both kinds of folder pass through the same clean-up, so stored paths carry no trailing
 * slash and joining with "/" works. Existence checks and reads go through the same lookup, which
 * asks the disk on each call.
 */
#include "engine/platform/file_system.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace petal {

namespace {
std::string withoutTrailingSlash(std::string dir) {
    // The size test keeps the root "/" from becoming empty.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// mkdir -p; true when the directory exists afterwards.
bool makeDirectories(const std::string& dir) {
    // Starts at 1 to skip a leading slash: "/a/b" makes "/a" at 2 and "/a/b" at 4.
    for (std::size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/') continue;
        const std::string part = dir.substr(0, pos);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also reported for a plain file of that name, so the result is checked to be a
    // directory.
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the user database is asked next.
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}
}  // namespace

FileSystem::FileSystem() {
    reset();
}

void FileSystem::reset() {
    searchPaths_.clear();
    // Only named here: a run that sets its own directory must not leave the default one behind.
    writablePath_ = withoutTrailingSlash(defaultWritablePath());
}

std::string FileSystem::defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return withoutTrailingSlash(xdg) + "/velmora";
    return homeDirectory() + "/.local/share/velmora";
}

// Folders are kept absolute: a file found inside one is then never mistaken for an asset name to look up
// again, and a later change of the working directory does not move it.
static std::string absoluteFolder(const std::string& dir) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    // "/a/b/../c/" becomes "/a/c". An empty name, or one that cannot be made absolute, is kept as
    // given apart from trailing slashes.
    return withoutTrailingSlash(ec || dir.empty() ? dir : absolute.lexically_normal().string());
}

bool FileSystem::setWritablePath(const std::string& dir) {
    writablePath_ = absoluteFolder(dir);
    return makeDirectories(writablePath_);
}

void FileSystem::addSearchPath(const std::string& dir) {
    searchPaths_.push_back(absoluteFolder(dir));
}

void FileSystem::setSearchPaths(const std::vector<std::string>& dirs) {
    searchPaths_.clear();
    for (const std::string& d : dirs)
        addSearchPath(d);
}

std::string FileSystem::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    // Returned without a look at the disk, so callers that need the file to exist must check.
    if (name[0] == '/') return name;
    for (const std::string& dir : searchPaths_) {
        std::string candidate = dir + "/" + name;
        // A directory of the same name does not count as a match, and the search goes on.
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

bool FileSystem::isFileExist(const std::string& path) const {
    const std::string full = fullPathForFilename(path);
    return !full.empty() && isRegularFile(full);
}

std::optional<std::string> FileSystem::getContents(const std::string& name) const {
    const std::string full = fullPathForFilename(name);
    // Keeps directories and devices from being opened.
    if (full.empty() || !isRegularFile(full)) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    // An empty file gives an empty string, which differs from nullopt.
    return std::move(out).str();
}

}  // namespace petal
