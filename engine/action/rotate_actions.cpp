/*
 * Turns a node in the plane by interpolating its rotation, or about its vertical axis by driving
 * only its x scale. Both capture the node's state in startWithTarget, and update computes from
 * that state.
 */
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
    // Angles are not wrapped to the shorter way: from 350 to 10 the target turns back through 340
    // degrees.
    end_ = relative_ ? start_ + degrees_ : degrees_;
}

void RotateTo::update(float progress) {
    target_->setRotation(progress == 1 ? end_ : start_ + (end_ - start_) * progress);
}

RefPtr<TurnAroundY> TurnAroundY::create(float duration, float fromDegrees, float deltaDegrees) {
    return RefPtr<TurnAroundY>(new TurnAroundY(duration, fromDegrees, deltaDegrees));
}

namespace {

// Reduced first so that whole and half turns give a cosine of exactly 1 or -1.
double cosineOfDegrees(double degrees) {
    return std::cos(std::fmod(degrees, 360.0) * 3.14159265358979323846 / 180);
}

}  // namespace

void TurnAroundY::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const double cosine = cosineOfDegrees(from_);
    faceOnScaleX_ = target->getScaleX();
    // Undoes the start angle: a target at x scale -1 with from_ 180 has a face-on scale of 1.
    // Within about 0.57 degrees of edge-on the cosine is too small to divide by, so the scale is
    // kept.
    if (std::abs(cosine) > 0.01) faceOnScaleX_ = static_cast<float>(faceOnScaleX_ / cosine);
}

void TurnAroundY::update(float progress) {
    const double cosine =
        cosineOfDegrees(static_cast<double>(from_) + static_cast<double>(delta_) * progress);
    target_->setScaleX(static_cast<float>(faceOnScaleX_ * cosine));
}

}  // namespace petal
