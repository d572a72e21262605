// The paged tool strip along the bottom of an activity: where it slides to at the end of a drag, and its
// entrance from the left. Pure rules on numbers here; the activity layer owns the nodes and the state.
#pragma once

namespace petal {
class Node;
}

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

// Puts the strip at x = -lastPage * its content width and slides it to x = 0 after 1 s, over 2 s.
void slideStripIn(petal::Node& toolLayer, int lastPage);

}  // namespace frame
