// A layer filled with one colour: the node's colour and opacity over its content rectangle.
#pragma once

#include "engine/base/color.h"
#include "engine/scene/layer.h"

namespace petal {

class LayerColor : public Layer {
public:
    // Sized to the visible area.
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);
    explicit LayerColor(Color4B color);
    LayerColor(Color4B color, float width, float height);

    // A quad of the displayed colour and opacity over the content rectangle.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

}  // namespace petal
