/*
 * Reshapes the progress of a wrapped interval action and leaves the target to that action.
 * ActionEase forwards start, update and stop to the inner action, bending the progress through the
 * subclass's ease() on the way. Each curve depends only on the progress and, for the elastic ones,
 * the period.
 */
#include "engine/action/ease_actions.h"

#include <cassert>
#include <cmath>

namespace petal {

namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;
constexpr double kBackOvershoot = 1.70158;

}  // namespace

// The inner action must not be null, as its duration is read here; the base is initialised before
// inner_, so that read precedes the move.
ActionEase::ActionEase(RefPtr<ActionInterval> inner)
    : ActionInterval(inner->getDuration()), inner_(std::move(inner)) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float progress) {
    // The ends bypass the curve, which may only come close: with period 0.3, EaseElasticOut's
    // formula gives about 1.0005 at 1.
    inner_->update(progress == 0 || progress == 1 ? progress : static_cast<float>(ease(progress)));
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

RefPtr<EaseBackIn> EaseBackIn::create(RefPtr<ActionInterval> inner) {
    assert(inner);
    return RefPtr<EaseBackIn>(new EaseBackIn(std::move(inner)));
}

double EaseBackIn::ease(double t) const {
    // Negative until t is about 0.63; at 0.5 it gives about -0.088.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

RefPtr<EaseBackOut> EaseBackOut::create(RefPtr<ActionInterval> inner) {
    assert(inner);
    return RefPtr<EaseBackOut>(new EaseBackOut(std::move(inner)));
}

double EaseBackOut::ease(double t) const {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

RefPtr<EaseElasticIn> EaseElasticIn::create(RefPtr<ActionInterval> inner, float period) {
    assert(inner);
    return RefPtr<EaseElasticIn>(new EaseElasticIn(std::move(inner), period));
}

double EaseElasticIn::ease(double t) const {
    // A quarter-period shift makes the sine -1 at the end, so the curve arrives at 1.
    const double s = period_ / 4.0;
    t -= 1;
    return -std::pow(2.0, 10 * t) * std::sin((t - s) * kTwoPi / period_);
}

RefPtr<EaseElasticOut> EaseElasticOut::create(RefPtr<ActionInterval> inner, float period) {
    assert(inner);
    return RefPtr<EaseElasticOut>(new EaseElasticOut(std::move(inner), period));
}

double EaseElasticOut::ease(double t) const {
    const double s = period_ / 4.0;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * kTwoPi / period_) + 1;
}

RefPtr<EaseElasticInOut> EaseElasticInOut::create(RefPtr<ActionInterval> inner, float period) {
    assert(inner);
    return RefPtr<EaseElasticInOut>(new EaseElasticInOut(std::move(inner), period));
}

double EaseElasticInOut::ease(double t) const {
    const double s = period_ / 4.0;
    // Maps 0..1 to -1..1; the halves meet at t = 0, where wave is -1 and both formulas give 0.5.
    t = t * 2 - 1;
    const double wave = std::sin((t - s) * kTwoPi / period_);
    if (t < 0) return -0.5 * std::pow(2.0, 10 * t) * wave;
    return std::pow(2.0, -10 * t) * wave * 0.5 + 1;
}

}  // namespace petal
