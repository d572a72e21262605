// Stencil clipping by a sprite's opaque texels, in a render target with a stencil and in the window.
#include "engine/scene/clipping_node.h"

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "scene_fixture.h"

namespace petal::test {
namespace {

class ClippingNodeTest : public SceneTest {
protected:
    // 8 x 8 with the left half opaque and the right half at alpha 0; content a full green layer.
    RefPtr<ClippingNode> clip(bool inverted) {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pixels.insert(pixels.end(), {255, 255, 255, uint8_t(x < 4 ? 255 : 0)});
        RefPtr<Sprite> stencil = Sprite::create(writePng("half.png", 8, 8, pixels));
        stencil->setPosition(4, 4);
        RefPtr<Node> holder = Node::create();
        holder->addChild(stencil);
        RefPtr<ClippingNode> node = ClippingNode::create(holder);
        node->setAlphaThreshold(0);
        node->setInverted(inverted);
        node->addChild(LayerColor::create({0, 255, 0, 255}, 8, 8));
        return node;
    }
};

TEST_F(ClippingNodeTest, ShowsContentOnlyInsideOrOutsideTheStencilInATarget) {
    for (bool inverted : {false, true})
        for (uint8_t stencilOpacity : {255, 0}) {
            // The texels' own alpha decides, not the stencil sprite's opacity.
            SCOPED_TRACE(std::string(inverted ? "inverted" : "not inverted") + ", stencil opacity " +
                         std::to_string(stencilOpacity));
            auto target = RenderTexture::create(8, 8, RenderTexture::PixelFormat::RGBA8888, true);
            RefPtr<ClippingNode> node = clip(inverted);
            node->getStencil()->getChildren()[0]->setOpacity(stencilOpacity);
            drawInto(*target, *node);
            const Rgba green{0, 255, 0, 255}, none{0, 0, 0, 0};
            EXPECT_EQ(at(*target, 0, 0), inverted ? none : green);
            EXPECT_EQ(at(*target, 3, 7), inverted ? none : green);
            EXPECT_EQ(at(*target, 4, 0), inverted ? green : none);
            EXPECT_EQ(at(*target, 7, 7), inverted ? green : none);
        }
}

TEST_F(ClippingNodeTest, NestedInTheWindowThroughTheDirector) {
    Director& director = petal::engine().director();
    director.setFrameSize({64, 64});
    director.setDesignResolutionSize(16, 16, ResolutionPolicy::FixedWidth);
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 255, 255}, 16, 16));
    // An inverted clip inside a normal one: only the stencil's right half shows green.
    RefPtr<ClippingNode> outer = clip(false);
    outer->removeAllChildren();
    RefPtr<LayerColor> band = LayerColor::create({255, 0, 0, 255}, 8, 4);  // the outer stencil: bottom half
    outer->setStencil(band);
    outer->setAlphaThreshold(1);
    outer->addChild(clip(true));
    scene->addChild(outer);
    director.runWithScene(scene);
    director.step(1.0f / 60);
    const Rgba green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // One design unit is 4 window pixels.
    EXPECT_EQ(windowPixel(6 * 4, 1 * 4), green) << "inside the band, outside the inner stencil";
    EXPECT_EQ(windowPixel(1 * 4, 1 * 4), blue) << "the inner stencil hides it";
    EXPECT_EQ(windowPixel(6 * 4, 6 * 4), blue) << "outside the band";
    EXPECT_EQ(windowPixel(12 * 4, 1 * 4), blue) << "outside the band";
}

}  // namespace
}  // namespace petal::test
