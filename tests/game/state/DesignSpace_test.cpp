// Design-frame arithmetic on the screens the game meets.
#include "state/DesignSpace.h"

#include <gtest/gtest.h>

#include "state/SharedState.h"

namespace {

struct Screen {
    petal::Size window, frame, view;
};

TEST(DesignSpace, FactorsAndRatios) {
    // Each view keeps its window's proportions: for the second, 1136 * 1536 / 2048 = 852 wide.
    const Screen screens[] = {
        {{1080, 2340}, {640, 1136}, {640, 2340 * 640 / 1080.f}},
        {{1536, 2048}, {640, 1136}, {852, 1136}},
        {{2340, 1080}, {1136, 640}, {2461.3f, 1136}},
    };
    for (const Screen& s : screens) {
        CurscreenSize = s.window;
        screenSize = s.frame;
        ViewResolutionSize = s.view;
        EXPECT_FLOAT_EQ(design::uniformFactor(), 1);
        EXPECT_NEAR(design::panelFactor(), 0.97135f, 1e-5);
        // Each axis stretches on its own: the second screen gives x = 10 * 852 / 640 = 13.3125 and
        // y = 10.
        EXPECT_FLOAT_EQ(design::viewPoint(10, 10).x, 10 * s.view.width / s.frame.width);
        EXPECT_FLOAT_EQ(design::viewPoint(10, 10).y, 10 * s.view.height / s.frame.height);
    }
    // A frame that is not the launch one scales design numbers.
    screenSize = {320, 1136};
    EXPECT_EQ(design::point(100, 100), petal::Vec2(50, 100));
    // 1.5 is 2 times 0.75, the mean of the width ratio 320 / 640 and the height ratio 1.
    EXPECT_FLOAT_EQ(design::scale(2), 1.5f);
    // These globals outlive the test, so later tests in the same process would otherwise start
    // from the halved frame.
    screenSize = {640, 1136};
    ViewResolutionSize = {640, 1136};
    CurscreenSize = {640, 1136};
}

}  // namespace
