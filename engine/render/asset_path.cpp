#include "engine/render/asset_path.h"

#include <sys/stat.h>

#include <utility>

namespace petal {

namespace {
std::string existingFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? path : std::string();
}

AssetPathResolver& resolver() {
    static AssetPathResolver r;
    return r;
}
}  // namespace

std::string resolveAssetPath(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return {};
    if (resolver()) return resolver()(nameOrPath);
    return existingFile(nameOrPath);
}

AssetPathResolver setAssetPathResolver(AssetPathResolver r) {
    return std::exchange(resolver(), std::move(r));
}

}  // namespace petal
