// Actions that turn their target: in the plane (degrees, clockwise positive) and about its vertical axis.
#pragma once

#include "engine/action/action.h"

namespace petal {

// Turns from the current rotation to the given angle, the whole way: 720 from 0 is two full turns.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    RotateTo(float duration, float degrees, bool relative)
        : ActionInterval(duration), degrees_(degrees), relative_(relative) {}

private:
    float degrees_;
    bool relative_;
    float start_ = 0, end_ = 0;
};

class RotateBy : public RotateTo {
public:
    static RefPtr<RotateBy> create(float duration, float deltaDegrees);

private:
    RotateBy(float duration, float delta) : RotateTo(duration, delta, true) {}
};

// A turn about the vertical axis, seen without perspective: the x scale follows the cosine of the angle
// (edge-on at 90 degrees, mirrored at 180). The face-on scale is taken from the x scale at the start and
// the start angle (a turn starting at 180 finds the target mirrored); a turn that starts edge-on takes
// its start scale as the face-on scale.
class TurnAroundY : public ActionInterval {
public:
    static RefPtr<TurnAroundY> create(float duration, float fromDegrees, float deltaDegrees);
    // The same turn backwards: from the end angle back to the start.
    RefPtr<TurnAroundY> reverse() const { return create(duration_, from_ + delta_, -delta_); }
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    TurnAroundY(float duration, float from, float delta)
        : ActionInterval(duration), from_(from), delta_(delta) {}

    float from_, delta_;
    float faceOnScaleX_ = 1;
};

}  // namespace petal
