/*
 * Turns repeated contact reports into single starts of a particle system, and remembers that it is
 * playing only in the carrier's tag.
 */
#include "scenes/frame/ContactSparkle.h"

#include "engine/scene/particle_system.h"
#include "scenes/frame/LevelParts.h"

namespace frame {

void sparkleInContact(petal::ParticleSystem& sparkle, petal::Node& carrier, SparkleLatch latch) {
    if (carrier.getTag() == latch.running) return;
    carrier.setTag(latch.running);
    sparkle.resetSystem();
}

void sparkleOutOfContact(petal::ParticleSystem& sparkle, petal::Node& carrier, SparkleLatch latch) {
    // Resetting the tag is what lets the next contact restart the system, since sparkleInContact
    // returns early on the running tag.
    carrier.setTag(latch.idle);
    sparkle.stopSystem();
}

void brushSparkleAt(petal::ParticleSystem& sparkle, petal::Vec2 at) {
    sparkle.setPosition(at);
    sparkleInContact(sparkle, sparkle, kBrushSparkleLatch);
}

void parkBrushSparkle(petal::ParticleSystem& sparkle) {
    sparkle.setPosition(kParkPoint);
    sparkleOutOfContact(sparkle, sparkle, kBrushSparkleLatch);
}

}  // namespace frame
