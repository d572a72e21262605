// Stroke stamping into a render target: spacing, the skip threshold and the soft shape of the brush.
#include "graphics/BrushStroke.h"

#include <vector>

#include "engine/scene/render_texture.h"
#include "game/graphics/RenderFixture.h"
#include "game/graphics/TestImages.h"
#include "engine/scene/sprite.h"
#include "graphics/Capture.h"

using petal::RefPtr;
using petal::Vec2;

namespace {

class BrushStrokeTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        layer_ = petal::Layer::create();
        run(layer_);
        target_ = graphics::makeLayerTarget(*layer_);
        ASSERT_TRUE(target_);
        layer_->addChild(target_);
    }

    void fill(petal::Color4F color) {
        graphics::captureUnsqueezed([&] { graphics::drawInto(*target_, {}, color); });
    }

    std::vector<uint8_t> row(int y, int x0, int width) {
        std::vector<uint8_t> pixels(size_t(width) * 4);
        target_->getFrameBuffer().readPixels(x0, y, width, 1, pixels.data());
        return pixels;
    }

    RefPtr<petal::Layer> layer_;
    RefPtr<petal::RenderTexture> target_;
};

TEST_F(BrushStrokeTest, AFlickOf300UnitsStampsEveryUnitOfTheLine) {
    fill({0, 0, 0, 0});
    // A one-pixel brush on pixel centres: stamp i lands exactly on pixel column 100 + i of row 500.
    graphics::Brush brush{
        testimages::solid(1, 1)->getTexture(), {255, 255, 255}, 1, petal::BlendFunc::alphaPremultiplied()};
    Vec2 prev{100.5f, 500.5f};
    EXPECT_EQ(graphics::stampStroke(*target_, brush, prev, {400.5f, 500.5f}, {0, 0}), 300);
    EXPECT_EQ(prev, Vec2(400.5f, 500.5f));

    const std::vector<uint8_t> line = row(500, 99, 302);  // columns 99 .. 400
    EXPECT_EQ(line[3], 0) << "nothing before the first point";
    for (int x = 100; x < 400; ++x)
        ASSERT_EQ(line[(x - 99) * 4 + 3], 255) << "column " << x;
    EXPECT_EQ(line[(400 - 99) * 4 + 3], 0) << "no stamp on the current point";
    EXPECT_EQ(row(501, 100, 1)[3], 0) << "one line";
}

TEST_F(BrushStrokeTest, MovesOfTwoUnitsOrLessDrawNothing) {
    fill({1, 1, 1, 1});
    graphics::Brush brush{
        testimages::solid(8, 8)->getTexture(), {255, 255, 255}, 1, graphics::kEraseByBrush};
    Vec2 prev{100, 500};
    for (int i = 1; i <= 10; ++i) {
        const Vec2 next{100 + 2.0f * i, 500};
        EXPECT_EQ(graphics::stampStroke(*target_, brush, prev, next, {0, 0}), 0);
        EXPECT_EQ(prev, next) << "the point moves on although nothing was drawn";
    }
    for (uint8_t alpha : {row(500, 96, 1)[3], row(500, 110, 1)[3], row(500, 124, 1)[3]})
        EXPECT_EQ(alpha, 255);
}

TEST_F(BrushStrokeTest, StrokesWithTheBrushHaveSoftEdgesAndRoundEnds) {
    // The game's brush along a 200-unit line, painting onto nothing and erasing an opaque cover: either way
    // the covered share (alpha painted, or alpha taken away) is full in the middle and falls off over many
    // pixels at the side and past the end, further from the line at the end's middle than off to its side.
    const struct {
        const char* what;
        petal::Color4F before;
        petal::BlendFunc blend;
        bool erases;
    } cases[] = {
        {"paint", {0, 0, 0, 0}, petal::BlendFunc::alphaPremultiplied(), false},
        {"erase", {1, 1, 1, 1}, graphics::kEraseByBrush, true},
    };
    RefPtr<petal::Sprite> stamp = graphics::makeBrushStamp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fill(c.before);
        Vec2 prev{200, 600};
        ASSERT_EQ(graphics::stampStroke(*target_, graphics::Brush::from(*stamp, c.blend), prev, {400, 600}, {0, 0}),
                  200);
        auto covered = [&](int x, int y) {
            const int alpha = row(y, x, 1)[3];
            return c.erases ? 255 - alpha : alpha;
        };
        EXPECT_GE(covered(300, 600), 250) << "the middle of the line";
        int soft = 0;  // rows beside the line neither covered nor untouched
        for (int y = 600; y < 660; ++y)
            soft += covered(300, y) > 12 && covered(300, y) < 243;
        EXPECT_GE(soft, 10) << "a hard edge";
        EXPECT_EQ(covered(300, 655), 0) << "nothing far off the line";
        EXPECT_GT(covered(410, 600), 12) << "the end reaches past the last stamp";
        EXPECT_LT(covered(410, 600), 243) << "a hard end";
        EXPECT_GT(covered(410, 600), covered(390, 625)) << "a square end";
    }
}

}  // namespace
