// How the render code turns an asset name ("DOT.png") or a full path into a full path.
#pragma once

#include <functional>
#include <string>

namespace petal {

using AssetPathResolver = std::function<std::string(const std::string& nameOrPath)>;

// The full path of the asset, or "" when it cannot be found: the first search folder holding its file, else
// the first whose atlas table places it in a page.
std::string resolveAssetPath(const std::string& nameOrPath);
// Replaces the lookup (tests point it at a folder); an empty one restores the default.
AssetPathResolver setAssetPathResolver(AssetPathResolver resolver);

}  // namespace petal
