// Small pieces the level scenes share when they build and run their sprites: the park point, image names
// from patterns, a sprite at a design point, a particle system, a sound effect, the press bounce.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace petal {
class FiniteTimeAction;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace petal

namespace frame {

// Sprites not in use are parked here.
constexpr petal::Vec2 kParkPoint{100000, 100000};

// An image name from a "%d" pattern ("HairSpaUseTool_%d.png").
std::string imageName(const std::string& pattern, int n);

// A sprite of `image` added to `parent` at z `z` with node name `name`, at the design point `at` (times the
// width and height factors) and scaled by the uniform factor. Owned by `parent`.
petal::Sprite* addDesignSprite(petal::Node& parent, const std::string& image, petal::Vec2 at, int z,
                               const std::string& name);

// A particle system from `file` added to `parent` at `position` (parent space), stopped unless `running`.
petal::ParticleSystem* addParticles(petal::Node& parent, const char* file, petal::Vec2 position, int z,
                                    bool running);

void playEffect(const char* file, bool loop = false);

// The press bounce of icons, thumbnails and buttons: (squeeze, rest), (rest, squeeze), (rest, rest) times the
// width and height factors, `step` seconds each.
petal::RefPtr<petal::FiniteTimeAction> squashBounce(float step = 0.2f, float squeeze = 0.9f, float rest = 1);

}  // namespace frame
