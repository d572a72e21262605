#include "engine/render/texture_2d.h"

#include <GLES2/gl2.h>

#include <vector>

#include "engine/render/gpu_memory.h"
#include "engine/render/image.h"
#include "engine/render/texel_regions.h"

namespace petal {

RefPtr<Texture2D> Texture2D::createWithPixels(int width, int height, const uint8_t* rgba) {
    RefPtr<Texture2D> t(new Texture2D);
    t->width_ = width;
    t->height_ = height;
    if (rgba) {
        t->opaqueRects_ = petal::opaqueRects(width, height, rgba);
        t->visibleRects_ = petal::visibleRects(width, height, rgba);
    }
    glGenTextures(1, &t->name_);
    glBindTexture(GL_TEXTURE_2D, t->name_);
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
    if (image.premultiplied()) return createWithPixels(image.width(), image.height(), image.data().data());
    std::vector<uint8_t> pixels = image.data();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const uint8_t a = pixels[i + 3];
        if (a == 255) continue;
        pixels[i] = premultiplyChannel(pixels[i], a);
        pixels[i + 1] = premultiplyChannel(pixels[i + 1], a);
        pixels[i + 2] = premultiplyChannel(pixels[i + 2], a);
    }
    return createWithPixels(image.width(), image.height(), pixels.data());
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
    if (!name_) return;
    glDeleteTextures(1, &name_);
    GpuMemory::textureBytes() -= bytes();
}

}  // namespace petal
