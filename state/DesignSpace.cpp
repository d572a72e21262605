/*
 * Turns design coordinates and sizes into the units the scenes place nodes in, working only from
 * the screen sizes in the shared state. Nothing is cached, so each call sees the current sizes,
 * and these must be set before the first layout: the view ratio divides by `screenSize`.
 */
#include "state/DesignSpace.h"

#include "state/SharedState.h"

namespace design {

bool isPortrait() {
    // A square frame counts as landscape.
    return screenSize.width < screenSize.height;
}

float widthFactor() {
    return screenSize.width / (isPortrait() ? 640.f : 1136.f);
}

float heightFactor() {
    return screenSize.height / (isPortrait() ? 1136.f : 640.f);
}

float uniformFactor() {
    return (widthFactor() + heightFactor()) / 2;
}

petal::Vec2 point(float x, float y) {
    return {x * widthFactor(), y * heightFactor()};
}

float scale(float s) {
    return s * uniformFactor();
}

petal::Vec2 viewRatio() {
    return {ViewResolutionSize.width / screenSize.width, ViewResolutionSize.height / screenSize.height};
}

petal::Vec2 viewPoint(float x, float y) {
    const petal::Vec2 r = viewRatio();
    return {x * r.x, y * r.y};
}

// A portrait frame in a portrait window gives 640/768 = 0.8333 and 1136/1024 = 1.1094, mean
// 0.97135; landscape swaps the two terms.
float panelFactor() {
    const bool narrowWindow = CurscreenSize.width < CurscreenSize.height;
    const bool wideWindow = CurscreenSize.width > CurscreenSize.height;
    const float across = (isPortrait() ? 640.f : 1136.f) / (narrowWindow ? 768.f : 1024.f);
    const float down = (isPortrait() ? 1136.f : 640.f) / (wideWindow ? 768.f : 1024.f);
    return (across + down) / 2;
}

}  // namespace design
