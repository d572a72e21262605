// Base classes of the actions: timed changes of a node that the action manager steps every frame.
//
// Timing model. An action is added by Node::runAction and takes its first step in the next update of the
// action manager; startWithTarget() runs at that first step, so start values are read then, not at
// runAction. The first step already counts its dt: after n updates of dt an interval action has seen
// n·dt seconds, so 60 updates of 1/60 s end a 1 s action, in the 60th update, and an instant action
// takes effect in the first update. Elapsed time is summed in double precision and an action counts as
// finished within kTimeEpsilon of its duration, so float rounding of dt can neither add nor drop a frame.
// Composites (sequence, spawn, repeat, easing) drive their children through update(progress) with
// progress = child elapsed / child duration; the time left over when a child ends goes to the next one.
#pragma once

#include "engine/base/ref.h"
#include "engine/base/timing.h"

namespace petal {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Called at the first step (and by composites each time they start the action); records the target
    // and the start values. Overrides call the base first.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called when the action finished; the action can be run again afterwards.
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    // Not owned; set while the action runs.
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;

private:
    friend class ActionManager;
    int tag_ = kInvalidTag;
    bool scheduled_ = false;        // owned by the action manager
    bool started_ = false;          // startWithTarget ran since it was added
    unsigned long firstFrame_ = 0;  // first update of the manager that steps it
};

// An action with a known duration (0 for instant actions): what sequences, spawns and repeats combine.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Applies the state at `progress` (0 = start, 1 = end). Easing may pass values outside [0, 1].
    virtual void update(float progress) = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {}
    float duration_;
};

// Takes effect in one step. Subclasses implement update(), which does the whole work.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool done_ = false;
};

// Changes its target over a duration. Subclasses implement update(progress).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_ - kTimeEpsilon; }
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0;
};

}  // namespace petal
