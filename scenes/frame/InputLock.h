// The input lock of the activity scenes: input is locked while a marker sprite (the scene's background)
// runs any action, so locking for d seconds is running a d-second delay on it.
#pragma once

namespace petal {
class Node;
}

namespace frame {

bool isInputLocked(const petal::Node& marker);
// Runs a delay of `seconds` on the marker. Locks add up with the marker's other actions; none is stopped.
void lockInput(petal::Node& marker, float seconds);

}  // namespace frame
