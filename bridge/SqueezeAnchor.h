// Where the banner squeeze holds the running scene: its top edge stays put, so the squeezed scene ends
// just above a banner at the bottom of the window instead of leaving a band at the top and half the banner
// over the game.
#pragma once

#include "engine/base/geometry.h"

namespace bridge {

inline constexpr petal::Vec2 kSqueezeAnchor{0.5f, 1.0f};

}  // namespace bridge
