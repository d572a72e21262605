/*
 * Loops over POSIX write until the buffer is used up or an error stops it.
 */
#include "engine/platform/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace petal {

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t w = ::write(fd, p, size);
        if (w < 0) {
            // A signal came before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        size -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace petal
