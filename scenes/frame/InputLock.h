// The input lock of the activity scenes: input is locked while a marker sprite (the scene's background)
// runs any action, so locking for d seconds is running a d-second delay on it.
#pragma once

namespace petal {
class Node;
}

namespace frame {

// The locks the activities share, in seconds.
constexpr float kOpeningLock = 1.2f;   // an activity's opening
constexpr float kTurnLock = 1;         // a strip page turn, a Next press, a tap tool
constexpr float kFinishLock = 2;       // the Next press that saves a level's look
constexpr float kPutBackLock = 0.3f;   // a tool put back
constexpr float kChoiceLock = 0.5f;    // a thumbnail or list entry chosen
constexpr float kItemDropLock = 0.5f;  // a dragged item let go or refused

bool isInputLocked(const petal::Node& marker);
// Runs a delay of `seconds` on the marker. Locks add up with the marker's other actions; none is stopped.
void lockInput(petal::Node& marker, float seconds);

}  // namespace frame
