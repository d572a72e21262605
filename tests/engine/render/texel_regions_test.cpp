// The rectangles a texture's pixels give the renderer: where it surely hides what is under it, and the
// only places a stencil of it can mark.
#include "engine/render/texel_regions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace petal::test {
namespace {

// Rows of '#' (alpha 255), '+' (alpha 128) and '.' (clear), top row first.
std::vector<uint8_t> pixels(const std::vector<std::string>& rows) {
    std::vector<uint8_t> rgba;
    // Texels are appended row by row from the top, so y grows downwards in the rectangles expected
    // below. The colour is the same for each texel; only alpha varies.
    for (const std::string& row : rows)
        for (char c : row)
            rgba.insert(rgba.end(), {200, 100, 50, uint8_t(c == '#' ? 255 : c == '+' ? 128 : 0)});
    return rgba;
}

std::vector<Rect> opaque(const std::vector<std::string>& rows) {
    // The temporary vector lives until the call returns, so the pointer stays valid for the whole
    // scan. The width comes from the first row, so the rows must be non-empty and equally long.
    return opaqueRects(int(rows[0].size()), int(rows.size()), pixels(rows).data());
}

std::vector<Rect> visible(const std::vector<std::string>& rows) {
    return visibleRects(int(rows[0].size()), int(rows.size()), pixels(rows).data());
}

TEST(TexelRegionsTest, OpaqueRectanglesAreDisjointLargestFirstAndLeaveOutSpecks) {
    // An L of 32 + 8 opaque texels, a lone opaque texel too small to count, a translucent one.
    const std::vector<std::string> l = {"####....",  //
                                        "####..#.",  //
                                        "####....",  //
                                        "####...+",  //
                                        "####....",  //
                                        "####....",  //
                                        "########",  //
                                        "########"};
    const std::vector<Rect> rects = opaque(l);
    ASSERT_EQ(rects.size(), 2u);
    // The upright of the L takes columns 0 to 3 over all 8 rows, 32 texels. What remains of the
    // foot is columns 4 to 7 of rows 6 and 7, 8 texels, with no overlap.
    EXPECT_EQ(rects[0], Rect(0, 0, 4, 8));
    EXPECT_EQ(rects[1], Rect(4, 6, 4, 2));
    EXPECT_TRUE(opaque({"+.", ".+"}).empty());
    // Four texels are enough when they fill the whole image, unlike the lone texel above.
    EXPECT_EQ(opaque({"##", "##"}), std::vector<Rect>{Rect(0, 0, 2, 2)});
}

TEST(TexelRegionsTest, VisibleRectanglesSplitAtClearRowsAndColumns) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<Rect> expected;  // in any order
    };
    // In the first case the 2 x 2 box also holds the clear texel at (4, 2), because no clear row
    // or column separates it from its neighbours. The ring stays whole for the same reason: its
    // clear centre at (2, 2) lies in a row and a column that both hold visible texels.
    const Case cases[] = {
        {"three separate spots",
         {"+.....", "......", "...#..", "...##.", "......", "+....."},
         {Rect(0, 0, 1, 1), Rect(0, 5, 1, 1), Rect(3, 2, 2, 2)}},
        {"one ring round a clear middle", {"....", ".++.", ".+.+", ".++."}, {Rect(1, 1, 3, 3)}},
        {"all clear", {"...", "..."}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Rect> rects = visible(c.rows);
        ASSERT_EQ(rects.size(), c.expected.size());
        // With the sizes already equal and the expected rectangles distinct, finding each one
        // proves the two sets match in whatever order they come.
        for (const Rect& r : c.expected)
            EXPECT_NE(std::find(rects.begin(), rects.end(), r), rects.end()) << r.minX() << "," << r.minY();
    }
}

TEST(TexelRegionsTest, ManySpotsStayWithinABoundedNumberOfRectanglesThatHoldThemAll) {
    // Twenty single texels at even x, 0 to 38, each with clear columns beside it. One rectangle
    // per spot would make 20, so staying within 8 means some rectangles must span several spots.
    std::vector<std::string> dots(3, std::string(40, '.'));
    for (size_t x = 0; x < 40; x += 2)
        dots[1][x] = '#';
    const std::vector<Rect> rects = visible(dots);
    EXPECT_LE(rects.size(), 8u);
    for (size_t x = 0; x < 40; x += 2)
        EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const Rect& r) {
            // Tests the centre of the texel, for instance (4.5, 1.5) for the spot at x = 4, so the
            // result does not depend on how edges are treated.
            return r.containsPoint({float(x) + 0.5f, 1.5f});
        })) << x;
}

}  // namespace
}  // namespace petal::test
