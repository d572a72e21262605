#include "plugins/simulated_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/platform_clock.h"
#include "engine/runtime/engine.h"

namespace velmora::plugins {

namespace {

// Appends a line whole or not at all: a write cut short (a full disk) is truncated away again, and a half
// line an earlier run left at the end is closed first, so this line reads on its own.
bool appendLine(const std::string& path, std::string text) {
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    char last = '\n';
    if (ok && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
        text.insert(text.begin(), '\n');
    ssize_t written;
    do {
        written = ok ? ::write(fd, text.data(), text.size()) : -1;
    } while (written < 0 && errno == EINTR);
    if (ok && written != ssize_t(text.size())) {
        // Take back the part that got through; should that fail too, the next append closes the half line.
        if (written > 0) written = ::ftruncate(fd, st.st_size);
        ok = false;
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace

void SimulatedAnalytics::logEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    events_.push_back({petal::platformTime(), name, params, initialized_ && collectionEnabled_});
    const Event& e = events_.back();

    const nlohmann::json line = {
        {"time", e.time}, {"event", e.name}, {"params", e.params}, {"collected", e.collected}};
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // The log is re-opened per event so that it follows the writable directory when a test re-points it.
    const std::string path = petal::engine().files().getWritablePath() + "/" + kLogFileName;
    const bool ok = appendLine(path, text);
    if (!ok && !writeFailed_) petal::log("analytics: cannot append to \"%s\"", path.c_str());
    writeFailed_ = !ok;
}

}  // namespace velmora::plugins
