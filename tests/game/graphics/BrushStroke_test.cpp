// Stroke stamping into a render target: spacing, the skip threshold and the erase blend.
#include "graphics/BrushStroke.h"

#include <vector>

#include "engine/scene/render_texture.h"
#include "game/graphics/RenderFixture.h"
#include "game/graphics/TestImages.h"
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
        testimages::solid(8, 8)->getTexture(), {255, 255, 255}, 1, graphics::kEraseWhereOpaque};
    Vec2 prev{100, 500};
    for (int i = 1; i <= 10; ++i) {
        const Vec2 next{100 + 2.0f * i, 500};
        EXPECT_EQ(graphics::stampStroke(*target_, brush, prev, next, {0, 0}), 0);
        EXPECT_EQ(prev, next) << "the point moves on although nothing was drawn";
    }
    for (uint8_t alpha : {row(500, 96, 1)[3], row(500, 110, 1)[3], row(500, 124, 1)[3]})
        EXPECT_EQ(alpha, 255);
}

TEST_F(BrushStrokeTest, EraseWhereOpaqueClearsTheWholeStampRectangle) {
    fill({1, 1, 1, 1});
    // A disc brush: its corners are transparent, yet the whole square is erased from an opaque cover.
    graphics::Brush brush{
        testimages::ring(20, 10, 0)->getTexture(), {255, 255, 255}, 1, graphics::kEraseWhereOpaque};
    Vec2 prev{200, 600};
    EXPECT_EQ(graphics::stampStroke(*target_, brush, prev, {203, 600}, {0, 0}), 3);
    // Stamps at x 200, 201, 202 cover [190, 212] x [590, 610].
    for (int y : {590, 600, 609}) {
        const std::vector<uint8_t> line = row(y, 190, 22);
        for (int x = 0; x < 22; ++x)
            ASSERT_EQ(line[x * 4 + 3], 0) << "x " << 190 + x << " y " << y;
    }
    EXPECT_EQ(row(600, 189, 1)[3], 255);
    EXPECT_EQ(row(611, 200, 1)[3], 255);
}

}  // namespace
