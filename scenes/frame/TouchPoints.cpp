/*
 * Converts one world touch into the layers' node spaces for hit tests and dragging; begin stores
 * where a tap is measured from, and convert must refresh the current points before keepAbove or
 * isTap read them.
 */
#include "scenes/frame/TouchPoints.h"

#include "engine/scene/node.h"
#include "scenes/frame/SidePanel.h"

namespace frame {

void TouchPoints::begin(petal::Vec2 world, const petal::Node& sceneLayer) {
    startInScene_ = sceneLayer.convertToNodeSpace(world);
}

void TouchPoints::convert(petal::Vec2 world, const petal::Node& sceneLayer, const petal::Node* toolLayer,
                          const petal::Node* gameLayer) {
    world_ = world;
    inScene_ = sceneLayer.convertToNodeSpace(world);
    if (toolLayer) inTools_ = toolLayer->convertToNodeSpace(world);
    if (gameLayer) inGame_ = gameLayer->convertToNodeSpace(world);
}

void TouchPoints::keepAbove(float y) {
    // x is left alone, and isTap afterwards compares the raised point.
    if (inScene_.y < y) inScene_.y = inTools_.y = inGame_.y = y;
}

bool TouchPoints::isTap() const {
    return frame::isTap(startInScene_, inScene_);
}

}  // namespace frame
