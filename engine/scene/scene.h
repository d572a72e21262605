// The root of a node tree that the director runs.
#pragma once

#include "engine/scene/node.h"

namespace petal {

// Sized to the visible area when made; its position places its lower-left corner and it scales about its
// centre (the banner squeeze scales the running scene vertically).
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    // Belongs to the engine current when it is made.
    Scene();

    Engine& sceneEngine() const { return engine_; }

private:
    Engine& engine_;
};

}  // namespace petal
