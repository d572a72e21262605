// A GL texture of RGBA8 pixels, premultiplied in memory. Created and destroyed on the GL thread.
// Image textures keep the file's row order, so texture coordinate v = 0 is the image's top row. A render
// target's texture has its bottom row first: shown upright by a sprite only when flipped vertically.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace petal {

class Image;

// Where a texture's texels are all opaque and where any shows (texel_regions.h), in its own texels.
struct TexelRegions {
    std::vector<Rect> opaque, visible;
};

class Texture2D : public Ref {
public:
    // Straight images are premultiplied on the way in.
    static RefPtr<Texture2D> createWithImage(const Image& image);
    // rgba: premultiplied, the row for v = 0 first; null leaves the pixels undefined.
    static RefPtr<Texture2D> createWithPixels(int width, int height, const uint8_t* rgba);
    // The largest side the GL driver takes for a texture (queried from the current context).
    static int maxSize();
    // The visible stand-in for an image that cannot be read: a 32 x 32 magenta and white checker.
    static RefPtr<Texture2D> placeholder();
    // An atlas page: as createWithImage, without texel regions of its own (its images have theirs).
    static RefPtr<Texture2D> createPage(const Image& image);
    // An image packed in a page: no GL texture of its own; it shows the page's texels at inPage, and has
    // their size. regions: its opaque and visible rectangles, in its own texels.
    static RefPtr<Texture2D> createInPage(RefPtr<Texture2D> page, const Rect& inPage, TexelRegions regions);

    ~Texture2D() override;

    // The GL texture to bind: the page's for an image packed in one.
    uint32_t name() const { return page_ ? page_->name() : name_; }
    // The page the image is packed in, or null. Texture coordinates given for the image (0..1 over its
    // stored pixels) map into the page by pageU and pageV.
    const Texture2D* page() const { return page_.get(); }
    float pageU(float u) const {
        return float((inPage_.minX() + double(u) * inPage_.size.width) / double(page_->pixelsWide()));
    }
    float pageV(float v) const {
        return float((inPage_.minY() + double(v) * inPage_.size.height) / double(page_->pixelsHigh()));
    }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // The image's whole size: larger than the stored pixels when the image was trimmed.
    Size contentSize() const { return trimmed_ ? original_ : Size{float(width_), float(height_)}; }
    // Where the stored pixels sit in the whole image, in pixels from its top-left corner.
    Rect storedRect() const { return {trimOffset_, {float(width_), float(height_)}}; }
    bool isTrimmed() const { return trimmed_; }
    // Disjoint rectangles of stored texels that all have full alpha, largest first (texels, rows as
    // stored; none when the pixels were not given): a sprite hides what lies under those parts of its quad.
    const std::vector<Rect>& opaqueRects() const { return opaqueRects_; }
    // Disjoint rectangles of stored texels outside which every texel is clear: all a stencil of this
    // texture can mark. None when every texel is clear or the pixels were not given (then: anywhere).
    const std::vector<Rect>& visibleRects() const { return visibleRects_; }
    // Places the stored pixels at offset in an image of the original size (a trimmed image's texture).
    void setTrim(Size original, Vec2 offset);
    // A render target's texture: where the drawing queued into it can have left pixels that are not
    // transparent (pixels, rows as stored); nothing outside shows. Unset (images): anywhere.
    const std::optional<Rect>& drawnBounds() const { return drawnBounds_; }
    // Changes with every change of the drawn bounds.
    uint64_t drawnSerial() const { return drawnSerial_; }
    void setDrawnBounds(const Rect& bounds);
    // GPU bytes of its own (none for an image in a page: the page holds them).
    int64_t bytes() const { return page_ ? 0 : int64_t(width_) * height_ * 4; }
    bool isPlaceholder() const { return placeholder_; }
    // The file the texture was loaded from (empty for made ones); the state dump reports it.
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

private:
    Texture2D() = default;
    static RefPtr<Texture2D> createUnmeasured(int width, int height, const uint8_t* rgba);
    static RefPtr<Texture2D> createFromImage(const Image& image, bool measure);

    uint32_t name_ = 0;
    int width_ = 0, height_ = 0;
    bool placeholder_ = false;
    bool trimmed_ = false;
    std::vector<Rect> opaqueRects_, visibleRects_;
    Size original_;
    Vec2 trimOffset_;
    std::optional<Rect> drawnBounds_;
    uint64_t drawnSerial_ = 0;
    std::string path_;
    RefPtr<Texture2D> page_;
    Rect inPage_;
};

// The opaque and visible rectangles (texel_regions.h) of the image's pixels within part, relative to part's
// corner; none when part does not lie inside the image.
TexelRegions measureIn(const Image& image, const Rect& part);

}  // namespace petal
