/*
 * Loads each image once and hands out shared textures keyed by resolved path. A miss tries the
 * image's atlas page first, then its own file, and ends in an uncached placeholder when neither
 * can be read. Pages sit in a second map and are shared by the images cut from them. Cleaning up
 * relies on reference counts, so images are always let go before pages are checked.
 */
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
// The path is the name as asked for, since a missing file has no resolved one.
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
        // A driver answer of 0 means the query gave nothing, and the default limit stands.
        if (const int driverMax = Texture2D::maxSize(); driverMax > 0)
            limits.maxSide = std::min(limits.maxSide, driverMax);
        // A null result is not an error here: the image falls through to its own file below.
        if (const std::optional<AtlasPlace> place = AtlasTable::find(path))
            if (RefPtr<Texture2D> texture = fromAtlas(path, *place, limits)) {
                textures_.emplace(path, texture);
                return texture;
            }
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

RefPtr<Texture2D> TextureCache::fromAtlas(const std::string& path, const AtlasPlace& place,
                                          const ImageLimits& limits) {
    auto page = pages_.find(place.pagePath);
    if (page == pages_.end()) {
        // Remembering a failed page saves decoding it again, and logging it again, for each image
        // it lists.
        if (unreadablePages_.count(place.pagePath)) return nullptr;
        Image image;
        if (!image.initWithPngFile(place.pagePath, limits)) {
            log("texture: cannot read atlas page \"%s\", its images are read from their own files",
                place.pagePath.c_str());
            unreadablePages_.insert(place.pagePath);
            return nullptr;
        }
        Page loaded;
        // Every image of the page is measured now, while the decoded pixels are at hand; later
        // loads from this page only look their regions up.
        for (const auto& [file, where] : AtlasTable::placesIn(place.pagePath))
            loaded.regions[file] = measureIn(image, where.inPage);
        image.premultiply();  // in place: a page is large enough for a copy to count
        loaded.texture = Texture2D::createPage(image);
        page = pages_.emplace(place.pagePath, std::move(loaded)).first;
    }
    const Page& p = page->second;
    // For example, a place starting at x = 500 and 20 wide ends at 520 and is refused on a page
    // 512 wide.
    if (place.inPage.maxX() > float(p.texture->pixelsWide()) ||
        place.inPage.maxY() > float(p.texture->pixelsHigh())) {
        log("texture: \"%s\" lies outside its atlas page, read from its own file", path.c_str());
        return nullptr;
    }
    const auto regions = p.regions.find(path);
    RefPtr<Texture2D> texture = Texture2D::createInPage(
        p.texture, place.inPage, regions == p.regions.end() ? TexelRegions{} : regions->second);
    texture->setPath(path);
    const Size stored = place.inPage.size;
    if (auto trim = TrimTable::find(path, int(stored.width), int(stored.height)))
        texture->setTrim(trim->original, trim->offset);
    return texture;
}

// Neither loads nor waits for a save. A name that resolves to nothing gives null, because addImage
// stores no texture under an empty path.
RefPtr<Texture2D> TextureCache::getTextureForKey(const std::string& nameOrPath) const {
    auto found = textures_.find(resolveAssetPath(nameOrPath));
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(const std::string& nameOrPath) {
    textures_.erase(resolveAssetPath(nameOrPath));
}

void TextureCache::removeAllTextures() {
    // This must come before the pages are checked: each cached image holds a reference to its page
    // and would keep it in use.
    textures_.clear();
    // A page some image still shows stays: pack files do not change while the game runs, and reading it
    // again would hold it twice.
    dropUnusedPages();
    unreadablePages_.clear();
    TrimTable::forget();
    AtlasTable::forget();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so no one else holds the texture.
        if (it->second->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
    dropUnusedPages();
}

void TextureCache::dropUnusedPages() {
    for (auto it = pages_.begin(); it != pages_.end();) {
        // Each living image of a page adds one to its count. With a single image still held by a
        // sprite the count is 2 and the page stays, even if that image has left the cache.
        if (it->second.texture->referenceCount() == 1)
            it = pages_.erase(it);
        else
            ++it;
    }
}

}  // namespace petal
