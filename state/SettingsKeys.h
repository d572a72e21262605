// Keys of the persistent settings store, as the stored files have always used them.
#pragma once

namespace keys {
constexpr const char* isGameLaunchFirstTime = "isGameLaunchFirstTime";
constexpr const char* isMusicOn = "isMusicOn";
constexpr const char* isSoundOn = "isSoundOn";
constexpr const char* LevelComplate = "LevelComplate";
constexpr const char* FairySelect = "FairySelect";
constexpr const char* SECOND_AFTER_AD = "SECOND_AFTER_AD";
constexpr const char* AdCounter = "AdCounter";
constexpr const char* AdDisplayTime = "AdDisplayTime";
constexpr const char* AdScale = "AdScale";
constexpr const char* RateDone = "RateDone";
}  // namespace keys

// Keys of the game's own additions, beside the ones above and never one of them.
namespace keys {
constexpr const char* LevelBadges = "LevelBadges";  // int: bit n set once map level n was finished
}  // namespace keys
