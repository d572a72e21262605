// Textures by full path. A name is resolved on the asset search path first; a missing or corrupt image
// gives the placeholder texture and one log line, and is not cached, so it is tried again next time.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/texture_2d.h"

namespace petal {

class TextureCache {
public:
    TextureCache() = default;

    // Never null. Waits for a pending save of the same file before reading it.
    RefPtr<Texture2D> addImage(const std::string& nameOrPath);
    // The cached texture of a name or path, or null.
    RefPtr<Texture2D> getTextureForKey(const std::string& nameOrPath) const;
    void removeTextureForKey(const std::string& nameOrPath);
    // Makes the next load of every name read its file again. Textures still in use live on.
    void removeAllTextures();
    // Drops the textures nothing else holds.
    void removeUnusedTextures();
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace petal
