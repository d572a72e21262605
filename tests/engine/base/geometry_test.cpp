/*
 * Pins down the arithmetic of rectangles, affine transforms and the seeded random generator with
 * small worked values. The tests share no fixture; the random ones call seedRandom() before they
 * draw, since it sets state that later draws go on from.
 */
#include <gtest/gtest.h>

#include "engine/base/affine_transform.h"
#include "engine/base/random.h"

namespace petal {
namespace {

TEST(Rect, ContainsIntersectsAndUnion) {
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    // The far corner is 10 + 30 = 40 by 20 + 40 = 60, so containment takes in the maximum edges,
    // while 40.5 lies past them.
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.5f, 30}));
    // An overlap of one unit each way counts: x 39 to 40 and y 59 to 60.
    EXPECT_TRUE(r.intersectsRect(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(40, 20, 5, 5)));  // touching edges only
    EXPECT_EQ(r.unionWithRect(Rect(0, 0, 5, 5)), Rect(0, 0, 40, 60));
}

TEST(AffineTransform, ComposeInvertAndBoundingBox) {
    const AffineTransform move = AffineTransform::translation(5, -3);
    const AffineTransform scale = AffineTransform::scaling(2, 4);
    const AffineTransform both = move.after(scale);  // scale first, then move
    // (1, 1) scales to (2, 4), then moves to (2 + 5, 4 - 3) = (7, 1); the other order would give
    // (12, -8).
    EXPECT_EQ(both.apply(Vec2{1, 1}), Vec2(7, 1));
    const Vec2 back = both.inverted().apply(Vec2{7, 1});
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
    EXPECT_EQ(both.apply(Rect(0, 0, 1, 1)), Rect(5, -3, 2, 4));
}

TEST(Random, ClosedRangeAndRepeatableWithSeed) {
    seedRandom(7);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = randomInt(2, 4);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 4);
        sawLo |= v == 2;
        sawHi |= v == 4;
    }
    EXPECT_TRUE(sawLo && sawHi);
    seedRandom(42);
    const int a = randomInt(0, 1000000);
    seedRandom(42);
    EXPECT_EQ(randomInt(0, 1000000), a);
}

// The mapping is ours, so every standard library (the page's libc++ too) draws these for seed 1.
TEST(Random, SeedDrawsTheSameNumbersInEveryBuild) {
    seedRandom(1);
    EXPECT_EQ(randomInt(1, 100), 46);
    EXPECT_EQ(randomInt(1, 100), 40);
    EXPECT_EQ(randomInt(1, 100), 25);
    EXPECT_EQ(randomInt(100, 1), 69);                                // ends swapped
    // This range has 2^32 values, a count that does not fit in 32 bits, which makes it the edge
    // case of the mapping.
    EXPECT_EQ(randomInt(INT32_MIN, INT32_MAX), INT32_MIN + 491263);  // the full range: the word itself
}

}  // namespace
}  // namespace petal
