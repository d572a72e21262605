#include "engine/render/asset_path.h"

#include <utility>

#include "engine/platform/file_system.h"
#include "engine/render/atlas_table.h"
#include "engine/runtime/engine.h"

namespace petal {

namespace {
AssetPathResolver& resolver() {
    static AssetPathResolver r;
    return r;
}
}  // namespace

std::string resolveAssetPath(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return {};
    if (resolver()) return resolver()(nameOrPath);
    const FileSystem& files = engine().files();
    const std::string path = files.fullPathForFilename(nameOrPath);
    if (files.isFileExist(path)) return path;
    // An image an atlas page holds may come without a file of its own (the page's download leaves those
    // out): its folder's table names it.
    if (nameOrPath[0] == '/') return AtlasTable::find(nameOrPath) ? nameOrPath : std::string();
    for (const std::string& dir : files.getSearchPaths())
        if (AtlasTable::find(dir + "/" + nameOrPath)) return dir + "/" + nameOrPath;
    return {};
}

AssetPathResolver setAssetPathResolver(AssetPathResolver r) {
    return std::exchange(resolver(), std::move(r));
}

}  // namespace petal
