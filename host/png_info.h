// Width and height of a PNG file from its header, for the state dump's file list.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace host {

// nullopt when the file is not a PNG (or cannot be read).
std::optional<std::pair<int, int>> pngSize(const std::string& path);

}  // namespace host
