// Drawing of the host's panels.
#include "host/panel_node.h"

#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"

namespace host {

// The texture must not be null, since its size is read at once. It is read through the node
// because the argument has been moved from.
petal::RefPtr<PanelNode> PanelNode::create(petal::RefPtr<petal::Texture2D> texture) {
    petal::RefPtr<PanelNode> node(new PanelNode(std::move(texture)));
    node->setContentSize(node->texture_->contentSize());
    node->setAnchorPoint({0.5f, 0.5f});
    return node;
}

void PanelNode::draw(petal::Renderer& renderer, const petal::AffineTransform& nodeToWorld) {
    const petal::Size s = getContentSize();
    const uint8_t a = getDisplayedOpacity();
    // The blend function expects premultiplied colour, so opacity scales all four channels: at 128
    // the tint is 128 in each, and the panel fades without brightening.
    const petal::Color4B c{a, a, a, a};
    petal::SpriteQuad q;
    // Texture rows run top-down, so v = 0 is the top edge.
    q.bl = {{0, 0}, c, 0, 1};
    q.br = {{s.width, 0}, c, 1, 1};
    q.tl = {{0, s.height}, c, 0, 0};
    q.tr = {{s.width, s.height}, c, 1, 0};
    renderer.addQuad(texture_.get(), petal::engine().programs().standardState().get(),
                     petal::BlendFunc::alphaPremultiplied(), q, nodeToWorld);
}

}  // namespace host
