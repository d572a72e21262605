/*
 * Fills the content rectangle with a single quad in one flat colour. The colour given at creation
 * is split into the node's colour and opacity, so later changes to either, or values cascading
 * from a parent, show at the next draw.
 */
#include "engine/scene/layer_color.h"

#include "engine/render/image.h"
#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"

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

// The delegated constructor first sizes the layer to the visible area; the given size then
// replaces it.
LayerColor::LayerColor(Color4B color, float width, float height) : LayerColor(color) {
    setContentSize({width, height});
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t a = getDisplayedOpacity();
    const Color3B c = getDisplayedColor();
    // The channels are scaled by alpha here because the quad is blended as premultiplied; unscaled
    // ones would look too bright when translucent.
    const Color4B color{premultiplyChannel(c.r, a), premultiplyChannel(c.g, a), premultiplyChannel(c.b, a),
                        a};
    const Size size = getContentSize();
    const SpriteQuad quad{{{0, 0}, color, 0, 0},
                          {{size.width, 0}, color, 0, 0},
                          {{0, size.height}, color, 0, 0},
                          {{size.width, size.height}, color, 0, 0}};
    renderer.addQuad(nullptr, engine().programs().positionColorState().get(), BlendFunc::alphaPremultiplied(),
                     quad, nodeToWorld);
}

}  // namespace petal
