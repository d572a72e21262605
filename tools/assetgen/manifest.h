// The manifest: one line per image name or printf pattern, expanded into one job per file.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "tools/assetgen/core.h"

namespace assetgen {

// Reads a tab-separated manifest (see manifest.tsv for the columns). On error returns false and says why.
[[nodiscard]] bool loadManifest(const std::string& path, std::vector<Job>& jobs, std::string& error);
// The same from a stream; `path` names it in the errors.
[[nodiscard]] bool parseManifest(std::istream& in, const std::string& path, std::vector<Job>& jobs,
                                 std::string& error);

// "1-3,7" -> {1, 2, 3, 7}; "-" -> {0}. False for a bad number or more than 1000 indices.
[[nodiscard]] bool parseRange(const std::string& text, std::vector<int>& out);

// Formats a name pattern with up to two %d.
std::string formatName(const std::string& pattern, int i, int j);

}  // namespace assetgen
