// A colour or pattern layer cut to a shape: a clipping node with alpha threshold 0 whose stencil is a
// sprite of the shape held in a plain node.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace petal {
class ClippingNode;
class Node;
class Sprite;
}  // namespace petal

namespace graphics {

// `inverted`: the content shows only outside the stencil's opaque texels (else only inside). The content
// nodes become the clipping node's children in order. The caller adds the result to its layer.
petal::RefPtr<petal::ClippingNode> makeClippedLayer(
    petal::RefPtr<petal::Sprite> stencil, bool inverted,
    std::initializer_list<petal::RefPtr<petal::Node>> content);

}  // namespace graphics
