/*
 * Draws the stencil between beginClip() and beginClipContent(), then its own children up to
 * endClip(). The stencil is held outside the child list, so its enter, exit and visit calls are
 * forwarded by hand.
 */
#include "engine/scene/clipping_node.h"

#include "engine/render/renderer.h"

namespace petal {

RefPtr<ClippingNode> ClippingNode::create() {
    return createNode<ClippingNode>();
}

RefPtr<ClippingNode> ClippingNode::create(RefPtr<Node> stencil) {
    RefPtr<ClippingNode> node = create();
    node->setStencil(std::move(stencil));
    return node;
}

void ClippingNode::setStencil(RefPtr<Node> stencil) {
    if (stencil == stencil_) return;
    // The old stencil exits before its reference is dropped, and the new one enters only if this
    // node is already running; otherwise onEnter() does it later.
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = std::move(stencil);
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!isVisible()) return;
    const bool dirty = updateWorldTransform(parentToWorld, parentDirty);
    if (!stencil_) {
        // Nothing to clip with: an inverted clip shows everything, a normal one nothing.
        if (inverted_) visitChildrenAndDraw(renderer, dirty);
        return;
    }
    renderer.beginClip(alphaThreshold_, inverted_);
    // Passing on dirty makes the stencil follow when this node moves.
    stencil_->visit(renderer, getVisitedWorldTransform(), dirty);
    renderer.beginClipContent();
    visitChildrenAndDraw(renderer, dirty);
    renderer.endClip();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

}  // namespace petal
