/*
 * Keeps a tool's armed state in its carrier node's tag, so arming, disarming and testing need no
 * storage besides the node.
 */
#include "scenes/frame/ArmedTools.h"

#include "engine/action/actions.h"
#include "engine/scene/node.h"

using namespace petal;

namespace frame {

bool isArmed(const Node& carrier) {
    return carrier.getTag() == kArmedTag;
}

void arm(Node& carrier, Vec2 home) {
    // Without this, arming twice would stack a second endless hop.
    carrier.stopAllActions();
    carrier.setTag(kArmedTag);
    carrier.setPosition(home);
    carrier.runAction(RepeatForever::create(
        Sequence::create({JumpTo::create(0.5f, home, 10, 2), DelayTime::create(0.5f)})));
}

void disarm(Node& carrier, Vec2 home) {
    carrier.stopAllActions();
    carrier.setTag(0);
    carrier.setPosition(home);
}

}  // namespace frame
