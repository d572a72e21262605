// Small drawn textures for the graphics tests: rings, discs and single pixels, upright as image files are.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/sprite.h"

namespace testimages {

// opaque(x, y) with y counted from the top row, as in an image file.
inline petal::RefPtr<petal::Texture2D> texture(int width, int height,
                                               const std::function<bool(int, int)>& opaque,
                                               petal::Color4B color = {255, 255, 255, 255}) {
    std::vector<uint8_t> rgba(size_t(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!opaque(x, y)) continue;
            uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = color.a;
        }
    }
    petal::Image image;
    image.initWithPixels(width, height, std::move(rgba), false);
    return petal::Texture2D::createWithImage(image);
}

// A ring of the given outer and inner radius, centred in a size x size texture.
inline petal::RefPtr<petal::Sprite> ring(int size, float outer, float inner) {
    const float c = size / 2.0f;
    return petal::Sprite::createWithTexture(texture(size, size, [=](int x, int y) {
        const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
        return d <= outer && d >= inner;
    }));
}

// A size x size sprite with one opaque pixel at (x, y), y from the top.
inline petal::RefPtr<petal::Sprite> pixel(int size, int px, int py) {
    return petal::Sprite::createWithTexture(
        texture(size, size, [=](int x, int y) { return x == px && y == py; }));
}

inline petal::RefPtr<petal::Sprite> solid(int width, int height,
                                          petal::Color4B color = {255, 255, 255, 255}) {
    return petal::Sprite::createWithTexture(texture(
        width, height, [](int, int) { return true; }, color));
}

}  // namespace testimages
