/*
 * Builds a clipping node that cuts its content to the shape of a sprite.
 */
#include "graphics/ClippedLayer.h"

#include "engine/scene/clipping_node.h"
#include "engine/scene/sprite.h"

using namespace petal;

namespace graphics {

RefPtr<ClippingNode> makeClippedLayer(RefPtr<Sprite> stencil, bool inverted,
                                      std::initializer_list<RefPtr<Node>> content) {
    RefPtr<Node> holder = Node::create();
    // The move gives the sprite to the holder, so `stencil` must not be used after this line.
    holder->addChild(std::move(stencil));
    RefPtr<ClippingNode> clip = ClippingNode::create(holder);
    clip->setAlphaThreshold(0);  // every stencil texel with alpha above 0 counts as inside
    clip->setInverted(inverted);
    for (const RefPtr<Node>& node : content)
        clip->addChild(node);
    return clip;
}

}  // namespace graphics
