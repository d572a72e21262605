/*
 * Keeps no lock state of its own: overlapping delays run side by side, and input opens when the
 * last action ends.
 */
#include "scenes/frame/InputLock.h"

#include "engine/action/delay_time.h"
#include "engine/scene/node.h"

namespace frame {

bool isInputLocked(const petal::Node& marker) {
    return marker.getNumberOfRunningActions() > 0;
}

void lockInput(petal::Node& marker, float seconds) {
    marker.runAction(petal::DelayTime::create(seconds));
}

}  // namespace frame
