// Runs the actions of every node: steps them once per frame (the scheduler calls update first thing in
// each frame), removes finished ones, and holds them while their target is paused.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/ref.h"

namespace petal {

class Node;

// Targets are not owned; a node removes its actions when it is destroyed. While an action steps, its
// target is retained, so a node removed by its own action stays alive until the step returns.
// Actions may be added or removed from inside a step: an action added during an update takes its first
// step in the next one.
class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // `paused` applies when the target has no running actions yet.
    void addAction(RefPtr<Action> action, Node* target, bool paused);
    // Does nothing when the action no longer runs on the target (it may be gone).
    void removeAction(Action* action, Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;  // null once removed
        bool paused = false;
        std::vector<RefPtr<Action>> actions;  // null slots were removed during an update
    };

    Element* find(const Node* target) const;
    void dropSlot(Element& element, size_t index);
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    unsigned long frame_ = 0;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

}  // namespace petal
