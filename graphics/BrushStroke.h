// Painting and erasing along the finger's path: a stroke segment is stamped with the brush one unit apart
// into a render target; moves of 2 units or less draw nothing.
#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/blend_func.h"

namespace petal {
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace petal

namespace graphics {

// A segment shorter than this (or equal) is not stamped.
constexpr float kStampSkip = 2;

// Erases in proportion to the stamp's alpha, in the shape and softness of the brush.
constexpr petal::BlendFunc kEraseByBrush{0, 0x303};  // (zero, one minus source alpha)

// What every stamp copies: the texture, colour and scale of a template sprite, and the scene's blend.
struct Brush {
    petal::RefPtr<petal::Texture2D> texture;
    petal::Color3B color;
    float scale = 1;
    petal::BlendFunc blend = petal::BlendFunc::alphaPremultiplied();

    static Brush from(const petal::Sprite& stamp, petal::BlendFunc blend);
};

// The brush template "DOT.png": scale 0.6 x uniform factor, parked at design (100, 100000). The caller
// adds it to the scene layer (z -500).
petal::RefPtr<petal::Sprite> makeBrushStamp(float scale = 0.6f);

// Draws floor(d) stamps from `from` towards `to` (d = their distance) plus `offset` into `target`, between
// its begin and end, when d > kStampSkip; the first lies on `from`, none on `to`. Does not render.
// Returns the number of stamps.
int stampSegment(petal::RenderTexture& target, const Brush& brush, petal::Vec2 from, petal::Vec2 to,
                 petal::Vec2 offset);

// One move of a painting tool: unsqueeze, stampSegment from `prevStampPoint` to `current`, render now when
// anything was stamped, re-squeeze, and `prevStampPoint` := `current` (also when nothing was drawn).
int stampStroke(petal::RenderTexture& target, const Brush& brush, petal::Vec2& prevStampPoint,
                petal::Vec2 current, petal::Vec2 offset);

}  // namespace graphics
