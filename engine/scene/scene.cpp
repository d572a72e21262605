#include "engine/scene/scene.h"

#include "engine/runtime/director.h"

namespace petal {

RefPtr<Scene> Scene::create() {
    return createNode<Scene>();
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getVisibleSize());
}

}  // namespace petal
