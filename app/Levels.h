// The levels as the application wires them: the table of levels (the one place that lists them), handed to
// the level map, and the loading screen that every level is left to.
#pragma once

#include "scenes/menu/LevelScreen.h"

namespace levels {

// Icon number - 1 -> the level's scene and the class of its layer. A level that does not exist yet has an
// empty factory, and its icon does nothing.
const LevelScreen::LevelTable& table();

// Hands the table to the level map and registers the loading screen as the levels' way out. The
// application does it when it is made; tests that run the map or a level do it too.
void connect();

}  // namespace levels
