// Actions that move their target: straight (to a point or by an offset) and in jumps.
// Each sets the position outright at every step, so it overrides other position changes while it runs.
#pragma once

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace petal {

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    MoveTo(float duration, Vec2 end, bool relative)
        : ActionInterval(duration), end_(end), relative_(relative) {}

private:
    Vec2 end_;  // an offset when relative, resolved at the start
    bool relative_;
    Vec2 start_, resolvedEnd_;
};

class MoveBy : public MoveTo {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);

private:
    MoveBy(float duration, Vec2 delta) : MoveTo(duration, delta, true) {}
};

// `jumps` arcs of the given height on the way; the last lands on the end point.
class JumpTo : public ActionInterval {
public:
    static RefPtr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    JumpTo(float duration, Vec2 end, float height, int jumps, bool relative)
        : ActionInterval(duration),
          end_(end),
          height_(height),
          jumps_(jumps > 0 ? jumps : 1),
          relative_(relative) {}

private:
    Vec2 end_;
    float height_;
    int jumps_;
    bool relative_;
    Vec2 start_, resolvedEnd_;
};

class JumpBy : public JumpTo {
public:
    static RefPtr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);

private:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : JumpTo(duration, delta, height, jumps, true) {}
};

}  // namespace petal
