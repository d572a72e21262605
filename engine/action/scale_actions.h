// Actions that scale their target, uniformly or per axis, to a value or by a factor.
#pragma once

#include "engine/action/action.h"

namespace petal {

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    ScaleTo(float duration, float x, float y, bool relative)
        : ActionInterval(duration), x_(x), y_(y), relative_(relative) {}

private:
    float x_, y_;  // factors when relative, resolved at the start
    bool relative_;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);

private:
    ScaleBy(float duration, float x, float y) : ScaleTo(duration, x, y, true) {}
};

}  // namespace petal
