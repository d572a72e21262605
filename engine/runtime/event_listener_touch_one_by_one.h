// A touch listener that sees each touch on its own: began claims the touch, and only a claimer receives
// that touch's moves and end.
#pragma once

#include <functional>
#include <vector>

#include "engine/runtime/event_listener.h"

namespace petal {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create() {
        return RefPtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne);
    }

    // Returns whether the listener claims the touch. Without it the listener claims nothing.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A swallowing listener that claims a touch keeps it from the listeners after it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    bool swallow_ = false;
    std::vector<int> claimed_;  // ids of the touches this listener claimed
};

}  // namespace petal
