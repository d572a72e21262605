// Text from the command line or a script, made safe to echo in a message: control and non-ASCII bytes
// escaped as \xNN, and cut after `limit` bytes (a 10 MB word or binary junk must not flood the terminal).
#pragma once

#include <cstddef>
#include <string>

namespace host {

std::string printable(const std::string& text, std::size_t limit = 40);

}  // namespace host
