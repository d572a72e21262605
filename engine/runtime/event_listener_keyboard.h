// A key listener. The host delivers the back key (Escape or Backspace on the desktop) as KeyCode::Back.
#pragma once

#include <functional>

#include "engine/runtime/event_listener.h"

namespace petal {

class Event;

enum class KeyCode { Unknown, Back, Menu, Enter, Space };

class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create() {
        return RefPtr<EventListenerKeyboard>(new EventListenerKeyboard);
    }

    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace petal
