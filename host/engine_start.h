// Starting a run's engine the same way on the desktop and in the page: the director draws the device's
// frames through the run's renderer, on the game's clock.
#pragma once

#include "engine/base/geometry.h"

namespace petal {
class Engine;
class Renderer;
}  // namespace petal

namespace host {

// The director shows `frame` pixels through `renderer` (made before the engine, dropped after it); everything
// the platform records carries the game's clock, so dumps match script time. `drawEveryFrame` as
// Director::setDrawEveryFrame.
void attachRenderer(petal::Engine& engine, petal::Renderer& renderer, petal::Size frame, bool drawEveryFrame);

}  // namespace host
