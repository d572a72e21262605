// A sparkle that plays while a tool touches what it works on: it starts once when the contact begins (not
// again on every move) and stops when the contact ends. The latch is the tag of a carrier node (the
// sparkle itself, or the tool's in-hand image), so each level keeps the tag values it always had.
#pragma once

#include "engine/base/geometry.h"
#include "graphics/Progress.h"

namespace petal {
class Node;
class ParticleSystem;
}  // namespace petal

namespace frame {

// The carrier's tag is `running` while the sparkle plays; stopping it sets `idle`.
struct SparkleLatch {
    int idle;
    int running;
};
// The brush tip's sparkle is its own carrier.
constexpr SparkleLatch kBrushSparkleLatch{graphics::kFinishedTag, 0};

// Restarts the sparkle unless the carrier says it is playing.
void sparkleInContact(petal::ParticleSystem& sparkle, petal::Node& carrier, SparkleLatch latch);
void sparkleOutOfContact(petal::ParticleSystem& sparkle, petal::Node& carrier, SparkleLatch latch);

// The brush tip's sparkle: at `at` (its parent's space) while the brush touches, and parked once it does
// not.
void brushSparkleAt(petal::ParticleSystem& sparkle, petal::Vec2 at);
void parkBrushSparkle(petal::ParticleSystem& sparkle);

}  // namespace frame
