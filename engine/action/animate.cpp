/*
 * Maps progress to an index in the list of image files and changes the sprite's texture when that
 * index changes. The textures loaded at construction are just held, while the sprite is given the
 * file name.
 */
#include "engine/action/animate.h"

#include <algorithm>

#include "engine/render/texture_cache.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"

namespace petal {

RefPtr<Animate> Animate::create(std::vector<std::string> frameFiles, float delayPerFrame) {
    return RefPtr<Animate>(new Animate(std::move(frameFiles), delayPerFrame));
}

// The base class is initialised first, so the size is read before the list is moved into frames_.
Animate::Animate(std::vector<std::string> frames, float delay)
    : ActionInterval(float(frames.size()) * delay), frames_(std::move(frames)), delay_(delay) {
    loaded_.reserve(frames_.size());
    for (const std::string& file : frames_)
        loaded_.push_back(engine().textures().addImage(file));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update of every run sets a texture.
    shown_ = -1;
}

void Animate::update(float progress) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite || frames_.empty()) return;
    // With 4 frames, progress 0.5 gives 2, the third frame; progress 1 gives 4 and is clamped to
    // 3.
    const int count = int(frames_.size());
    // A frame boundary that float rounding puts a hair early still counts as reached.
    const int frame = std::clamp(int(progress * float(count) + 1e-4f), 0, count - 1);
    if (frame == shown_) return;
    shown_ = frame;
    sprite->setTexture(frames_[size_t(frame)]);
}

}  // namespace petal
