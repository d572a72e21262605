#include "engine/platform/picture_folder.h"

#include <fcntl.h>
#include <unistd.h>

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
    std::string tmp = folder + "/." + stem + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return {"", "cannot write in " + folder + ": " + std::strerror(errno)};
    const bool written = writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(tmp.c_str());
        return {"", "cannot write in " + folder + ": " + std::strerror(writeErrno)};
    }
    const std::string base = folder + "/" + stem + "-" + stamp(now);
    KeptCopy result;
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
    if (result.path.empty() && result.error.empty()) result.error = "no free name for " + base + ".png";
    ::unlink(tmp.c_str());
    return result;
}

}  // namespace petal
