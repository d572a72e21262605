// What the monkey aims at in the running scene: the boxes of the sprites on screen, and in an activity
// level its tool icons, the game layer they are dragged over, the strip's stand, Next and the side
// panel's entries. All in world (design) units, clipped to the visible area.
#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace petal {
class Node;
}

namespace host {

struct MonkeyAims {
    std::vector<petal::Rect> sprites;    // visible sprites smaller than half the screen
    bool activity = false;               // the fields below are set only in an activity level
    std::vector<petal::Vec2> toolIcons;  // a point of each tool icon on screen the stand does not take
    petal::Rect gameArea;
    petal::Rect stand;
    std::vector<petal::Rect> next;         // Next, while it shows
    std::vector<petal::Rect> listEntries;  // the side panel's entries on screen
};

// The aims of the scene's tree and of the overlay (either may be null) on a screen of `visible` size.
MonkeyAims findMonkeyAims(const petal::Node* scene, const petal::Node* overlay, petal::Size visible);

}  // namespace host
