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
// (edge-on at 90 degrees, mirrored at 180). The x scale the target has when the turn starts is its
// face-on scale; a turn that ends on a multiple of 360 degrees leaves it there.
class TurnAroundY : public ActionInterval {
public:
    static RefPtr<TurnAroundY> create(float duration, float fromDegrees, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    TurnAroundY(float duration, float from, float delta)
        : ActionInterval(duration), from_(from), delta_(delta) {}

    float from_, delta_;
    float faceOnScaleX_ = 1;
};

}  // namespace petal
