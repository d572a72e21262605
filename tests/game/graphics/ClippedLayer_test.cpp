// A colour layer cut to a shape, plain and inverted, drawn into a target with a stencil buffer.
#include "graphics/ClippedLayer.h"

#include "engine/scene/clipping_node.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/graphics/RenderFixture.h"
#include "game/graphics/TestImages.h"
#include "graphics/Capture.h"

using petal::RefPtr;

namespace {

// Draws a blue square through a clipping node shaped like a disc and reads back one pixel at the
// centre and one near a corner. Inverting the clip must swap which of the two is covered.
class ClippedLayerTest : public RenderFixture {};

TEST_F(ClippedLayerTest, ContentShowsInsideOrOutsideTheShape) {
    RefPtr<petal::Layer> layer = petal::Layer::create();
    run(layer);
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        // A disc of radius 50 in a box of 100. The corner sample is 48 units from the centre on
        // each axis, about 68 in a straight line, so it is outside the disc but inside the square.
        RefPtr<petal::Sprite> shape = testimages::ring(100, 50, 0);
        shape->setPosition(200, 200);
        RefPtr<petal::Sprite> colour = testimages::solid(100, 100, {0, 0, 255, 255});
        colour->setPosition(200, 200);
        RefPtr<petal::ClippingNode> clip = graphics::makeClippedLayer(shape, inverted, {colour});
        // The true asks for a stencil buffer, which the clipping node needs to cut its content.
        RefPtr<petal::RenderTexture> target = graphics::makeLayerTarget(*layer, true);
        graphics::captureUnsqueezed([&] { graphics::drawInto(*target, {clip.get()}); });

        uint8_t centre[4], corner[4];
        target->getFrameBuffer().readPixels(200, 200, 1, 1, centre);
        target->getFrameBuffer().readPixels(152, 152, 1, 1, corner);  // inside the square, outside the disc
        EXPECT_EQ(centre[3], inverted ? 0 : 255);
        EXPECT_EQ(corner[3], inverted ? 255 : 0);
    }
}

}  // namespace
