// The side panel of choices (`thumbPanel` with its scroll list `thumbScroll`): layout of the thumbnails,
// parking, the slide-in with its scroll hint, and the thumbnail tap rule.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace petal {
class Sprite;
class ScrollView;
}  // namespace petal

namespace frame {

// A touch is a tap on the list only when it moved less than this many units between begin and end.
constexpr float kTapSlop = 10;

inline bool isTap(petal::Vec2 began, petal::Vec2 ended) {
    return began.distance(ended) < kTapSlop;
}

// (1000 + 570 * rx, 625 * ry), out of sight to the right.
petal::Vec2 thumbPanelParkedPosition();
// Where the panel is shown, in design units (570, 625).
constexpr petal::Vec2 kThumbPanelShownAt{570, 625};
// (LongdeviceScaleXDiff / 1.5 + 570 * rx, 625 * ry).
petal::Vec2 thumbPanelShownPosition();
// The list's column, as a share of the panel's width: its middle, so that the thumbnails stay inside the
// panel and the panel inside the screen, whose right edge it reaches.
constexpr float kThumbColumnShare = 0.5f;

// Fills `thumbScroll` top-down with sprites of `images` (30 units apart), sizes the list to the panel and
// places it out of sight at (1000, 0) inside the panel, showing the top of the list. Returns the
// thumbnails in order; they are owned by the scroll list.
std::vector<petal::Sprite*> layoutThumbnails(petal::Sprite& thumbPanel, petal::ScrollView& thumbScroll,
                                             const std::vector<std::string>& images);

// Slides the panel in after 0.3 s with "Panel Entry.mp3", then the list scrolls from its top to its end.
void ThumbEnteryEffect(petal::Sprite& thumbPanel, petal::ScrollView& thumbScroll);
// A panel that is open leaves (0.3 s, "Panel Exit.mp3") and comes back; a parked one just comes in.
void reopenThumbPanel(petal::Sprite& thumbPanel, petal::ScrollView& thumbScroll);
// Parks the panel at once.
void parkThumbPanel(petal::Sprite& thumbPanel);

// Index into `thumbnails` of the thumbnail under the world point, or -1 when the point lies outside the
// visible part of the list or on no thumbnail.
int thumbnailAt(const petal::Sprite& thumbPanel, const petal::ScrollView& thumbScroll,
                const std::vector<petal::Sprite*>& thumbnails, petal::Vec2 world);

}  // namespace frame
