// Progress and cooldowns kept in the sprites themselves: opacity as the amount of dirt left, tag 10 as
// finished, opacity 254 or 150 as a cooldown that a fade back to 255 re-arms.
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"

namespace petal {
class Node;
}

namespace graphics {

constexpr int kFinishedTag = 10;

// While `probeBox` meets the target's box and the target is not finished: below `floor` its opacity
// becomes 0 and it is tagged finished, otherwise it loses `step`. Returns true when the target was worked.
bool fadeOnContact(const petal::Rect& probeBox, petal::Node& target, int step, int floor);

// The lowered opacity of a cooldown: one step below full on a node that shows (it looks the same), lower on
// the hidden probe.
constexpr uint8_t kShownCooldownOpacity = 254;
constexpr uint8_t kProbeCooldownOpacity = 150;
// The probe's work sound plays at most this often, in seconds.
constexpr float kProbeSoundGap = 0.5f;

// Opacity 255: ready to fire.
bool isArmed(const petal::Node& node);
// Fires now: opacity `lowered` at once, then after `delay` an instant fade back to 255.
void startCooldown(petal::Node& node, uint8_t lowered, float delay);
// The same, but the lowering itself is an instant action, so it takes effect at the next action step
// (several hits within one move event all still see the node armed).
void startDeferredCooldown(petal::Node& node, uint8_t lowered, float delay);

}  // namespace graphics
