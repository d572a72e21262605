// The launch's screen adaptation: measures the window once and leaves the design arithmetic in the shared
// globals every scene places its art by.
#pragma once

namespace petal {
class Director;
}

// Reads the window size from `director`, writes the screen globals (`CurscreenSize`, `ViewResolutionSize`,
// `screenSize`, `GameLayerPositionX/Y`, the edge margins and the two ratios), sets the frame interval, the
// design resolution with its policy and the content scale factor. Every one of those globals is written,
// whatever it held before.
void adaptScreen(petal::Director& director);
