// What the two spa levels' tools share: the shower (where it works, where it stops rising, its spray and
// sound) and the erase cover, a capture of the character laid over a cream layer that a brush rubs away
// so the cream shows where it was applied.
#pragma once

#include <optional>

#include "engine/base/geometry.h"
#include "scenes/frame/ActivitySetup.h"

namespace petal {
class Node;
class RenderTexture;
class Sprite;
}  // namespace petal

namespace frame {

constexpr ToolWork kShowerWork{{0, -400}, {-100, -20}, 1.0f};
// Above finger height 860 the shower stops rising: its image stays at y 460, its probe at y 840.
constexpr ToolCeiling kShowerCeiling{860, 460, 840};
constexpr const char* kShowerSound = "Spa_shower.mp3";  // looped while a shower is in hand

// The spray of a shower's in-hand image, running for good.
void addShowerSpray(petal::Sprite& inHand);

// The cover "coverTarget": a target of `sizeOf`'s content size added to `parent` at z `z` (at `at` when
// given, else at the content's centre). Owned by `parent`; null when the driver refused the target, and the
// level then plays on without the cover.
petal::RenderTexture* addEraseCover(const petal::Node& sizeOf, petal::Node& parent, int z,
                                    std::optional<petal::Vec2> at = std::nullopt);
// Rubs the cover away along the stroke from `from` to `to` (each plus `offset`) with the brush stamp, as
// graphics::stampStroke (which moves `from` on); nothing without a cover.
void eraseCover(petal::RenderTexture* cover, const petal::Sprite& brushStamp, petal::Vec2& from,
                petal::Vec2 to, petal::Vec2 offset);

}  // namespace frame
