// Actions that take effect in a single step: show, hide, remove the target, call a function.
#pragma once

#include <functional>

#include "engine/action/action.h"

namespace petal {

class Show : public ActionInstant {
public:
    static RefPtr<Show> create() { return RefPtr<Show>(new Show); }
    void update(float progress) override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create() { return RefPtr<Hide>(new Hide); }
    void update(float progress) override;
};

// Removes the target from its parent with cleanup; the target stays alive until the step returns.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create() { return RefPtr<RemoveSelf>(new RemoveSelf); }
    void update(float progress) override;
};

class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> function);
    void update(float progress) override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    std::function<void()> function_;
};

}  // namespace petal
