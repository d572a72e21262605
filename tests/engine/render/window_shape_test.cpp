// The default window size taken from a display's usable area, and the frame's place in a window.
#include "engine/render/window_shape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace petal {
namespace {

// The tighter side decides and fractions are dropped. On the full-HD screen the height is 0.9 *
// 1080 = 972 and the width 972 * 1080 / 2340 = 448.6, so 448. The 1 x 1 area would round down to
// nothing, yet it still gives one pixel.
TEST(WindowShape, TheDefaultWindowIsTheLargestOfTheDevicesShapeInNineTenthsOfTheUsableArea) {
    struct Case {
        const char* what;
        Size device, usable, expected;
    };
    const Case cases[] = {
        {"phone on a 768-pixel laptop with a panel", {1080, 2340}, {1366, 741}, {307, 666}},
        {"phone on a full-HD screen", {1080, 2340}, {1920, 1080}, {448, 972}},
        {"tablet on a 900-pixel screen", {1536, 2048}, {1600, 870}, {587, 783}},
        {"landscape phone: the width decides", {2340, 1080}, {1366, 768}, {1229, 567}},
        {"a tiny area still gives a pixel", {1080, 2340}, {1, 1}, {1, 1}},
        {"an area that cannot be read", {1080, 2340}, {0, 0}, {0, 0}},
        {"a negative area", {1080, 2340}, {-5, 700}, {0, 0}},
    };
    for (const Case& c : cases) {
        const Size s = fitWindow(c.device, c.usable);
        EXPECT_EQ(s.width, c.expected.width) << c.what;
        EXPECT_EQ(s.height, c.expected.height) << c.what;
    }
}

// The frame is centred along the side with room to spare: (1000 - 432) / 2 = 284 from the left,
// and (2000 - 936) / 2 = 532 along y.
TEST(WindowShape, TheFrameKeepsItsShapeInAnyWindowAndAWindowOfNothingShowsNothing) {
    const Rect wide = letterbox({432, 936}, {1000, 936});
    EXPECT_FLOAT_EQ(wide.size.width, 432);
    EXPECT_FLOAT_EQ(wide.minX(), 284);
    const Rect tall = letterbox({432, 936}, {432, 2000});
    EXPECT_FLOAT_EQ(tall.size.height, 936);
    EXPECT_FLOAT_EQ(tall.minY(), 532);
    for (const Size area : {Size{0, 0}, Size{0, 500}, Size{500, 0}}) {
        const Rect none = letterbox({432, 936}, area);
        EXPECT_EQ(none.size.width, 0);
        EXPECT_EQ(none.size.height, 0);
        // With an empty area a careless scale or offset can divide zero by zero. NaN compares
        // unequal to everything, so it needs its own check.
        EXPECT_FALSE(std::isnan(none.minX()) || std::isnan(none.minY()));
    }
}

}  // namespace
}  // namespace petal
