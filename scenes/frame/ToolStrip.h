// The paged tool strip along the bottom of an activity: where it slides to at the end of a drag, and its
// entrance from the left. Pure rules on numbers here; the activity layer owns the nodes and the state.
#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace petal {
class Node;
class Sprite;
}  // namespace petal

namespace frame {

// A horizontal drag of at least this many units turns the page.
constexpr float kSwipeDistance = 150;

struct StripSnap {
    int page = 0;         // the page after the drag
    float x = 0;          // where the strip moves over 1 s
    bool swiped = false;  // a completed swipe (also at either end): the scene resets the page's work
    bool turned = false;  // the page changed: the strip's running actions are stopped first
};

// The end of a strip drag. `stripX` is the strip's x now, `startX`, `lastX` and `endX` the scene-layer x
// where the drag began, was last applied to the strip, and ended.
StripSnap snapStrip(int page, int lastPage, float pageWidth, float stripX, float startX, float lastX,
                    float endX);

// The stand's arrow under a point of the stand's parent: -1 its left end, 1 its right end, 0 neither.
int standArrowAt(const petal::Node& stand, petal::Vec2 point);

// One dot per page over the middle of the stand (owned by it); showPage lights the current one.
std::vector<petal::Sprite*> addPageDots(petal::Node& stand, int pages);
void showPage(const std::vector<petal::Sprite*>& dots, int page);

// Puts the strip at x = -lastPage * its content width and slides it to x = 0 after 1 s, over 2 s.
void slideStripIn(petal::Node& toolLayer, int lastPage);

}  // namespace frame
