// Keys of the persistent settings store, as the stored files have always used them, and what each key the
// game reads may hold.
#pragma once

#include <cfloat>
#include <climits>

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

// A stored value of another type or outside [min, max] is logged and read as `fallback`, as a missing one
// reads. The file is anyone's to edit: a wing design 9 would show no wings at all. "LevelComplate",
// "AdCounter" and "AdDisplayTime" are written for the host and never read by the game.
enum class Type { Bool, Int, Float };
struct Range {
    const char* key;
    Type type;
    double min, max;
    double fallback;
};
constexpr Range kRanges[] = {
    {isGameLaunchFirstTime, Type::Bool, 0, 1, 0},
    {isMusicOn, Type::Bool, 0, 1, 0},
    {isSoundOn, Type::Bool, 0, 1, 0},
    {FairySelect, Type::Int, 1, 3, 1},             // the three wing designs
    {SECOND_AFTER_AD, Type::Int, 1, INT_MAX, 60},  // seconds
    {AdScale, Type::Float, FLT_MIN, 1, 1},         // 1 - banner height / window height: above 0, at most 1
    {RateDone, Type::Bool, 0, 1, 0},
};
}  // namespace keys

// Keys of the game's own additions, beside the ones above and never one of them.
namespace keys {
constexpr const char* LevelBadges = "LevelBadges";  // int: bit n set once map level n was finished
}  // namespace keys
