/*
 * Stores work progress and cooldowns in a node's opacity and tag, using timed actions to re-arm
 * it.
 */
#include "graphics/Progress.h"

#include "engine/action/actions.h"
#include "engine/scene/node.h"

using namespace petal;

namespace graphics {

bool fadeOnContact(const Rect& probeBox, Node& target, int step, int floor) {
    if (target.getTag() == kFinishedTag || !probeBox.intersectsRect(target.getBoundingBox())) return false;
    const int opacity = target.getOpacity();
    // With step 100 and floor 60, contacts take 255 to 155, then 55, and the third finishes it at
    // 0. With floor 0 the tag is never set.
    if (opacity < floor) {
        target.setOpacity(0);
        target.setTag(kFinishedTag);
    } else {
        target.setOpacity(uint8_t(opacity > step ? opacity - step : 0));
    }
    return true;
}

bool isArmed(const Node& node) {
    return node.getOpacity() == 255;
}

void startCooldown(Node& node, uint8_t lowered, float delay) {
    node.setOpacity(lowered);
    node.runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(0, 255)));
}

void startDeferredCooldown(Node& node, uint8_t lowered, float delay) {
    node.runAction(
        Sequence::create(FadeTo::create(0, lowered), DelayTime::create(delay), FadeTo::create(0, 255)));
}

}  // namespace graphics
