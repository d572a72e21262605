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

    ~Texture2D() override;

    uint32_t name() const { return name_; }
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
    int64_t bytes() const { return int64_t(width_) * height_ * 4; }
    bool isPlaceholder() const { return placeholder_; }
    // The file the texture was loaded from (empty for made ones); the state dump reports it.
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

private:
    Texture2D() = default;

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
};

}  // namespace petal
