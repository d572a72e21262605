// A node that draws one texture over its content rectangle: the host's dialogs and simulated ads, drawn
// over the game through the director's overlay node.
#pragma once

#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"

namespace host {

class PanelNode : public petal::Node {
public:
    // The content size is the texture's size in pixels unless set otherwise.
    static petal::RefPtr<PanelNode> create(petal::RefPtr<petal::Texture2D> texture);
    void draw(petal::Renderer& renderer, const petal::AffineTransform& nodeToWorld) override;

private:
    explicit PanelNode(petal::RefPtr<petal::Texture2D> texture) : texture_(std::move(texture)) {}
    petal::RefPtr<petal::Texture2D> texture_;
};

}  // namespace host
