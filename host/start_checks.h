// Checks made before a run starts, so a bad start is refused with one line instead of running blind.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// The image every run shows first; an asset folder list without it holds no art pack.
inline constexpr const char* kArtPackProbe = "SplashScreen.png";

// What is wrong with the asset folders, if anything: one that does not exist, or none holding the art pack.
std::optional<std::string> assetFolderProblem(const std::vector<std::string>& folders);
// What is wrong with the data folder, if anything: a file cannot be made in it.
std::optional<std::string> dataFolderProblem(const std::string& folder);

}  // namespace host
