// Design-frame arithmetic shared by every scene: art is authored in a 640 x 1136 portrait frame and placed
// through the width, height and uniform factors; edge-pinned items use the view ratio instead.
#pragma once

#include "engine/base/geometry.h"

namespace design {

// The centre of the design frame: where backgrounds, full-screen covers and the photo sit.
constexpr petal::Vec2 kCentre{320, 568};

// True when the design frame (`screenSize`) is portrait.
bool isPortrait();
// `screenSize` width / 640 (/ 1136 in landscape), height / 1136 (/ 640), and their mean.
float widthFactor();
float heightFactor();
float uniformFactor();
// A design point placed through the width and height factors.
petal::Vec2 point(float x, float y);
inline petal::Vec2 point(petal::Vec2 p) {
    return point(p.x, p.y);
}
// A design scale through the uniform factor.
float scale(float s);
// `ViewResolutionSize` / `screenSize`, per axis (rx, ry).
petal::Vec2 viewRatio();
// A design point pinned to the visible edges: (x * rx, y * ry).
petal::Vec2 viewPoint(float x, float y);
inline petal::Vec2 viewPoint(petal::Vec2 p) {
    return viewPoint(p.x, p.y);
}
// The size factor of the setting overlay and the level map's stars (0.97135 in both orientations).
float panelFactor();

}  // namespace design
