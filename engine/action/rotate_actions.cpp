#include "engine/action/rotate_actions.h"

#include <cmath>

#include "engine/scene/node.h"

namespace petal {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees, false));
}

RefPtr<RotateBy> RotateBy::create(float duration, float deltaDegrees) {
    return RefPtr<RotateBy>(new RotateBy(duration, deltaDegrees));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    end_ = relative_ ? start_ + degrees_ : degrees_;
}

void RotateTo::update(float progress) {
    target_->setRotation(progress == 1 ? end_ : start_ + (end_ - start_) * progress);
}

RefPtr<TurnAroundY> TurnAroundY::create(float duration, float fromDegrees, float deltaDegrees) {
    return RefPtr<TurnAroundY>(new TurnAroundY(duration, fromDegrees, deltaDegrees));
}

void TurnAroundY::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    faceOnScaleX_ = target->getScaleX();
}

void TurnAroundY::update(float progress) {
    // Reduced first so that whole turns give a cosine of exactly 1.
    const double degrees =
        std::fmod(static_cast<double>(from_) + static_cast<double>(delta_) * progress, 360.0);
    const double cosine = std::cos(degrees * 3.14159265358979323846 / 180);
    target_->setScaleX(static_cast<float>(faceOnScaleX_ * cosine));
}

}  // namespace petal
