// Trimmed images: a sprite of an image stored cropped (listed in its folder's "trim.tsv") has the whole
// image's size and draws exactly what the whole image draws, flipped, cut to a rectangle, under a blend
// that changes the destination where texels are transparent, and as a whole-quad stencil.
#include <fstream>

#include "engine/render/image.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "scene_fixture.h"

namespace petal::test {
namespace {

constexpr int kW = 12, kH = 10;
constexpr int kLeft = 5, kTop = 2, kStoredW = 5, kStoredH = 6;  // the opaque 3 x 4 block, one pixel around

class TrimmedSpriteTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The whole image: a block of colours at (6..8, 3..6), transparent elsewhere.
        std::vector<uint8_t> whole(size_t(kW * kH) * 4, 0), stored;
        for (int y = 3; y < 7; ++y)
            for (int x = 6; x < 9; ++x) {
                uint8_t* p = &whole[size_t(y * kW + x) * 4];
                p[0] = uint8_t(40 * x), p[1] = uint8_t(30 * y), p[2] = 200,
                p[3] = uint8_t(y == 3 ? 128 : 255);
            }
        for (int y = kTop; y < kTop + kStoredH; ++y)
            stored.insert(stored.end(), &whole[size_t(y * kW + kLeft) * 4],
                          &whole[size_t(y * kW + kLeft + kStoredW) * 4]);
        writePng("whole.png", kW, kH, whole);
        writePng("trimmed.png", kStoredW, kStoredH, stored);
        std::ofstream(dir_ + "/trim.tsv") << "# name width height left top\ntrimmed.png\t" << kW << '\t' << kH
                                          << '\t' << kLeft << '\t' << kTop << '\n';
    }

    // Draws the sprite set up by `style` over a grey backdrop into a target; returns every pixel.
    std::vector<Rgba> drawn(const std::string& file, const std::function<void(Sprite&)>& style) {
        RefPtr<Node> root = Node::create();
        root->addChild(LayerColor::create({90, 90, 90, 255}, 16, 16));
        RefPtr<Sprite> sprite = Sprite::create(file);
        sprite->setPosition(8, 7);
        style(*sprite);
        root->addChild(sprite);
        auto target = RenderTexture::create(16, 16, RenderTexture::PixelFormat::RGBA8888, true);
        drawInto(*target, *root);
        return allPixels(*target);
    }
};

TEST_F(TrimmedSpriteTest, KeepsTheWholeSizeAndDrawsWhatTheWholeImageDraws) {
    RefPtr<Sprite> whole = Sprite::create("whole.png"), trimmed = Sprite::create("trimmed.png");
    EXPECT_EQ(trimmed->getContentSize(), (Size{kW, kH}));
    EXPECT_EQ(trimmed->getBoundingBox(), whole->getBoundingBox());
    EXPECT_EQ(trimmed->getTexture()->pixelsWide(), kStoredW);

    const struct {
        const char* name;
        std::function<void(Sprite&)> style;
    } cases[] = {
        {"plain", [](Sprite&) {}},
        {"scaled and turned", [](Sprite& s) { s.setScale(1.3f), s.setRotation(90); }},
        {"flipped", [](Sprite& s) { s.setFlippedX(true), s.setFlippedY(true); }},
        {"a rectangle through the block",
         [](Sprite& s) {
             s.setTextureRect({7, 1, 4, 4});
         }},
        {"a rectangle beside the block",
         [](Sprite& s) {
             s.setTextureRect({0, 0, 4, 4});
         }},
        {"clearing under transparent texels",
         [](Sprite& s) {
             s.setBlendFunc({1, 0});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawn("trimmed.png", c.style), drawn("whole.png", c.style));
    }
}

TEST_F(TrimmedSpriteTest, StencilsCountTheWholeRectangleOnlyWhenWholeQuadsCount) {
    for (float threshold : {0.f, 1.f}) {
        SCOPED_TRACE(threshold);
        auto clipped = [&](const std::string& file) {
            return drawn(file, [threshold, file](Sprite& s) {
                // A clip of a full red layer at the sprite's centre, with the image as its stencil.
                RefPtr<ClippingNode> clip = ClippingNode::create(Sprite::create(file));
                clip->setAlphaThreshold(threshold);
                RefPtr<LayerColor> red = LayerColor::create({255, 0, 0, 255}, 16, 16);
                red->setPosition(-8, -7);
                clip->addChild(red);
                clip->setPosition(kW / 2.f, kH / 2.f);
                s.addChild(clip);
                s.setOpacity(0);
            });
        };
        EXPECT_EQ(clipped("trimmed.png"), clipped("whole.png"));
    }
}

TEST_F(TrimmedSpriteTest, AnImageReadOutsideTheCacheComesBackWhole) {
    Image whole, trimmed;
    ASSERT_TRUE(whole.initWithPngFile(dir_ + "/whole.png"));
    ASSERT_TRUE(trimmed.initWithPngFile(dir_ + "/trimmed.png"));
    EXPECT_EQ(trimmed.width(), kW);
    EXPECT_EQ(trimmed.height(), kH);
    EXPECT_EQ(trimmed.data(), whole.data());
}

}  // namespace
}  // namespace petal::test
