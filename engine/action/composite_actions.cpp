/*
 * Combines actions into one by turning the composite's progress back into seconds and handing each
 * child its own share. Sequence and Repeat walk forward through children or rounds and start the
 * next when one ends; Spawn starts all children together. RepeatForever has no duration, so it
 * counts its own time in step(). A child gets startWithTarget, then updates, and stop() once it
 * ends or the composite is stopped. The progress marks current_, ended_ and cycle_ record which
 * children still need that stop.
 */
#include "engine/action/composite_actions.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace petal {

namespace {

float totalDuration(const FiniteTimeActions& actions) {
    double sum = 0;
    for (const auto& action : actions)
        sum += action->getDuration();
    return static_cast<float>(sum);
}

float longestDuration(const FiniteTimeActions& actions) {
    float longest = 0;
    for (const auto& action : actions)
        longest = std::max(longest, action->getDuration());
    return longest;
}

// Seconds into a composite of `duration` at `progress`; overshoot from easing is clamped to the ends.
double elapsedAt(float progress, float duration) {
    // The end returns the duration itself, with no rounding from a multiplication, so the last
    // child is sure to be seen as finished.
    if (progress >= 1) return duration;
    return std::max(progress, 0.0f) * static_cast<double>(duration);
}

[[maybe_unused]] bool allPresent(const FiniteTimeActions& actions) {
    return std::all_of(actions.begin(), actions.end(), [](const auto& a) { return a != nullptr; });
}

}  // namespace

// --- Sequence
// -----------------------------------------------------------------------------------------------

RefPtr<Sequence> Sequence::create(FiniteTimeActions actions) {
    return RefPtr<Sequence>(new Sequence(std::move(actions)));
}

// The total is taken before the list is moved, as the base comes first. Children of 1, 0 and 2
// seconds start at 0, 1 and 1, and the sequence lasts 3.
Sequence::Sequence(FiniteTimeActions actions)
    : ActionInterval(totalDuration(actions)), actions_(std::move(actions)) {
    assert(allPresent(actions_));
    double start = 0;
    for (const auto& action : actions_) {
        starts_.push_back(start);
        start += action->getDuration();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float progress) {
    const double elapsed = elapsedAt(progress, duration_);
    // One update can end several children. With 1 s and 2 s children, progress 0.5 is 1.5 s: the
    // first gets update(1) and stop(), the second starts and gets 0.25. A child of zero length
    // ends in the same pass.
    while (current_ < actions_.size()) {
        // Held: an action's update may drop the whole sequence from the action manager.
        const RefPtr<FiniteTimeAction> action = actions_[current_];
        // Started when its turn comes, so its start values include what the children before it
        // did.
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double local = elapsed - starts_[current_];
        const double duration = action->getDuration();
        // A progress that moves backwards does not reopen finished children; the current one is
        // held at its start, which is why local is kept at 0 or more.
        if (local < duration - kTimeEpsilon) {
            action->update(static_cast<float>(std::max(local, 0.0) / duration));
            return;
        }
        action->update(1);
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    // Applies when the sequence is stopped midway; after a full run current_ is past the end and
    // each child has had its stop.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// --- Spawn
// --------------------------------------------------------------------------------------------------

RefPtr<Spawn> Spawn::create(FiniteTimeActions actions) {
    return RefPtr<Spawn>(new Spawn(std::move(actions)));
}

// ended_ takes its size from the member actions_, since the parameter is empty after the move.
// This needs actions_ to be declared before ended_.
Spawn::Spawn(FiniteTimeActions actions)
    : ActionInterval(longestDuration(actions)), actions_(std::move(actions)), ended_(actions_.size(), false) {
    assert(allPresent(actions_));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(ended_.begin(), ended_.end(), false);
    for (const auto& action : actions_)
        action->startWithTarget(target);
}

void Spawn::update(float progress) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (ended_[i]) continue;
        const RefPtr<FiniteTimeAction> action = actions_[i];
        const float duration = action->getDuration();
        // A child of full length gets the progress unchanged, so easing overshoot reaches it,
        // while shorter children see clamped time. The test for above 0 sends instant children
        // down to the branch that runs them once, even in a spawn of zero length.
        if (duration >= duration_ - kTimeEpsilon && duration > 0) {
            // As long as the spawn: ends with it, in stop().
            action->update(progress);
            continue;
        }
        const double local = elapsedAt(progress, duration_);
        if (local < duration - kTimeEpsilon) {
            // In a 2 s spawn a 0.5 s child at progress 0.1 is 0.2 s in, so it gets 0.4.
            action->update(static_cast<float>(local / duration));
            continue;
        }
        action->update(1);
        action->stop();
        ended_[i] = true;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!ended_[i]) actions_[i]->stop();
        // Marks the child as stopped, so a second stop() does not reach it again.
        ended_[i] = true;
    }
    ActionInterval::stop();
}

// --- Repeat
// -------------------------------------------------------------------------------------------------

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    assert(action);
    return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

// The duration is read before the action is moved into its member. Zero times gives zero length,
// and the action is never started.
Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)),
      action_(std::move(action)),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    cycle_ = 0;
    if (times_ > 0) action_->startWithTarget(target);
}

void Repeat::update(float progress) {
    const double elapsed = elapsedAt(progress, duration_);
    const double round = action_->getDuration();
    while (cycle_ < times_) {
        // Measured from the start of the whole repeat, so rounding does not add up over the
        // rounds. For 3 rounds of 1 s, progress 0.5 ends the first round and puts the second at
        // 0.5. An instant action runs all its rounds in one update.
        const double local = elapsed - cycle_ * round;
        if (local < round - kTimeEpsilon) {
            action_->update(static_cast<float>(std::max(local, 0.0) / round));
            return;
        }
        action_->update(1);
        action_->stop();
        // No restart after the last round, so cycle_ below times_ means that the action is
        // started, and stop() relies on this.
        if (++cycle_ < times_) action_->startWithTarget(target_);
    }
}

void Repeat::stop() {
    if (cycle_ < times_) action_->stop();
    cycle_ = times_;
    ActionInterval::stop();
}

// --- RepeatForever
// ------------------------------------------------------------------------------------------

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> action) {
    assert(action);
    return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    action_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    const double round = action_->getDuration();
    // An action of zero length runs once per step; the loop below would never end for it, and the
    // last line would divide by zero.
    if (round <= 0) {
        action_->update(1);
        action_->stop();
        action_->startWithTarget(target_);
        return;
    }
    elapsed_ += dt;
    // With a 1 s round, 0.9 s elapsed and a step of 0.3 s, the round ends and the next one starts
    // at 0.2. A long step can end several rounds.
    while (elapsed_ >= round - kTimeEpsilon) {
        action_->update(1);
        action_->stop();
        // A round may end a hair early within the tolerance, and the difference would then be
        // slightly negative.
        elapsed_ = std::max(elapsed_ - round, 0.0);
        action_->startWithTarget(target_);
    }
    action_->update(static_cast<float>(elapsed_ / round));
}

void RepeatForever::stop() {
    action_->stop();
    Action::stop();
}

}  // namespace petal
