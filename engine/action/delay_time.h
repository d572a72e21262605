// Waits: an interval action that changes nothing (sequences use it for pauses, scenes as an input lock).
#pragma once

#include "engine/action/action.h"

namespace petal {

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration) { return RefPtr<DelayTime>(new DelayTime(duration)); }
    void update(float) override {}

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace petal
