// What a texture's pixels tell the renderer about where it can hide or change what lies under it, found
// once when the pixels are given (texels, rows as given; premultiplied or straight RGBA alike).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"

namespace petal {

// Disjoint rectangles whose texels all have full alpha, largest first: each is the largest left once
// those before it are taken out. A shape that is not a rectangle (a hand) needs several to hide much.
// Rectangles too small to be worth an occluder are left out.
std::vector<Rect> opaqueRects(int width, int height, const uint8_t* rgba);

// Disjoint rectangles outside which every texel is clear (alpha 0), split where whole rows or columns
// are clear (five nails come out as five boxes); empty when every texel is clear.
std::vector<Rect> visibleRects(int width, int height, const uint8_t* rgba);

}  // namespace petal
