/*
 * Moves a node by computing its position afresh from the start, the end and the progress, so frame
 * steps add up no error.
 */
#include "engine/action/move_actions.h"

#include <cmath>

#include "engine/scene/node.h"

namespace petal {

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return RefPtr<MoveTo>(new MoveTo(duration, position, false));
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start, not at creation, so a move picks up wherever the target is by then. end_
    // stays unchanged, so a relative move started again adds its offset to the new position.
    start_ = target->getPosition();
    resolvedEnd_ = relative_ ? start_ + end_ : end_;
}

void MoveTo::update(float progress) {
    // The end is set directly because the lerp can miss it by a rounding error.
    target_->setPosition(progress == 1 ? resolvedEnd_ : start_.lerp(resolvedEnd_, progress));
}

RefPtr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return RefPtr<JumpTo>(new JumpTo(duration, position, height, jumps, false));
}

RefPtr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return RefPtr<JumpBy>(new JumpBy(duration, delta, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    resolvedEnd_ = relative_ ? start_ + end_ : end_;
}

void JumpTo::update(float progress) {
    if (progress == 1) {
        target_->setPosition(resolvedEnd_);
        return;
    }
    // Each jump is a parabola over its share of the time, peaking at `height` above the straight line.
    const float phase = std::fmod(progress * jumps_, 1.0f);
    // With 2 jumps, progress 0.25 gives phase 0.5 and a lift of exactly height_; progress 0.5
    // gives phase 0, back on the line.
    const float lift = height_ * 4 * phase * (1 - phase);
    const Vec2 onLine = start_.lerp(resolvedEnd_, progress);
    target_->setPosition(onLine.x, onLine.y + lift);
}

}  // namespace petal
