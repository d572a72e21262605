// Render targets: drawing into them, showing them upright, saving them off the frame and loading them back,
// their work in steps that do not draw the window, and the window drawn only when what it shows changed.
#include "engine/scene/render_texture.h"

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/action/actions.h"
#include "engine/render/pending_saves.h"
#include "engine/runtime/engine.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "scene_fixture.h"

namespace petal::test {
namespace {

using RenderTextureTest = SceneTest;

// A target of 4 x 4 whose bottom row is red and the rest transparent.
RefPtr<RenderTexture> bottomRedTarget(Renderer& renderer) {
    auto target = RenderTexture::create(4, 4);
    RefPtr<LayerColor> bar = LayerColor::create({255, 0, 0, 255}, 4, 1);
    // These calls queue work; the render below carries it out, so the returned target already
    // holds its pixels.
    target->beginWithClear(renderer, 0, 0, 0, 0);
    bar->visit(renderer);
    target->end(renderer);
    renderer.render();
    return target;
}

TEST_F(RenderTextureTest, AFlippedSpriteOfATargetsTextureShowsItUpright) {
    auto source = bottomRedTarget(renderer());
    ASSERT_EQ(at(*source, 0, 0), (Rgba{255, 0, 0, 255}));
    ASSERT_EQ(at(*source, 0, 3), (Rgba{0, 0, 0, 0}));

    auto copy = RenderTexture::create(4, 4);
    RefPtr<Sprite> sprite = Sprite::createWithTexture(source->getSprite()->getTexture());
    // With the anchor in the corner, sprite and copy line up pixel for pixel, so row 3 of one can
    // be compared with row 0 of the other.
    sprite->setAnchorPoint({0, 0});
    drawInto(*copy, *sprite);
    EXPECT_EQ(at(*copy, 0, 3).r, 255) << "unflipped, a target's texture is upside down";
    sprite->setFlippedY(true);
    drawInto(*copy, *sprite);
    EXPECT_EQ(at(*copy, 0, 0).r, 255);
    EXPECT_EQ(at(*copy, 0, 3).r, 0);

    // The target as a node draws its own (flipped) sprite, centred on its position.
    source->setPosition(2, 2);
    // Centred on (2, 2), the 4 x 4 target exactly covers the copy, and its red row must land at
    // the bottom.
    drawInto(*copy, *source);
    EXPECT_EQ(at(*copy, 1, 0).r, 255);
    EXPECT_EQ(at(*copy, 1, 3).r, 0);
}

// A target shows only where drawing into it can have reached (one pixel around), wherever it is shown.
TEST_F(RenderTextureTest, ATargetShowsOnlyWhereItsDrawingReached) {
    auto paint = RenderTexture::create(32, 32);
    auto screen = RenderTexture::create(32, 32);
    // This sprite is made before anything is drawn into the target, so it must pick up the reached
    // area later, when it is shown.
    RefPtr<Sprite> viaTexture = Sprite::createWithTexture(RefPtr<Texture2D>(paint->getTexture()));
    viaTexture->setFlippedY(true);
    paint->setPosition(16, 16);
    viaTexture->setPosition(16, 16);
    struct Shown {
        // The pixels filled by showing the node, then one pixel inside the stamp and one far from
        // it.
        double fill;
        Rgba stamp, beside;
    };
    auto show = [&](Node& node) {
        // The counter keeps running, so the cost of one showing is the difference around the draw.
        const double before = renderer().stats().targetPixels;
        drawInto(*screen, node, {0, 0, 255, 255});  // the backdrop is a clear, not a fill
        return Shown{renderer().stats().targetPixels - before, at(*screen, 21, 6), at(*screen, 10, 20)};
    };
    const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};

    EXPECT_EQ(show(*paint).fill, 0) << "nothing drawn into the target yet";
    RefPtr<LayerColor> stamp = LayerColor::create({255, 0, 0, 255}, 4, 4);
    stamp->setPosition(20, 5);
    paint->begin(renderer());
    stamp->visit(renderer());
    paint->end(renderer());
    renderer().render();
    for (Node* node : {static_cast<Node*>(paint.get()), static_cast<Node*>(viaTexture.get())}) {
        const Shown shown = show(*node);
        // The 4 x 4 stamp grown by one pixel on each side makes 6 x 6, far less than the 32 x 32
        // of the whole target.
        EXPECT_EQ(shown.fill, 6 * 6);
        EXPECT_EQ(shown.stamp, red);
        EXPECT_EQ(shown.beside, blue);
    }
    // A transparent clear leaves nothing to show, so the reached area goes back to empty. The
    // opaque clear below touches every pixel, so the whole target counts as reached.
    paint->clear(renderer(), 0, 0, 0, 0);
    EXPECT_EQ(show(*paint).fill, 0) << "cleared";
    paint->clear(renderer(), 0, 1, 0, 1);
    EXPECT_EQ(show(*paint).fill, 32 * 32) << "filled";
}

TEST_F(RenderTextureTest, NodesVisitedIntoATargetUseTheirTransformRelativeToTheirParent) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(3);
    RefPtr<LayerColor> square = LayerColor::create({0, 0, 255, 255}, 1, 1);
    square->setPosition(2, 1);
    parent->addChild(square);
    auto target = RenderTexture::create(4, 4);
    // With the parent applied, the square would land at (106, 103) and be 3 x 3, outside this
    // target. Relative to its parent it is one pixel at (2, 1), and the clear neighbour shows that
    // the scale was left out too.
    drawInto(*target, *square);
    EXPECT_EQ(at(*target, 2, 1), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(*target, 3, 1), (Rgba{0, 0, 0, 0}));
}

TEST_F(RenderTextureTest, SaveHappensAtTheNextRenderAndLoadsBackTheSamePixels) {
    auto target = RenderTexture::create(3, 2);
    // Premultiplied contents with partial alpha: (51, 0, 0, 51) is straight (255, 0, 0, 51).
    RefPtr<LayerColor> layer = LayerColor::create({255, 0, 0, 51}, 2, 2);
    drawInto(*target, *layer);
    const std::string path = dir_ + "/Saved.png";
    ASSERT_TRUE(target->saveToFile(renderer(), "Saved.png"));
    target.reset();  // the queue keeps it until the read-back
    // Waiting first makes the next check mean something: the file is absent because no write has
    // been handed over, not because a writer is slow.
    petal::engine().saves().waitAll();
    EXPECT_FALSE(petal::engine().files().isFileExist(path)) << "nothing before the renderer runs";

    renderer().render();
    RefPtr<Texture2D> loaded = petal::engine().textures().addImage(path);  // waits for the write
    ASSERT_FALSE(loaded->isPlaceholder());
    // The file is decoded separately from the texture, to check that it stores straight alpha. The
    // layer covers two of the three columns, so a row ends in a transparent pixel.
    Image file;
    ASSERT_TRUE(file.initWithPngFile(path));
    ASSERT_EQ(file.width(), 3);
    ASSERT_EQ(file.height(), 2);
    const std::vector<uint8_t> straightRow = {255, 0, 0, 51, 255, 0, 0, 51, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(file.data().begin(), file.data().begin() + 12), straightRow);

    auto again = RenderTexture::create(3, 2);
    RefPtr<Sprite> sprite = Sprite::createWithTexture(loaded);
    sprite->setAnchorPoint({0, 0});
    drawInto(*again, *sprite);
    // Loading premultiplies again: 255 * 51 / 255 gives back 51, the value the target held before
    // saving.
    EXPECT_EQ(at(*again, 0, 0), (Rgba{51, 0, 0, 51}));
    EXPECT_EQ(at(*again, 1, 1), (Rgba{51, 0, 0, 51}));
    EXPECT_EQ(at(*again, 2, 0), (Rgba{0, 0, 0, 0}));
}

TEST_F(RenderTextureTest, SavesAreAtomicAndALoadWaitsForAPendingSave) {
    // Large enough that encoding takes a while; each save is one flat colour.
    auto target = RenderTexture::create(1024, 1024);
    const std::string path = dir_ + "/Big.png";
    RefPtr<LayerColor> fill = LayerColor::create({0, 0, 0, 255}, 1024, 1024);

    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, broken{0};
    // Reads the file over and over while the main thread replaces it. A file that exists must
    // decode, so a write done in place would show up as broken.
    std::thread reader([&] {
        while (!done) {
            Image image;
            // Before the first save there is no file yet, which must not count as broken.
            if (!std::ifstream(path)) continue;
            if (image.initWithPngFile(path))
                ++reads;
            else
                ++broken;
        }
    });
    for (int round = 1; round <= 6; ++round) {
        // Shades run from 40 to 240, so they fit a byte and differ in each round; a file left from
        // the round before would fail the probe.
        const uint8_t shade = uint8_t(round * 40);
        fill->setColor({shade, shade, shade});
        drawInto(*target, *fill);
        ASSERT_TRUE(target->saveToFile(renderer(), "Big.png"));
        renderer().render();
        // Empties the cache so that addImage has to go to the file, whose save may still be under
        // way.
        petal::engine().textures().removeAllTextures();
        RefPtr<Texture2D> loaded = petal::engine().textures().addImage(path);
        ASSERT_FALSE(loaded->isPlaceholder());
        auto probe = RenderTexture::create(1, 1);
        RefPtr<Sprite> sprite = Sprite::createWithTexture(loaded);
        // The large sprite is centred on the one pixel of the probe, which is enough because the
        // image has a single colour.
        sprite->setPosition(0.5f, 0.5f);
        drawInto(*probe, *sprite);
        EXPECT_EQ(at(*probe, 0, 0), (Rgba{shade, shade, shade, 255})) << "round " << round;
    }
    // The reader must have finished before its counters are compared and go out of scope.
    done = true;
    reader.join();
    EXPECT_EQ(broken, 0) << "a reader saw a half-written file";
    // Shows that the reader did decode files during the saves; otherwise zero broken ones would
    // say nothing.
    EXPECT_GT(reads, 0);
}

// A running scene that fills a side x side window with green, one pixel a design unit; returns the layer.
RefPtr<LayerColor> runGreenScene(int side) {
    Director& director = petal::engine().director();
    director.setFrameSize({float(side), float(side)});
    director.setDesignResolutionSize(float(side), float(side), ResolutionPolicy::FixedWidth);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<LayerColor> layer = LayerColor::create({0, 255, 0, 255}, float(side), float(side));
    scene->addChild(layer);
    // No step is taken here, because one of the tests counts the very first frame itself.
    director.runWithScene(scene);
    return layer;
}

TEST_F(RenderTextureTest, StepsThatDoNotDrawTheWindowStillRunTheTargetsWorkAndAReadBackDrawsIt) {
    Director& director = petal::engine().director();
    RefPtr<LayerColor> layer = runGreenScene(kWindow);
    director.step(1.0f / 60);
    ASSERT_EQ(windowPixel(32, 32), (Rgba{0, 255, 0, 255}));

    director.setDrawEveryFrame(false);
    // The window still holds the green frame, so a later red pixel proves that a new one was
    // drawn.
    layer->setColor({255, 0, 0});
    auto target = RenderTexture::create(4, 4);
    target->clear(0, 0, 1, 1);  // queued: runs at the next renderer pass
    const unsigned long drawn = director.getDrawnFrameCount();
    director.step(1.0f / 60);
    EXPECT_EQ(at(*target, 1, 1), (Rgba{0, 0, 255, 255})) << "the target's work ran";
    EXPECT_EQ(director.getDrawnFrameCount(), drawn) << "the window was not drawn";
    EXPECT_EQ(windowPixel(32, 32), (Rgba{255, 0, 0, 255})) << "a read-back draws the current frame first";
    EXPECT_EQ(director.getDrawnFrameCount(), drawn + 1);
    windowPixel(32, 32);
    EXPECT_EQ(director.getDrawnFrameCount(), drawn + 1) << "a window still up to date is not drawn again";

    // The first step draws nothing, the second answers the request, and the third shows that the
    // request was used up. Together with the read-back above, that makes two frames since the
    // count was taken.
    director.step(1.0f / 60);
    director.requestDraw();
    director.step(1.0f / 60);
    director.step(1.0f / 60);
    EXPECT_EQ(director.getDrawnFrameCount(), drawn + 2) << "a request draws one frame";
}

TEST_F(RenderTextureTest, DrawingWhenChangedDrawsNothingWhileNothingMovesAndEveryChangeOnce) {
    Director& director = petal::engine().director();
    RefPtr<LayerColor> layer = runGreenScene(kWindow);
    RefPtr<LayerColor> dot = LayerColor::create({0, 0, 255, 255}, 8, 8);
    director.getRunningScene()->addChild(dot);
    // Both settings are needed: the first turns off the draw at each step, the second brings it
    // back for steps that change something.
    director.setDrawEveryFrame(false);
    director.setDrawWhenChanged(true);
    auto drawnAfter = [&](int steps) {
        const unsigned long before = director.getDrawnFrameCount();
        for (int i = 0; i < steps; ++i)
            director.step(1.0f / 60);
        return director.getDrawnFrameCount() - before;
    };

    EXPECT_EQ(drawnAfter(1), 1u) << "the first frame";
    EXPECT_EQ(drawnAfter(30), 0u) << "nothing runs";
    // The delay lasts 15 of the 30 steps, so both running and finishing it must cause no draw.
    dot->runAction(DelayTime::create(0.25f));
    EXPECT_EQ(drawnAfter(30), 0u) << "a running action that changes nothing";

    // Ten sixtieths of a second are ten steps, each moving the dot; the other 20 steps must stay
    // idle.
    dot->runAction(MoveTo::create(10.0f / 60, {40, 40}));
    EXPECT_EQ(drawnAfter(30), 10u) << "a frame for each step of the move, then none";
    // The dot now covers 40 to 47 on both axes, so the last frame drawn has to show its final
    // place.
    EXPECT_EQ(windowPixel(44, 44), (Rgba{0, 0, 255, 255}));

    layer->setOpacity(128);
    EXPECT_EQ(drawnAfter(5), 1u) << "a changed colour";
    auto target = RenderTexture::create(4, 4);
    // The target is not part of the scene, yet its queued clear counts as a change and costs one
    // window frame.
    target->clear(1, 0, 0, 1);
    EXPECT_EQ(drawnAfter(5), 1u) << "render-target work";
    director.requestDraw();
    EXPECT_EQ(drawnAfter(5), 1u) << "a request";
}

}  // namespace
}  // namespace petal::test
