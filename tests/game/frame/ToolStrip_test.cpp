// The strip's paging rule at the end of a drag.
#include "scenes/frame/ToolStrip.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    int page;
    float drag;  // end x - start x: negative drags to the left
    int page_after;
    float x_after;
    bool swiped;
};

TEST(ToolStrip, SnapsByDragDistance) {
    const float width = 640;
    const Case cases[] = {
        {"150 to the left turns the page", 1, -150, 2, -1280, true},
        {"149 to the left snaps back", 1, -149, 1, -640, false},
        {"150 to the right turns back", 1, 150, 0, 0, true},
        {"149 to the right snaps back", 1, 149, 1, -640, false},
        {"right on page 0 stays but is a swipe", 0, 400, 0, 0, true},
        {"left on the last page stays but is a swipe", 4, -400, 4, -2560, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float start = 300, end = start + c.drag;
        // The strip followed the finger during the drag.
        const float stripX = -width * c.page + c.drag;
        const frame::StripSnap snap = frame::snapStrip(c.page, 4, width, stripX, start, end, end);
        EXPECT_EQ(snap.page, c.page_after);
        EXPECT_FLOAT_EQ(snap.x, c.x_after);
        EXPECT_EQ(snap.swiped, c.swiped);
        EXPECT_EQ(snap.turned, c.page != c.page_after);
    }
}

}  // namespace
