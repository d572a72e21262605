/*
 * Wraps the engine calls that levels repeat. The builders return raw pointers, which stay valid
 * only while the parent keeps the child.
 */
#include "scenes/frame/LevelParts.h"

#include <cstdio>

#include "engine/action/actions.h"
#include "engine/platform/audio_engine.h"
#include "engine/runtime/engine.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "state/DesignSpace.h"

using namespace petal;

namespace frame {

std::string imageName(const std::string& pattern, int n) {
    char name[256];
    // The result is cut to 255 characters. The pattern may hold no conversion but a single one for
    // an int, as n is the only argument.
    std::snprintf(name, sizeof name, pattern.c_str(), n);
    return name;
}

Sprite* addDesignSprite(Node& parent, const std::string& image, Vec2 at, int z, const std::string& name) {
    RefPtr<Sprite> sprite = Sprite::create(image);
    sprite->setPosition(design::point(at));
    sprite->setScale(design::scale(1));
    sprite->setName(name);
    parent.addChild(sprite, z);
    return sprite.get();
}

ParticleSystem* addParticles(Node& parent, const char* file, Vec2 position, int z, bool running) {
    RefPtr<ParticleSystem> particles = ParticleSystem::create(file);
    particles->setPosition(position);
    if (!running) particles->stopSystem();
    parent.addChild(particles, z);
    return particles.get();
}

void playEffect(const char* file, bool loop) {
    engine().audio().playEffect(file, loop);
}

RefPtr<FiniteTimeAction> squashBounce(float step, float squeeze, float rest) {
    const float w = design::widthFactor(), h = design::heightFactor();
    // ScaleTo targets are absolute, so the node ends at rest times the factors whatever its scale
    // was before; a node normally shown at another scale needs its own squeeze and rest.
    return Sequence::create({ScaleTo::create(step, squeeze * w, rest * h),
                             ScaleTo::create(step, rest * w, squeeze * h),
                             ScaleTo::create(step, rest * w, rest * h)});
}

}  // namespace frame
