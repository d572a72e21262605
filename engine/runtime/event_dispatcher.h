// Delivers touches and keys from the host to the listeners attached to nodes, in scene-graph order: the
// node drawn last is asked first (the overlay node before the running scene).
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/runtime/event_listener_keyboard.h"
#include "engine/runtime/touch.h"

namespace petal {

class EventListenerTouchOneByOne;
class Node;

// Listeners of nodes outside the running scene and the overlay, of paused nodes and disabled listeners
// are skipped; visibility does not matter. Handlers may add and remove listeners, and remove nodes: a
// listener added during a dispatch first hears the next event, a removed one hears nothing more, and a
// listener's node stays alive until its handler returns.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // The listener is held until it is removed or its node is destroyed. A listener serves one node.
    void addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();

    // Switched off, nothing is delivered (touches in progress are forgotten).
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Host entry points; positions in window pixels with a top-left origin.
    void dispatchTouchBegan(int id, Vec2 windowPixels);
    void dispatchTouchMoved(int id, Vec2 windowPixels);
    void dispatchTouchEnded(int id, Vec2 windowPixels);
    void dispatchTouchCancelled(int id, Vec2 windowPixels);
    void dispatchKeyReleased(KeyCode key);

private:
    enum class Phase { Moved, Ended, Cancelled };

    // The enabled listeners of the given type in the order they are asked.
    std::vector<RefPtr<EventListener>> listenersInOrder(EventListener::Type type);
    void collect(Node* node, EventListener::Type type, std::vector<std::pair<float, EventListener*>>& out);
    void dispatchTouchPhase(int id, Vec2 windowPixels, Phase phase);

    std::unordered_map<const Node*, std::vector<RefPtr<EventListener>>> byNode_;
    std::unordered_map<int, RefPtr<Touch>> touches_;
    bool enabled_ = true;
};

}  // namespace petal
