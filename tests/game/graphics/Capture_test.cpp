// Baking layers into one target: the newest bake holds everything baked so far and replaces the previous.
#include "graphics/Capture.h"

#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/graphics/RenderFixture.h"
#include "game/graphics/TestImages.h"

using petal::RefPtr;

namespace {

class BakeTest : public RenderFixture {};

uint8_t alphaAt(petal::RenderTexture& target, int x, int y) {
    uint8_t p[4];
    target.getFrameBuffer().readPixels(x, y, 1, 1, p);
    return p[3];
}

TEST_F(BakeTest, TheNewestBakeHoldsEverythingBakedSoFar) {
    RefPtr<petal::Layer> layer = petal::Layer::create();
    run(layer);
    RefPtr<petal::Sprite> first = testimages::solid(50, 50), second = testimages::solid(50, 50);
    first->setPosition(100, 100);
    second->setPosition(300, 300);

    petal::RenderTexture* a = graphics::bake(*layer, 1, {first.get()}, nullptr);
    ASSERT_TRUE(a);
    petal::RenderTexture* b = graphics::bake(*layer, 1, {second.get()}, a);
    ASSERT_TRUE(b);
    EXPECT_EQ(alphaAt(*b, 100, 100), 255) << "the earlier bake is carried over";
    EXPECT_EQ(alphaAt(*b, 300, 300), 255);
    EXPECT_EQ(alphaAt(*b, 200, 200), 0);
    EXPECT_EQ(alphaAt(*a, 300, 300), 0);

    frame();
    EXPECT_EQ(layer->getChildrenCount(), 1u) << "the previous bake has removed itself";
    EXPECT_EQ(layer->getChildren()[0].get(), b);
}

}  // namespace
