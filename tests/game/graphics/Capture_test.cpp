// Baking layers into one target (the newest bake holds everything baked so far and replaces the previous),
// and captures of gameLayer's children laid out as they stand on screen.
#include "graphics/Capture.h"

#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/graphics/RenderFixture.h"
#include "game/graphics/TestImages.h"
#include "state/SharedState.h"

using petal::RefPtr;

namespace {

// Checks graphics::bake and graphics::drawShifted by reading single pixels back from the targets
// they draw into. The bake test chains two bakes, handing the first to the second, and then runs a
// frame to see the older one leave the layer. The capture test builds a scene with an offset game
// layer for each window size and compares the recorded square with its place on screen.
class BakeTest : public RenderFixture {};

uint8_t alphaAt(petal::RenderTexture& target, int x, int y) {
    uint8_t p[4];
    target.getFrameBuffer().readPixels(x, y, 1, 1, p);
    return p[3];
}

TEST_F(BakeTest, TheNewestBakeHoldsEverythingBakedSoFar) {
    RefPtr<petal::Layer> layer = petal::Layer::create();
    run(layer);
    // The squares cover 75..125 and 275..325 on both axes, so they do not touch and (200, 200)
    // stays empty.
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
    // The second bake drew into a target of its own and left the first as it was. This has to be
    // read before the next frame, which removes the first bake from the layer; a is a plain
    // pointer and does not keep it alive.
    EXPECT_EQ(alphaAt(*a, 300, 300), 0);

    frame();
    EXPECT_EQ(layer->getChildrenCount(), 1u) << "the previous bake has removed itself";
    EXPECT_EQ(layer->getChildren()[0].get(), b);
}

class ShiftedCaptureTest : public RenderFixture {};

TEST_F(ShiftedCaptureTest, RecordsTheNodesWhereTheyStandOnScreenOnEveryScreenShape) {
    for (const petal::Size window : {petal::Size{640, 1136}, petal::Size{1080, 2340}}) {
        SCOPED_TRACE(window.height);
        openWindow(int(window.width), int(window.height));
        RefPtr<petal::Layer> scene = petal::Layer::create();
        RefPtr<petal::Layer> game = petal::Layer::create();
        // Read after openWindow, which computes these globals for the new window.
        game->setPosition(GameLayerPositionX, GameLayerPositionY);
        scene->addChild(game);
        run(scene);
        RefPtr<petal::Sprite> square = testimages::solid(100, 100);
        square->setPosition(320, 568);
        game->addChild(square);

        RefPtr<petal::RenderTexture> target = graphics::makeLayerTarget(*game);
        ASSERT_TRUE(target);
        // The null entry checks that the list may contain missing nodes.
        graphics::captureUnsqueezed([&] { graphics::drawShifted(*target, {square.get(), nullptr}); });
        EXPECT_EQ(square->getPosition(), petal::Vec2(320, 568)) << "put back";

        // On screen the square spans x 270..370 and y 518..618 plus the game layer's offset.
        const int x = int(270 + GameLayerPositionX), y = int(518 + GameLayerPositionY);
        // The samples lie two pixels or more from the edges, which leaves room for the offset
        // being cut to whole pixels.
        EXPECT_EQ(alphaAt(*target, x + 2, y + 2), 255);
        EXPECT_EQ(alphaAt(*target, x + 97, y + 97), 255);
        EXPECT_EQ(alphaAt(*target, x - 2, y + 50), 0);
        EXPECT_EQ(alphaAt(*target, x + 50, y - 2), 0);
        EXPECT_EQ(alphaAt(*target, x + 50, y + 102), 0);
    }
}

}  // namespace
