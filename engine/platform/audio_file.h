// Finding a sound the game names, for the backends that play them.
#pragma once

#include <set>
#include <string>

namespace petal {

// The full path of an asset (relative names through FileSystem's search paths), or "" when it cannot be
// found; the first miss of each name is logged, and remembered in `reported`.
std::string findAudioFile(const std::string& file, std::set<std::string>& reported);

}  // namespace petal
