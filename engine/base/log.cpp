/*
 * Formats a message into one string and hands it to the installed sink, or to stderr when there is
 * none.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace petal {

namespace {
LogSink& sink() {
    // Built on first use, so logging works even during static initialisation.
    static LogSink s;
    return s;
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass consumes its argument list, so it gets a copy.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);

    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

LogSink setLogSink(LogSink s) { return std::exchange(sink(), std::move(s)); }

}  // namespace petal
