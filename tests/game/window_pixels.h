// The window pixels a touch at a world point arrives as: the inverse of the director's convertToGL, so a
// fixture's touch lands where the engine will say it landed.
#pragma once

#include "engine/base/geometry.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"

namespace velmora::testing {

inline petal::Vec2 windowPixels(petal::Vec2 world) {
    const petal::Director& d = petal::engine().director();
    const petal::Size frame = d.getFrameSize(), visible = d.getVisibleSize();
    return {world.x * frame.width / visible.width, frame.height - world.y * frame.height / visible.height};
}

}  // namespace velmora::testing
