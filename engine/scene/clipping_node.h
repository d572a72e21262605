// Shows its children only where its stencil node draws (or, inverted, only where it does not). With an
// alpha threshold below 1, only stencil texels whose alpha is above the threshold count; at 1 or more
// the stencil's whole quads count. Needs a stencil buffer: the window has one, a render target only when
// made with depth and stencil (without one the content is not drawn).
#pragma once

#include "engine/scene/node.h"

namespace petal {

class ClippingNode : public Node {
public:
    static RefPtr<ClippingNode> create();
    static RefPtr<ClippingNode> create(RefPtr<Node> stencil);

    // The stencil is drawn with this node's transform as its parent's, but is not a child.
    void setStencil(RefPtr<Node> stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    using Node::visit;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;
    void onEnter() override;
    void onExit() override;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace petal
