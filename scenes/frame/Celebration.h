// The reward of a finished level: a confetti burst round a big star, a praise voice and a chime over
// whatever runs for about 1.5 s, and a badge for the level on the map kept in the settings store. It takes
// no input and runs no action on the level's nodes, so nothing the level times moves; it follows the game
// into the next scene when the level leaves at once.
#pragma once

namespace frame {

// Seconds the celebration stays up.
constexpr float kCelebrationSeconds = 1.5f;

// Starts the celebration of map level `level` (1..8) over the running scene and keeps its badge; a
// celebration still running ends first. Levels outside 1..8 celebrate without a badge.
void celebrateLevel(int level);

// Whether map level `level` was finished at least once (in any launch).
bool hasLevelBadge(int level);

}  // namespace frame
