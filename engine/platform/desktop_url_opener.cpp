/*
 * Records the URL through the base class, then starts the program with it as the only argument.
 * Success means that the program started, not that a page opened.
 */
#include "engine/platform/desktop_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/base/log.h"

extern char** environ;

namespace petal {

bool DesktopUrlOpener::openUrl(const std::string& url) {
    RecordingUrlOpener::openUrl(url);
    // argv takes pointers to mutable characters, so both strings are copied.
    std::vector<char> program(program_.begin(), program_.end());
    program.push_back('\0');
    std::vector<char> argument(url.begin(), url.end());
    argument.push_back('\0');
    char* argv[] = {program.data(), argument.data(), nullptr};

    pid_t pid = 0;
    const int err = ::posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        log("url: cannot start %s (%s)", program_.c_str(), std::strerror(err));
        return false;
    }
    // Without a wait the finished child would stay a zombie; a signal only restarts the wait.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace petal
