/*
 * Scales a frame evenly into an area and centres it, and sizes a window by running the same fit on
 * a share of the display.
 */
#include "engine/render/window_shape.h"

#include <algorithm>
#include <cmath>

namespace petal {

Rect letterbox(Size frame, Size area) {
    if (frame.width <= 0 || frame.height <= 0 || area.width <= 0 || area.height <= 0) return {};
    // The tighter axis decides: a 640 x 1136 frame in 1280 x 1136 takes min(2, 1) = 1, with 320
    // left each side.
    const float scale = std::min(area.width / frame.width, area.height / frame.height);
    const float shownW = frame.width * scale, shownH = frame.height * scale;
    return Rect((area.width - shownW) / 2, (area.height - shownH) / 2, shownW, shownH);
}

Size fitWindow(Size device, Size usable, float share) {
    if (device.width <= 0 || device.height <= 0 || usable.width <= 0 || usable.height <= 0) return {};
    const Rect fitted = letterbox(device, {usable.width * share, usable.height * share});
    return {std::max(1.0f, std::floor(fitted.size.width)), std::max(1.0f, std::floor(fitted.size.height))};
}

}  // namespace petal
