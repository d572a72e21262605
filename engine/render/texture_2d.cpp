/*
 * Uploads pixels as GL textures and finds the opaque and visible rectangles that go with them.
 * Images and atlas pages share one path: straight colours are premultiplied in a copy, then
 * uploaded, and a page's pixels are left unmeasured. An image inside a page owns no GL object and
 * holds a reference to the page instead. Each upload adds its bytes to a shared GPU count, and the
 * destructor takes the same number off.
 */
#include "engine/render/texture_2d.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "engine/render/gpu_memory.h"
#include "engine/render/image.h"
#include "engine/render/texel_regions.h"

namespace petal {

// The rectangle finders expect tightly packed rows, so the part is first copied out of the wider
// image. With part at (10, 20) in an image 100 wide, its first row starts at byte (20 * 100 + 10)
// * 4 = 8040.
TexelRegions measureIn(const Image& image, const Rect& part) {
    const int x = int(part.minX()), y = int(part.minY()), w = int(part.size.width), h = int(part.size.height);
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > image.width() || y + h > image.height()) return {};
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    const size_t row = size_t(w) * 4;
    for (int r = 0; r < h; ++r)
        std::copy_n(&image.data()[(size_t(y + r) * size_t(image.width()) + size_t(x)) * 4], row,
                    &pixels[size_t(r) * row]);
    return {petal::opaqueRects(w, h, pixels.data()), petal::visibleRects(w, h, pixels.data())};
}

RefPtr<Texture2D> Texture2D::createWithPixels(int width, int height, const uint8_t* rgba) {
    RefPtr<Texture2D> t = createUnmeasured(width, height, rgba);
    if (rgba) {
        t->opaqueRects_ = petal::opaqueRects(width, height, rgba);
        t->visibleRects_ = petal::visibleRects(width, height, rgba);
    }
    return t;
}

RefPtr<Texture2D> Texture2D::createUnmeasured(int width, int height, const uint8_t* rgba) {
    RefPtr<Texture2D> t(new Texture2D);
    t->width_ = width;
    t->height_ = height;
    glGenTextures(1, &t->name_);
    glBindTexture(GL_TEXTURE_2D, t->name_);
    // GL's default minifying filter needs mipmaps, and none are made here: without this line the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GpuMemory::textureBytes() += t->bytes();
    return t;
}

void Texture2D::setTrim(Size original, Vec2 offset) {
    trimmed_ = original != Size{float(width_), float(height_)} || offset != Vec2{};
    original_ = original;
    trimOffset_ = offset;
}

void Texture2D::setDrawnBounds(const Rect& bounds) {
    // Unset bounds equal no rectangle, so the first call always raises the serial.
    if (drawnBounds_ == bounds) return;
    drawnBounds_ = bounds;
    ++drawnSerial_;
}

int Texture2D::maxSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

RefPtr<Texture2D> Texture2D::createWithImage(const Image& image) {
    return createFromImage(image, true);
}

RefPtr<Texture2D> Texture2D::createPage(const Image& image) {
    return createFromImage(image, false);
}

RefPtr<Texture2D> Texture2D::createInPage(RefPtr<Texture2D> page, const Rect& inPage, TexelRegions regions) {
    RefPtr<Texture2D> t(new Texture2D);
    t->width_ = int(inPage.size.width);
    t->height_ = int(inPage.size.height);
    t->opaqueRects_ = std::move(regions.opaque);
    t->visibleRects_ = std::move(regions.visible);
    // pageU and pageV map through this rectangle: at x = 64, 32 wide, in a page 256 wide, u = 0.5
    // becomes (64 + 16) / 256 = 0.3125.
    t->inPage_ = inPage;
    t->page_ = std::move(page);
    return t;
}

RefPtr<Texture2D> Texture2D::createFromImage(const Image& image, bool measure) {
    const auto create = measure ? createWithPixels : createUnmeasured;
    if (image.premultiplied()) return create(image.width(), image.height(), image.data().data());
    std::vector<uint8_t> pixels = image.data();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const uint8_t a = pixels[i + 3];
        if (a == 255) continue;
        pixels[i] = premultiplyChannel(pixels[i], a);
        pixels[i + 1] = premultiplyChannel(pixels[i + 1], a);
        pixels[i + 2] = premultiplyChannel(pixels[i + 2], a);
    }
    return create(image.width(), image.height(), pixels.data());
}

RefPtr<Texture2D> Texture2D::placeholder() {
    constexpr int kSize = 32, kCell = 8;
    std::vector<uint8_t> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            uint8_t* p = &pixels[size_t(y * kSize + x) * 4];
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    }
    RefPtr<Texture2D> t = createWithPixels(kSize, kSize, pixels.data());
    t->placeholder_ = true;
    return t;
}

Texture2D::~Texture2D() {
    // An image in a page has no name: the page deletes the GL texture and gives back the bytes.
    if (!name_) return;
    glDeleteTextures(1, &name_);
    GpuMemory::textureBytes() -= bytes();
}

}  // namespace petal
