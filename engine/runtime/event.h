// What a listener's handler is told besides the touch or key: the node the listener is attached to.
#pragma once

namespace petal {

class Node;

class Event {
public:
    explicit Event(Node* currentTarget) : currentTarget_(currentTarget) {}
    // Not owned; alive for the duration of the handler.
    Node* getCurrentTarget() const { return currentTarget_; }

private:
    Node* currentTarget_;
};

}  // namespace petal
