// The current touch of an activity in the spaces its work happens in: the scene layer, the tool strip's
// layer and gameLayer, with where it began.
#pragma once

#include "engine/base/geometry.h"

namespace petal {
class Node;
}

namespace frame {

class TouchPoints {
public:
    // A touch begins at `world`: where it began, in the scene layer's space.
    void begin(petal::Vec2 world, const petal::Node& sceneLayer);
    // The touch is now at `world`; a null layer keeps its point as it was.
    void convert(petal::Vec2 world, const petal::Node& sceneLayer, const petal::Node* toolLayer,
                 const petal::Node* gameLayer);
    // A touch below scene height `y` counts as at `y` in every space (a tool never goes down into the
    // strip).
    void keepAbove(float y);

    petal::Vec2 world() const { return world_; }
    petal::Vec2 inScene() const { return inScene_; }
    petal::Vec2 inTools() const { return inTools_; }
    petal::Vec2 inGame() const { return inGame_; }
    petal::Vec2 startInScene() const { return startInScene_; }
    // The touch moved less than the tap slop since it began.
    bool isTap() const;

private:
    petal::Vec2 world_, inScene_, inTools_, inGame_, startInScene_;
};

}  // namespace frame
