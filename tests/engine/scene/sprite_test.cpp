// Sprites: size, anchor, tint and opacity in premultiplied colours, texture rectangles, flips, placeholders.
#include "engine/scene/sprite.h"

#include "engine/base/log.h"
#include "engine/render/program_cache.h"
#include "engine/runtime/engine.h"
#include "scene_fixture.h"

namespace petal::test {
namespace {

using SpriteTest = SceneTest;

// The 4 x 2 image is centred on (4, 4), so it covers x 2 to 5 and y 3 to 4. The checks take
// opposite corners of that block and then pixels one step outside it. Opacity 51 is 51/255 = 0.2,
// and premultiplied red is 255 * 0.2 = 51, the same as the alpha.
TEST_F(SpriteTest, DrawsCentredOnItsPositionWithPremultipliedTintAndOpacity) {
    RefPtr<Sprite> sprite = Sprite::create(writeSolidPng("white.png", 4, 2, {255, 255, 255, 255}));
    EXPECT_EQ(sprite->getContentSize(), (Size{4, 2}));
    EXPECT_EQ(sprite->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->getTextureFile(), "white.png");
    sprite->setPosition(4, 4);
    sprite->setColor({255, 0, 0});
    sprite->setOpacity(51);
    auto target = RenderTexture::create(8, 8);
    drawInto(*target, *sprite);
    EXPECT_EQ(at(*target, 2, 3), (Rgba{51, 0, 0, 51}));
    EXPECT_EQ(at(*target, 5, 4), (Rgba{51, 0, 0, 51}));
    EXPECT_EQ(at(*target, 1, 3), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(at(*target, 6, 3), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(at(*target, 3, 5), (Rgba{0, 0, 0, 0}));
}

TEST_F(SpriteTest, TextureRectAndFlipsPickTheRightTexels) {
    // 2 x 2 image, top row red, green; bottom row blue, white.
    writePng("quad.png", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    auto target = RenderTexture::create(2, 2);
    RefPtr<Sprite> sprite = Sprite::create("quad.png");
    sprite->setAnchorPoint({0, 0});
    drawInto(*target, *sprite);
    // Target rows count from the bottom, so y = 1 is the upper row of this 2 x 2 target.
    EXPECT_EQ(at(*target, 0, 1), red) << "the image's top row is drawn on top";
    EXPECT_EQ(at(*target, 1, 0), white);

    // Both flips together swap diagonal corners: red and white trade places.
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    drawInto(*target, *sprite);
    EXPECT_EQ(at(*target, 0, 1), white);
    EXPECT_EQ(at(*target, 1, 0), red);

    sprite->setFlippedX(false);
    sprite->setFlippedY(false);
    sprite->setTextureRect({1, 0, 1, 1});  // origin at the image's top-left
    EXPECT_EQ(sprite->getContentSize(), (Size{1, 1}));
    // Column 1 of row 0 is the green texel. The earlier draws filled all four pixels, so the empty
    // (1, 1) below also depends on the target being cleared before this draw.
    drawInto(*target, *sprite);
    EXPECT_EQ(at(*target, 0, 0), green);
    EXPECT_EQ(at(*target, 1, 1), (Rgba{0, 0, 0, 0}));
    (void)blue;
}

TEST_F(SpriteTest, MissingImageShowsThePlaceholderAndLogsOnce) {
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](const std::string& line) { lines.push_back(line); });
    RefPtr<Sprite> sprite = Sprite::create("Nowhere.png");
    // Restored before the first ASSERT, which may leave the test early: the sink holds a reference
    // to the local lines.
    setLogSink(previous);
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
    EXPECT_EQ(sprite->getContentSize(), (Size{32, 32}));
    EXPECT_EQ(sprite->getTextureFile(), "Nowhere.png");
    EXPECT_EQ(lines, std::vector<std::string>{"texture: cannot read \"Nowhere.png\""});
}

TEST_F(SpriteTest, SpritesOfOneTextureBatchUnlessTheirStateDiffers) {
    const std::string dot = writeSolidPng("dot.png", 2, 2, {255, 255, 255, 255});
    auto target = RenderTexture::create(16, 16);
    RefPtr<Node> stroke = Node::create();
    for (int i = 0; i < 50; ++i) {
        RefPtr<Sprite> stamp = Sprite::create(dot);
        stamp->setPosition(float(i % 16), 8);
        // All the stamps share one texture and one blend function, so nothing in their state
        // splits the batch.
        stamp->setBlendFunc({0, 0x303});
        stroke->addChild(stamp);
    }
    // The counter is a running total, so only the difference across a draw counts.
    uint64_t before = renderer().drawCallCount();
    drawInto(*target, *stroke);
    EXPECT_EQ(renderer().drawCallCount() - before, 1u) << "fifty stamps, one draw";

    // Child 10 splits the run in three: children 0 to 9, child 10 alone, then 11 to 49. The cast
    // holds because the loop above added nothing but sprites.
    static_cast<Sprite*>(stroke->getChildren()[10].get())
        ->setProgram(petal::engine().programs().alphaTestProgram());
    before = renderer().drawCallCount();
    drawInto(*target, *stroke);
    EXPECT_EQ(renderer().drawCallCount() - before, 3u)
        << "a sprite with its own program state breaks the batch";
}

}  // namespace
}  // namespace petal::test
