/*
 * Takes its size once, in the constructor, where the node has no parent and engine() falls back to
 * Engine::current().
 */
#include "engine/scene/layer.h"

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"

namespace petal {

RefPtr<Layer> Layer::create() {
    return createNode<Layer>();
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(engine().director().getVisibleSize());
}

}  // namespace petal
