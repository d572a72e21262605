// Log output. Lines carry a subsystem prefix ("texture: cannot read ..."); the sink can be replaced
// (tests capture it, the host may mirror it).
#pragma once

#include <functional>
#include <string>

namespace petal {

using LogSink = std::function<void(const std::string& line)>;

// printf-style; one call is one line (no trailing newline needed).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Replaces the sink and returns the previous one; an empty sink restores the default (stderr).
LogSink setLogSink(LogSink sink);

}  // namespace petal
