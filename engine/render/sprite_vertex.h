// The vertex layout of everything the renderer batches: a world-space position, a premultiplied
// RGBA8 colour and a texture coordinate (20 bytes). The standard program's attributes are fed from it:
//   a_position (location 0, vec2 — declare it vec2 or vec4), a_color (1, vec4, bytes normalised to 0..1),
//   a_texCoord (2, vec2).
#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace petal {

struct SpriteVertex {
    Vec2 position;
    Color4B color;
    float u = 0, v = 0;
};
static_assert(sizeof(SpriteVertex) == 20, "the attribute offsets assume a packed 20-byte vertex");

// Corners in the order bottom-left, bottom-right, top-left, top-right (two triangles 0-1-2, 2-1-3).
struct SpriteQuad {
    SpriteVertex bl, br, tl, tr;
};

}  // namespace petal
