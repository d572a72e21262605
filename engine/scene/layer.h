// A plain full-screen layer: the base of the game's scene layers.
#pragma once

#include "engine/scene/node.h"

namespace petal {

// Sized to the visible area when made; its position places its lower-left corner while scale and
// rotation happen about its centre.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    Layer();
};

}  // namespace petal
