/*
 * Fades, tints and blinks a node by writing its opacity, colour or visibility at each update. Each
 * action reads the start value when it starts, not when it is created, so one action object can be
 * run again from a different state.
 */
#include "engine/action/appearance_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace petal {

namespace {

uint8_t channel(uint8_t from, uint8_t to, float progress) {
    // Returns the exact goal, also for easing that overshoots 1. Below that the value is cut, so 0
    // to 255 at 0.5 gives 127, and a negative progress is held within 0 to 255.
    if (progress >= 1) return to;
    const float value = from + (static_cast<float>(to) - from) * progress;
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    target_->setOpacity(channel(start_, end_, progress));
}

RefPtr<TintTo> TintTo::create(float duration, Color3B color) {
    return RefPtr<TintTo>(new TintTo(duration, color));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float progress) {
    target_->setColor({channel(start_.r, end_.r, progress), channel(start_.g, end_.g, progress),
                       channel(start_.b, end_.b, progress)});
}

RefPtr<Blink> Blink::create(float duration, int times) {
    return RefPtr<Blink>(new Blink(duration, times));
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float progress) {
    const float slice = 1.0f / times_;
    // With 2 blinks a slice is 0.5: progress 0.6 is 0.1 into the second one and hidden, 0.8 is 0.3
    // into it and visible.
    const float within = std::fmod(std::max(progress, 0.0f), slice);
    target_->setVisible(within > slice / 2);
}

void Blink::stop() {
    // Needed because progress 1 can fall on the start of a slice, which hides the target.
    if (target_) target_->setVisible(wasVisible_);
    ActionInterval::stop();
}

}  // namespace petal
