/*
 * Keeps one Element per target, found through a map, and steps its actions in the order they were
 * added. Adding an action marks it as scheduled, the update starts it at its first step, and a
 * finished action is stopped and its slot emptied. Removal from outside empties slots or detaches
 * the whole Element without calling stop(). Nothing is erased from the lists while an update walks
 * them; compact() does that before and after the walk. The map, the Element targets and the
 * scheduled flags have to change together.
 */
#include "engine/action/action_manager.h"

#include <cassert>

#include "engine/scene/node.h"

namespace petal {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    const auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    assert(action && target);
    assert(!action->scheduled_ && "the action already runs");
    // The update wraps the target in a temporary RefPtr. If nobody else held the node, letting go
    // of that one would destroy it.
    assert(target->referenceCount() > 0 && "nodes must be held by a RefPtr");
    Element* element = find(target);
    // An Element whose slots are all empty but which is not compacted yet is found and reused
    // here, and it keeps its own paused state.
    if (!element) {
        elements_.push_back(std::make_unique<Element>());
        element = elements_.back().get();
        element->target = target;
        element->paused = paused;
        byTarget_[target] = element;
    }
    action->scheduled_ = true;
    action->started_ = false;
    // During update 5 frame_ is already 5, so an action added by a step gets 6 and the running
    // loop skips it. One added between updates 5 and 6 also gets 6 and steps in update 6.
    action->firstFrame_ = frame_ + 1;
    element->actions.push_back(std::move(action));
}

// Slots are emptied rather than erased so that an update iterating them stays valid; compact() tidies up.
// The action is released last, when the bookkeeping is consistent, since its destruction may run code
// (a callback's captures) that comes back here.
void ActionManager::dropSlot(Element& element, size_t index) {
    RefPtr<Action> action = std::move(element.actions[index]);
    element.actions[index] = nullptr;
    action->scheduled_ = false;
    needsCompaction_ = true;
}

void ActionManager::removeAction(Action* action, Node* target) {
    // Compared by address only: the caller may hold a pointer to an action that ended and is gone.
    Element* element = action ? find(target) : nullptr;
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].get() == action) {
            dropSlot(*element, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            dropSlot(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    // Holds the removed actions until the function returns. Releasing them inside the loop could
    // run code that adds to or removes from the vector being walked.
    std::vector<RefPtr<Action>> dropped;
    for (auto& slot : element->actions) {
        if (slot && slot->getTag() == tag) {
            slot->scheduled_ = false;
            dropped.push_back(std::move(slot));
            slot = nullptr;
            needsCompaction_ = true;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    std::vector<RefPtr<Action>> dropped;
    // After the swap a running update sees an empty list and a null target, and leaves this
    // Element. The actions themselves are released when the function returns.
    dropped.swap(element->actions);
    for (const auto& action : dropped) {
        if (action) action->scheduled_ = false;
    }
    element->target = nullptr;
    // With the map entry gone, an action added to the same node later in this frame gets a fresh
    // Element instead of the detached one.
    byTarget_.erase(target);
    needsCompaction_ = true;
}

void ActionManager::removeAllActions() {
    std::vector<RefPtr<Action>> dropped;
    for (const auto& element : elements_) {
        for (auto& action : element->actions) {
            if (!action) continue;
            action->scheduled_ = false;
            dropped.push_back(std::move(action));
        }
        element->actions.clear();
        element->target = nullptr;
    }
    byTarget_.clear();
    needsCompaction_ = true;
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = find(target);
    if (!element) return nullptr;
    for (const auto& action : element->actions) {
        if (action && action->getTag() == tag) return action.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    if (!element) return 0;
    size_t count = 0;
    for (const auto& action : element->actions)
        count += action ? 1 : 0;
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::compact() {
    // A call during an update leaves the flag set, so the compact() at the end of that update does
    // the work. Moving slots earlier would make the loop's indexes skip or repeat actions.
    if (!needsCompaction_ || updating_) return;
    needsCompaction_ = false;
    size_t kept = 0;
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element& element = *elements_[i];
        auto& actions = element.actions;
        size_t live = 0;
        for (size_t j = 0; j < actions.size(); ++j) {
            // Closes the gaps and keeps the order: A, null, B becomes A, B.
            if (actions[j]) actions[live++] = std::move(actions[j]);
        }
        actions.resize(live);
        if (!element.target || actions.empty()) {
            // A detached Element has lost its map entry already, and the same address may by now
            // lead to a newer Element, so nothing is erased for it.
            if (element.target) byTarget_.erase(element.target);
            continue;
        }
        if (kept != i) elements_[kept] = std::move(elements_[i]);
        ++kept;
    }
    elements_.resize(kept);
}

void ActionManager::update(float dt) {
    compact();
    ++frame_;
    updating_ = true;
    // Elements appended during the loop are visited too, but their actions wait for the next frame.
    for (size_t i = 0; i < elements_.size(); ++i) {
        // Elements live behind unique_ptr, so this pointer stays good when an action adds a new
        // target and elements_ reallocates.
        Element* element = elements_[i].get();
        if (!element->target || element->paused) continue;
        const RefPtr<Node> hold(element->target);
        for (size_t j = 0; j < element->actions.size(); ++j) {
            // Checked again for each action, because the step before may have paused the target or
            // removed everything from it.
            if (!element->target || element->paused) break;
            // A reference of its own keeps the action alive when its step removes it from the
            // manager.
            const RefPtr<Action> action = element->actions[j];
            if (!action || action->firstFrame_ > frame_) continue;
            if (!action->started_) {
                action->started_ = true;
                action->startWithTarget(element->target);
            }
            action->step(dt);
            // The step may have removed the action, or every action of the target.
            if (action->isDone() && j < element->actions.size() && element->actions[j] == action) {
                // stop() comes before the slot is emptied, while the action still counts as
                // scheduled; dropSlot then clears that mark, and the action may be added again.
                action->stop();
                dropSlot(*element, j);
            }
        }
    }
    updating_ = false;
    compact();
}

}  // namespace petal
