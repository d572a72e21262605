#include "engine/render/asset_path.h"

#include <utility>

#include "engine/platform/file_system.h"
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
    const std::string path = engine().files().fullPathForFilename(nameOrPath);
    return engine().files().isFileExist(path) ? path : std::string();
}

AssetPathResolver setAssetPathResolver(AssetPathResolver r) {
    return std::exchange(resolver(), std::move(r));
}

}  // namespace petal
