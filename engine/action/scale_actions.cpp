/*
 * Scales a node by interpolating each axis separately between the scale found at the start and an
 * end resolved at that moment.
 */
#include "engine/action/scale_actions.h"

#include "engine/scene/node.h"

namespace petal {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY, false));
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, factorX, factorY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // Factors multiply the scale at the start: a factor of 2 takes 1.5 to 3, and a second run
    // takes 3 to 6. A start scale of 0 stays 0.
    endX_ = relative_ ? startX_ * x_ : x_;
    endY_ = relative_ ? startY_ * y_ : y_;
}

void ScaleTo::update(float progress) {
    // Sets the exact end, free of the interpolation's rounding.
    if (progress == 1) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * progress, startY_ + (endY_ - startY_) * progress);
}

}  // namespace petal
