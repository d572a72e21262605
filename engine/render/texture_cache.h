// Textures by full path. A name is resolved on the asset search path first; a missing or corrupt image
// gives the placeholder texture and one log line, and is not cached, so it is tried again next time.
// An image its folder's atlas table lists is shown from its atlas page (atlas_table.h), which lives as
// long as any of its images is held; a page that cannot be read leaves its images to their own files.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/atlas_table.h"
#include "engine/render/image.h"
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
    // Makes the next load of every name read its file again (an image of an atlas page that is still in use
    // shows from that page). Textures still in use live on.
    void removeAllTextures();
    // Drops the textures nothing else holds, and the atlas pages none of their images use any more.
    void removeUnusedTextures();
    size_t size() const { return textures_.size(); }
    size_t pageCount() const { return pages_.size(); }

private:
    // The image at path from its atlas page, or null when the page cannot show it.
    RefPtr<Texture2D> fromAtlas(const std::string& path, const AtlasPlace& place, const ImageLimits& limits);
    void dropUnusedPages();

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    struct Page {
        RefPtr<Texture2D> texture;
        std::unordered_map<std::string, TexelRegions> regions;  // each image's, by full path
    };
    std::unordered_map<std::string, Page> pages_;
    std::unordered_set<std::string> unreadablePages_;
};

}  // namespace petal
