// Pictures of the host's own screens, drawn with cairo (the game's art pack has no font, and these screens
// belong to the host, not to the game): the exit confirmation and the simulated full-screen ad.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/render/image.h"

namespace host {

// Where the exit confirmation's parts are, in design units with the origin at the lower-left of the
// visible area.
struct ExitDialogLayout {
    petal::Rect panel;
    petal::Rect yes;
    petal::Rect no;
};
ExitDialogLayout exitDialogLayout(petal::Size visible);

// Where the grown-up gate's parts are: key k of the keypad's order is keys[k].
struct GateLayout {
    petal::Rect panel;
    petal::Rect close;
    petal::Rect keys[10];
};
GateLayout gateLayout(petal::Size visible);

// Both pictures cover the visible area; `pixelsPerUnit` sets their resolution. Premultiplied, rows top-down.
petal::Image drawExitDialog(petal::Size visible, float pixelsPerUnit);
petal::Image drawFullScreenAd(petal::Size visible, float pixelsPerUnit, const std::string& network,
                              const std::string& placement);
// The grown-up gate over the visible area: the request written in words (`heading`, `question`), one mark
// per digit (`entered` of them filled), the keypad in the order `keys`, and `wrong` wrong keys so far.
petal::Image drawGrownUpGate(petal::Size visible, float pixelsPerUnit, const std::string& heading,
                             const std::string& question, int digits, int entered, const int (&keys)[10],
                             int wrong);
// The banner strip along the bottom edge, `size` in design units.
petal::Image drawBanner(petal::Size size, float pixelsPerUnit);

// Frees the font caches the pictures filled (so a leak check at exit sees nothing); call after the last one.
void releaseDialogArt();

}  // namespace host
