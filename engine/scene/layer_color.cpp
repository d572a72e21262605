#include "engine/scene/layer_color.h"

namespace petal {

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    return createNode<LayerColor>(color);
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    return createNode<LayerColor>(color, width, height);
}

LayerColor::LayerColor(Color4B color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

LayerColor::LayerColor(Color4B color, float width, float height) : LayerColor(color) {
    setContentSize({width, height});
}

}  // namespace petal
