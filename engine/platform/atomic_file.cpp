/*
 * Replaces a file in one step: the data goes to a uniquely named sibling, is synced and closed,
 * and is then renamed over the target, after which the directory is synced too. A failure before
 * or at the rename deletes the sibling. The name test and the folder sweep recognise siblings left
 * by an interrupted run through the same infix and letter count.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/platform/write_all.h"

namespace petal {

namespace {
constexpr std::string_view kTemporaryInfix = ".tmp.";
constexpr std::size_t kTemporaryLetters = 6;  // the XXXXXX of mkostemp

// Makes the rename itself durable; failure here does not undo the write, so it is not reported.
void syncDirectoryOf(const std::string& path) {
#ifdef __EMSCRIPTEN__
    // In the page durable means the browser's store: the page syncs its writable folder into it.
    EM_ASM(
        {
            if (Module.onFileWritten) Module.onFileWritten(UTF8ToString($0));
        },
        path.c_str());
#endif
    const std::size_t slash = path.find_last_of('/');
    // "a.txt" gives ".", "/a.txt" gives "/", "/d/a.txt" gives "/d".
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, std::size_t size) {
    // mkostemp writes the chosen letters over the X's in place, so it needs a mutable, terminated
    // buffer.
    std::vector<char> tmp(path.begin(), path.end());
    const std::string suffix = std::string(kTemporaryInfix) + std::string(kTemporaryLetters, 'X');
    tmp.insert(tmp.end(), suffix.begin(), suffix.end());
    tmp.push_back('\0');

    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkostemp creates the file readable by its owner only, hence the chmod. The sync must precede
    // the rename, or a crash could leave the target's name on missing data.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, data, size) && ::fsync(fd) == 0;
    // The close stands first so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tmp.data(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.data());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

bool isAtomicTemporaryName(std::string_view name) {
    const std::size_t tail = kTemporaryInfix.size() + kTemporaryLetters;
    // The name needs at least one character before the 11 of the tail: "a.tmp.Ab12Cd" can pass,
    // ".tmp.Ab12Cd" cannot.
    if (name.size() <= tail || name.substr(name.size() - tail, kTemporaryInfix.size()) != kTemporaryInfix)
        return false;
    for (const char c : name.substr(name.size() - kTemporaryLetters)) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

int removeStaleTemporaries(const std::string& dir) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Errors of one entry are kept apart from ec, which would end the loop.
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || !isAtomicTemporaryName(it->path().filename().string()))
            continue;
        if (fs::remove(it->path(), entryError)) ++removed;
    }
    return removed;
}

}  // namespace petal
