/*
 * Routes the host's touches and keys to listeners by walking the live node trees at each event, so
 * the order follows the scene as it stands and no ranking has to be kept up to date. One table
 * maps nodes to their listeners, another maps touch ids to touches in progress. A new touch is
 * offered down the order, and a listener that accepts it notes the id in its own claimed list;
 * later phases reach only such claimants. Handlers may change tables and trees, so a dispatch
 * walks a list of owning references and checks each listener again before calling it.
 */
#include "engine/runtime/event_dispatcher.h"

#include <algorithm>
#include <cassert>

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event.h"
#include "engine/runtime/event_listener_touch_one_by_one.h"
#include "engine/runtime/touch.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace petal {

namespace {

// Asked right before a call because an earlier handler of the same dispatch may have removed,
// disabled or paused the listener. Registration is tested first: removal clears the node that the
// last line dereferences.
bool listening(const EventListener& listener) {
    if (!listener.isRegistered() || !listener.isEnabled()) return false;
    const Node* node = listener.getSceneGraphNode();
    return node->isRunning() && !node->isPaused();
}

void forget(std::vector<int>& ids, int id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node) {
    assert(listener && node);
    assert(!listener->isRegistered() && "a listener serves one node");
    // The node is kept as a plain pointer, here and as the table's key, so its listeners must be
    // taken out through removeEventListenersForTarget before it is gone.
    listener->node_ = node;
    byNode_[node].push_back(std::move(listener));
}

// Listeners are released only after the tables are consistent: a handler's captures may hold the last
// reference to a node whose destruction removes its own listeners.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->node_) return;
    const auto it = byNode_.find(listener->node_);
    if (it == byNode_.end()) return;
    auto& list = it->second;
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& l) { return l.get() == listener; });
    if (found == list.end()) return;
    const RefPtr<EventListener> removed = std::move(*found);
    list.erase(found);
    // Dropping the empty entry lets listenersInOrder return early when no listeners are left. The
    // list reference is dead after this line.
    if (list.empty()) byNode_.erase(it);
    removed->node_ = nullptr;
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    const auto it = byNode_.find(node);
    if (it == byNode_.end()) return;
    const std::vector<RefPtr<EventListener>> removed = std::move(it->second);
    byNode_.erase(it);
    for (const auto& listener : removed)
        listener->node_ = nullptr;
}

void EventDispatcher::removeAllEventListeners() {
    const auto removed = std::move(byNode_);
    // A moved-from map is valid but not certain to be empty, hence the explicit clear.
    byNode_.clear();
    for (const auto& entry : removed) {
        for (const auto& listener : entry.second)
            listener->node_ = nullptr;
    }
    // Touches in progress end silently here; no handler hears of a cancel.
    touches_.clear();
}

void EventDispatcher::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled_) return;
    // Claims are wiped along with the touches, so after switching back on, the moves and end of an
    // older touch are ignored. Handlers get no cancel call for it.
    touches_.clear();
    for (const auto& entry : byNode_) {
        for (const auto& listener : entry.second) {
            // Only this listener type has a claimed list, so the check is also what makes the cast
            // valid.
            if (listener->getType() == EventListener::Type::TouchOneByOne) {
                static_cast<EventListenerTouchOneByOne&>(*listener).claimed_.clear();
            }
        }
    }
}

// --- Order
// --------------------------------------------------------------------------------------------------

// Appends the listeners of the subtree in drawing order, each with its node's global z.
void EventDispatcher::collect(Node* node, EventListener::Type type,
                              std::vector<std::pair<float, EventListener*>>& out) {
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by local z. With children at -1, 0 and 2, the order is
    // -1, the node itself, 0, 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(children[i].get(), type, out);
    const auto it = byNode_.find(node);
    // A paused node loses only its own listeners here; its children are still visited and judged
    // by their own state.
    if (it != byNode_.end() && node->isRunning() && !node->isPaused()) {
        // Reversed here so that, once the whole order is reversed, a node's listeners are asked in the
        // order they were added.
        for (auto l = it->second.rbegin(); l != it->second.rend(); ++l) {
            if ((*l)->getType() == type) out.emplace_back(node->getGlobalZOrder(), l->get());
        }
    }
    for (; i < children.size(); ++i)
        collect(children[i].get(), type, out);
}

std::vector<RefPtr<EventListener>> EventDispatcher::listenersInOrder(EventListener::Type type) {
    std::vector<RefPtr<EventListener>> ordered;
    if (byNode_.empty()) return ordered;
    Director& director = engine().director();
    std::vector<std::pair<float, EventListener*>> drawn;
    for (Node* root : {static_cast<Node*>(director.getRunningScene()), director.getOverlayNode()}) {
        if (!root) continue;
        // Each tree is sorted from its own start, so the overlay stays after the scene whatever
        // the global z: a scene node at 5 is still asked after an overlay node at 0. The stable
        // sort keeps drawing order among equal values.
        const size_t begin = drawn.size();
        collect(root, type, drawn);
        // A higher global z is drawn later within its tree.
        std::stable_sort(drawn.begin() + static_cast<std::ptrdiff_t>(begin), drawn.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    ordered.reserve(drawn.size());
    // Reversing turns last drawn into first asked. The raw pointers become owning references here,
    // before any handler can run and release a listener.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        ordered.emplace_back(it->second);
    return ordered;
}

// --- Touches
// ------------------------------------------------------------------------------------------------

void EventDispatcher::dispatchTouchBegan(int id, Vec2 windowPixels) {
    if (!enabled_) return;
    const RefPtr<Touch> touch =
        makeRef<Touch>(id, engine().director().convertToGL(windowPixels), windowPixels);
    // A repeated id replaces the earlier touch.
    touches_[id] = touch;
    const auto ordered = listenersInOrder(EventListener::Type::TouchOneByOne);
    // If an earlier touch with this id never reached its end, its claim may remain; left in place,
    // it would send a listener the moves of a touch it had declined.
    for (const auto& listener : ordered)
        forget(static_cast<EventListenerTouchOneByOne&>(*listener).claimed_, id);
    for (const auto& base : ordered) {
        if (!enabled_) return;
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*base);
        if (!listening(listener) || !listener.onTouchBegan) continue;
        // Keeps the node alive through the handler, which may remove it from its tree.
        const RefPtr<Node> hold(listener.getSceneGraphNode());
        Event event(hold.get());
        // Called through a copy, so a handler that reassigns its own callback does not destroy the
        // function being run.
        const auto began = listener.onTouchBegan;
        // A handler that accepts the touch but removes its listener gets no claim, and the touch
        // goes on to the next one.
        if (!began(touch.get(), &event) || !listener.isRegistered()) continue;
        listener.claimed_.push_back(id);
        // Without swallowing, the offer continues, so several listeners can claim the same touch.
        if (listener.swallow_) return;
    }
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 windowPixels) {
    dispatchTouchPhase(id, windowPixels, Phase::Moved);
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 windowPixels) {
    dispatchTouchPhase(id, windowPixels, Phase::Ended);
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 windowPixels) {
    dispatchTouchPhase(id, windowPixels, Phase::Cancelled);
}

void EventDispatcher::dispatchTouchPhase(int id, Vec2 windowPixels, Phase phase) {
    if (!enabled_) return;
    const auto found = touches_.find(id);
    // A phase whose start was not recorded, or was forgotten when delivery was switched off, is
    // ignored.
    if (found == touches_.end()) return;
    const RefPtr<Touch> touch = found->second;
    touch->moveTo(engine().director().convertToGL(windowPixels), windowPixels);
    // Erased before the handlers run, while the iterator is still valid; a handler that starts a
    // new touch with the same id then keeps its entry. The local reference holds the old touch
    // until the end.
    if (phase != Phase::Moved) touches_.erase(found);
    for (const auto& base : listenersInOrder(EventListener::Type::TouchOneByOne)) {
        if (!enabled_) return;
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*base);
        if (!contains(listener.claimed_, id)) continue;
        // Released before the listening check, so a listener just paused by an earlier handler
        // does not hold on to a finished touch.
        if (phase != Phase::Moved) forget(listener.claimed_, id);
        if (!listening(listener)) continue;
        const auto& handler = phase == Phase::Moved   ? listener.onTouchMoved
                              : phase == Phase::Ended ? listener.onTouchEnded
                                                      : listener.onTouchCancelled;
        if (handler) {
            const RefPtr<Node> hold(listener.getSceneGraphNode());
            Event event(hold.get());
            const auto call = handler;
            call(touch.get(), &event);
        }
        // A swallowing claimant ends the walk even when it has no handler for this phase.
        if (listener.swallow_) return;
    }
}

// --- Keys
// ---------------------------------------------------------------------------------------------------

void EventDispatcher::dispatchKeyReleased(KeyCode key) {
    if (!enabled_) return;
    // Keys have neither claims nor swallowing: the walk goes through the whole order unless a
    // handler switches delivery off.
    for (const auto& base : listenersInOrder(EventListener::Type::Keyboard)) {
        if (!enabled_) return;
        auto& listener = static_cast<EventListenerKeyboard&>(*base);
        if (!listening(listener) || !listener.onKeyReleased) continue;
        const RefPtr<Node> hold(listener.getSceneGraphNode());
        Event event(hold.get());
        const auto released = listener.onKeyReleased;
        released(key, &event);
    }
}

}  // namespace petal
