// Base of the listeners the event dispatcher delivers input to.
#pragma once

#include "engine/base/ref.h"

namespace petal {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return type_; }
    // A disabled listener is skipped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The node it is attached to; not owned (the node removes its listeners when destroyed).
    Node* getSceneGraphNode() const { return node_; }
    bool isRegistered() const { return node_ != nullptr; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    Node* node_ = nullptr;
};

}  // namespace petal
