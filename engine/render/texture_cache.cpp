#include "engine/render/texture_cache.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/asset_path.h"
#include "engine/render/image.h"
#include "engine/render/pending_saves.h"
#include "engine/render/trim_table.h"
#include "engine/runtime/engine.h"

namespace petal {

namespace {
RefPtr<Texture2D> placeholderFor(const std::string& nameOrPath) {
    RefPtr<Texture2D> standIn = Texture2D::placeholder();
    standIn->setPath(nameOrPath);
    return standIn;
}
}  // namespace

RefPtr<Texture2D> TextureCache::addImage(const std::string& nameOrPath) {
    // A file being saved may not exist yet under its final name: wait before looking it up.
    engine().saves().waitFor(nameOrPath);
    const std::string path = resolveAssetPath(nameOrPath);
    if (!path.empty()) {
        auto found = textures_.find(path);
        if (found != textures_.end()) return found->second;
        Image image;
        ImageLimits limits;
        if (const int driverMax = Texture2D::maxSize(); driverMax > 0)
            limits.maxSide = std::min(limits.maxSide, driverMax);
        std::string tooLarge;
        std::optional<Trim> trim;
        if (image.initWithStoredPngFile(path, limits, &tooLarge, &trim)) {
            RefPtr<Texture2D> texture = Texture2D::createWithImage(image);
            texture->setPath(path);
            if (trim) texture->setTrim(trim->original, trim->offset);
            textures_.emplace(path, texture);
            return texture;
        }
        if (!tooLarge.empty()) {
            log("texture: cannot read \"%s\" (%s, beyond what a texture can hold)", nameOrPath.c_str(),
                tooLarge.c_str());
            return placeholderFor(nameOrPath);
        }
    }
    log("texture: cannot read \"%s\"", nameOrPath.c_str());
    return placeholderFor(nameOrPath);
}

RefPtr<Texture2D> TextureCache::getTextureForKey(const std::string& nameOrPath) const {
    auto found = textures_.find(resolveAssetPath(nameOrPath));
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(const std::string& nameOrPath) {
    textures_.erase(resolveAssetPath(nameOrPath));
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    TrimTable::forget();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

}  // namespace petal
