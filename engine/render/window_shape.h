// The arithmetic of a window that shows a device's frame: the size it opens at on a display, and where the
// frame sits in it (the device's shape kept, bars around it).
#pragma once

#include "engine/base/geometry.h"

namespace petal {

// The largest rectangle of the frame's shape centred in an area of w x h (empty for an empty area).
Rect letterbox(Size frame, Size area);

// The largest window of the device's shape that takes at most `share` of the usable area's height and
// width, leaving room for the title bar and the panels around it; whole pixels, at least 1 x 1. None
// (zero size) when the area or the device is empty.
Size fitWindow(Size device, Size usable, float share = 0.9f);

}  // namespace petal
