/*
 * Turns frame time into progress: instant actions get a single update(1), interval actions get
 * their elapsed share.
 */
#include "engine/action/action.h"

namespace petal {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1);
    done_ = true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // A zero duration is done at once, so it takes the 1 and never divides by zero.
    update(isDone() ? 1.0f : static_cast<float>(elapsed_ / duration_));
}

}  // namespace petal
