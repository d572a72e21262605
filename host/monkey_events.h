// What the monkey does, by weight: of a hundred events, kAimedShare go at what the running scene offers to
// touch (their kinds drawn from that roll), the rest anywhere on the screen (drawn from a roll of their own).
#pragma once

#include <cstddef>

namespace host::monkey {

// An aimed event whose target the scene lacks becomes a tap on a sprite, or an event anywhere when there
// is none.
enum class Aimed { BackKey, ToolDrag, StandSwipe, NextTap, ListEntryTap, SpriteTap };
// Anywhere, as a child would.
enum class Anywhere { Tap, Drag, Flick, BackKey, HostCall, Wait };

template <class Kind>
struct Weighted {
    Kind kind;
    int weight;
};

inline constexpr int kAimedShare = 60;

// In an activity level: its tools dragged over the game area, the strip swiped, Next, the side panel.
inline constexpr Weighted<Aimed> kAimedInActivity[] = {
    {Aimed::BackKey, 2}, {Aimed::ToolDrag, 22},    {Aimed::StandSwipe, 7},
    {Aimed::NextTap, 3}, {Aimed::ListEntryTap, 6}, {Aimed::SpriteTap, 20},
};
// Elsewhere the sprites on screen are all there is to aim at.
inline constexpr Weighted<Aimed> kAimedElsewhere[] = {{Aimed::BackKey, 2}, {Aimed::SpriteTap, 58}};
// A host call the game has no callbacks for waits instead.
inline constexpr Weighted<Anywhere> kAnywhere[] = {
    {Anywhere::Tap, 50},    {Anywhere::Drag, 22},    {Anywhere::Flick, 10},
    {Anywhere::BackKey, 7}, {Anywhere::HostCall, 6}, {Anywhere::Wait, 5},
};

template <class Kind, size_t N>
constexpr int totalWeight(const Weighted<Kind> (&table)[N]) {
    int total = 0;
    for (const auto& entry : table)
        total += entry.weight;
    return total;
}
static_assert(totalWeight(kAimedInActivity) == kAimedShare && totalWeight(kAimedElsewhere) == kAimedShare);
static_assert(totalWeight(kAnywhere) == 100);

// The kind a roll in [0, total weight) lands on, the table's entries taking consecutive ranges.
template <class Kind, size_t N>
constexpr Kind pick(const Weighted<Kind> (&table)[N], int roll) {
    for (const auto& entry : table) {
        if (roll < entry.weight) return entry.kind;
        roll -= entry.weight;
    }
    return table[N - 1].kind;
}

}  // namespace host::monkey
