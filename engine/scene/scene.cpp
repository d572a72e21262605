/*
 * Builds a scene that keeps a reference to the current engine for life and starts with the
 * director's visible size.
 */
#include "engine/scene/scene.h"

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"

namespace petal {

RefPtr<Scene> Scene::create() {
    return createNode<Scene>();
}

Scene::Scene() : engine_(Engine::current()) {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(engine().director().getVisibleSize());
}

}  // namespace petal
