// The pixel-exact sprite test, on the plain layout and where parents offset, scale or squeeze the sprites.
#include "graphics/CollisionDetection.h"

#include "engine/render/program_cache.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "game/graphics/RenderFixture.h"
#include "game/graphics/TestImages.h"

using petal::RefPtr;
using petal::Sprite;
using petal::Vec2;

namespace {

// Runs a table of sprite pairs through CollisionDetection::collidesWithSprite under several
// layouts and expects the same answers in each. pairs() supplies functions that make the sprites,
// and checkPairs places one sprite in the offset game layer and the other on the scene layer at
// the matching screen spot. It also checks that the query leaves positions, blending and program
// state as they were. Two further tests cover the case that needs no drawing and the size of the
// read buffer.
struct Pair {
    const char* what;
    std::function<RefPtr<Sprite>()> first, second;
    Vec2 at1, at2;  // gameLayer coordinates
    bool collide;
    bool pixelExact;  // depends on single pixels, so only meaningful unscaled
};

// The rings have an outer radius of 90 and a hole of 70 in a box of 200. Centres 185 apart make
// the boxes overlap by 15, yet the rings miss, as 185 is more than 180. A disc of radius 20 fits
// in the hole, but 80 off centre it spans 60..100 and meets the band at 70..90. The ten-unit boxes
// at 100 and 109 share the single pixel 104..105 on each axis; at 110 they only touch.
std::vector<Pair> pairs() {
    auto ring = [] { return testimages::ring(200, 90, 70); };
    auto disc = [] { return testimages::ring(40, 20, 0); };
    return {
        {"rings side by side, boxes overlapping", ring, ring, {200, 500}, {385, 500}, false, false},
        {"rings crossing", ring, ring, {200, 500}, {300, 500}, true, false},
        {"disc inside a ring's hole", ring, disc, {300, 600}, {300, 600}, false, false},
        {"disc on a ring", ring, disc, {300, 600}, {300, 680}, true, false},
        {"one shared opaque pixel",
         [] { return testimages::pixel(10, 9, 0); },
         [] { return testimages::pixel(10, 0, 9); },
         {100, 100},
         {109, 109},
         true,
         true},
        {"opaque pixels one apart",
         [] { return testimages::pixel(10, 9, 0); },
         [] { return testimages::pixel(10, 0, 9); },
         {100, 100},
         {110, 109},
         false,
         true},
    };
}

class CollisionDetectionTest : public RenderFixture {
protected:
    // Runs a scene layer holding a gameLayer placed and scaled as the activities place it; the first
    // sprite lies in gameLayer, the second on the scene layer at the same spot on screen.
    void checkPairs(bool squeezed) {
        RefPtr<petal::Layer> sceneLayer = petal::Layer::create();
        RefPtr<petal::Layer> gameLayer = petal::Layer::create();
        gameLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
        sceneLayer->addChild(gameLayer);
        RefPtr<petal::Scene> scene = run(sceneLayer);
        // Set on the scene, so it squeezes both layers and the two sprites alike.
        if (squeezed) scene->setScaleY(0.9f);
        frame();

        for (const Pair& p : pairs()) {
            // At a scale of 0.9 one image pixel no longer fills one whole screen pixel, so these
            // answers would mean nothing.
            if (squeezed && p.pixelExact) continue;
            SCOPED_TRACE(p.what);
            RefPtr<Sprite> a = p.first(), b = p.second();
            a->setPosition(p.at1);
            gameLayer->addChild(a);
            sceneLayer->addChild(b);
            // at2 is in game layer coordinates but b hangs on the scene layer, so the point goes
            // through world space. Without this, b would be off by the game layer's offset.
            b->setPosition(sceneLayer->convertToNodeSpace(gameLayer->convertToWorldSpace(p.at2)));
            const Vec2 keptB = b->getPosition();

            EXPECT_EQ(CollisionDetection::getInstance()->collidesWithSprite(a.get(), b.get()), p.collide);

            for (Sprite* s : {a.get(), b.get()}) {
                EXPECT_EQ(s->getProgramState(), petal::engine().programs().standardState().get());
                EXPECT_EQ(s->getBlendFunc(), petal::BlendFunc::alphaPremultiplied());
            }
            EXPECT_EQ(a->getPosition(), p.at1);
            EXPECT_EQ(b->getPosition(), keptB);
            a->removeFromParent();
            b->removeFromParent();
        }
    }
};

TEST_F(CollisionDetectionTest, AnswersOnThePlainLayout) {
    checkPairs(false);
}

TEST_F(CollisionDetectionTest, SameAnswersOnAWideWindowWithTheFrameCentred) {
    openWindow(1536, 2048);
    // Confirms that the offset is not zero here; otherwise this would not test sprites whose
    // parents lie apart.
    ASSERT_FLOAT_EQ(GameLayerPositionX, 106);
    checkPairs(false);
}

TEST_F(CollisionDetectionTest, SameAnswersUnderABannerSqueeze) {
    checkPairs(true);
}

TEST_F(CollisionDetectionTest, BoxesApartRenderNothing) {
    RefPtr<petal::Layer> layer = petal::Layer::create();
    RefPtr<Sprite> a = testimages::solid(50, 50), b = testimages::solid(50, 50);
    a->setPosition(100, 100);
    b->setPosition(300, 100);
    layer->addChild(a);
    layer->addChild(b);
    run(layer);
    frame();
    CollisionDetection* detection = CollisionDetection::getInstance();
    // Both counters are taken after the frame and compared as differences, so earlier drawing and
    // earlier reads do not count.
    const uint64_t draws = renderer().drawCallCount();
    const int reads = detection->readCount();
    EXPECT_FALSE(detection->collidesWithSprite(a.get(), b.get()));
    EXPECT_EQ(detection->readCount(), reads);
    EXPECT_EQ(renderer().drawCallCount(), draws);
}

// A request of zero size becomes 1 by 1. The block is judged by area: 20 x 10 and 10 x 20 are both
// 200 pixels and 5 x 5 is only 25, so the pointer stays the same while readSize follows the latest
// request.
TEST(PixelReaderNode, BufferOnlyGrows) {
    auto reader = CollisionDetection::PixelReaderNode::create({0, 0});
    EXPECT_EQ(reader->readSize(), petal::Size(1, 1));
    reader->setReadSize({20, 10});
    const uint8_t* grown = reader->buffer();
    reader->setReadSize({10, 20});  // same area: the block stays
    EXPECT_EQ(reader->buffer(), grown);
    reader->setReadSize({5, 5});
    EXPECT_EQ(reader->buffer(), grown);
    EXPECT_EQ(reader->readSize(), petal::Size(5, 5));
}

}  // namespace
