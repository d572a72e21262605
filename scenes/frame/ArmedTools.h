// Armed tools: a tool that can be picked up only after a choice was made. The node that carries the mark
// (the tool's insert, or its icon when it has none) has tag 10 and hops on its home place forever.
#pragma once

#include "engine/base/geometry.h"

namespace petal {
class Node;
}

namespace frame {

constexpr int kArmedTag = 10;

bool isArmed(const petal::Node& carrier);
// Stops the carrier, tag 10, back at `home`, then forever: jump to `home` over 0.5 s (height 10, 2 jumps),
// 0.5 s pause.
void arm(petal::Node& carrier, petal::Vec2 home);
// Stops the carrier, tag 0, back at `home`.
void disarm(petal::Node& carrier, petal::Vec2 home);

}  // namespace frame
