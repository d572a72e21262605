// Actions made of actions: one after another, all at once, a number of times, and without end.
#pragma once

#include <vector>

#include "engine/action/action.h"

namespace petal {

using FiniteTimeActions = std::vector<RefPtr<FiniteTimeAction>>;

// Runs its actions one after the other. Time left over when one ends goes to the next, and instant actions
// at a boundary run in the update that reaches it (a call after a 1 s move runs in the move's last frame).
class Sequence : public ActionInterval {
public:
    template <typename... Actions>
    static RefPtr<Sequence> create(RefPtr<Actions>... actions) {
        return create(FiniteTimeActions{RefPtr<FiniteTimeAction>(std::move(actions))...});
    }
    static RefPtr<Sequence> create(FiniteTimeActions actions);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    explicit Sequence(FiniteTimeActions actions);

    FiniteTimeActions actions_;
    std::vector<double> starts_;  // start time of each action within the sequence
    size_t current_ = 0;          // the first action that has not ended
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest. Actions as long as the spawn follow its
// progress exactly (easing overshoot included); shorter ones end on their own time.
class Spawn : public ActionInterval {
public:
    template <typename... Actions>
    static RefPtr<Spawn> create(RefPtr<Actions>... actions) {
        return create(FiniteTimeActions{RefPtr<FiniteTimeAction>(std::move(actions))...});
    }
    static RefPtr<Spawn> create(FiniteTimeActions actions);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    explicit Spawn(FiniteTimeActions actions);

    FiniteTimeActions actions_;
    std::vector<bool> ended_;
};

// Runs its action `times` times back to back.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Repeat(RefPtr<FiniteTimeAction> action, unsigned times);

    RefPtr<FiniteTimeAction> action_;
    unsigned times_;
    unsigned cycle_ = 0;
};

// Runs its action again and again, carrying the time left over from one round into the next. Never done;
// it ends when stopped. An action of no duration runs once a frame.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    explicit RepeatForever(RefPtr<FiniteTimeAction> action) : action_(std::move(action)) {}

    RefPtr<FiniteTimeAction> action_;
    double elapsed_ = 0;  // within the current round
};

}  // namespace petal
