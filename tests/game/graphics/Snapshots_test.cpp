// Result images: saved at full height under a squeeze, loaded back as drawn, and missing or broken files.
#include "graphics/Snapshots.h"

#include <fstream>

#include "engine/render/image.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/graphics/RenderFixture.h"
#include "game/graphics/TestImages.h"
#include "graphics/Capture.h"

using petal::RefPtr;

namespace {

class SnapshotsTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        layer_ = petal::Layer::create();
        scene_ = run(layer_);
    }

    // The writer's order: unsqueezed capture of a square of `color` at (x, y), then the save.
    void saveSquare(const char* name, petal::Color4B color, float x, float y) {
        RefPtr<petal::Sprite> square = testimages::solid(100, 100, color);
        square->setPosition(x, y);
        snapshots::saveCapture(*layer_, name, {square.get()});
        frame();  // the renderer's next pass carries the save out
    }

    RefPtr<petal::Layer> layer_;
    RefPtr<petal::Scene> scene_;
};

TEST_F(SnapshotsTest, ASavedResultLoadsBackAsDrawnAtFullHeight) {
    petal::SettingsStore::getInstance()->setFloat(keys::AdScale, 0.9f);
    scene_->setScaleY(0.9f);
    saveSquare(snapshots::HairPhoto, {200, 40, 10, 255}, 320, 568);
    EXPECT_FLOAT_EQ(scene_->getScaleY(), 0.9f) << "squeezed again after the capture";

    RefPtr<petal::Sprite> loaded = snapshots::load(snapshots::HairPhoto);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getContentSize(), layer_->getContentSize());

    petal::Image image;
    ASSERT_TRUE(image.initWithPngFile(snapshots::path(snapshots::HairPhoto)));
    ASSERT_EQ(image.height(), 1136);
    auto pixel = [&](int x, int yFromBottom) {
        const uint8_t* p = &image.data()[(size_t(image.height() - 1 - yFromBottom) * image.width() + x) * 4];
        return petal::Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(pixel(320, 568), petal::Color4B(200, 40, 10, 255));
    EXPECT_EQ(pixel(320, 617), petal::Color4B(200, 40, 10, 255)) << "the square keeps its full height";
    EXPECT_EQ(pixel(10, 10).a, 0);
    EXPECT_EQ(pixel(320, 619).a, 0);
}

TEST_F(SnapshotsTest, ASaveReplacesWhatAnEarlierLoadCached) {
    saveSquare(snapshots::FairyPhoto, {255, 0, 0, 255}, 100, 100);
    RefPtr<petal::Sprite> first = snapshots::load(snapshots::FairyPhoto);
    ASSERT_TRUE(first);
    saveSquare(snapshots::FairyPhoto, {0, 0, 255, 255}, 100, 100);
    RefPtr<petal::Sprite> second = snapshots::load(snapshots::FairyPhoto);
    ASSERT_TRUE(second);
    EXPECT_NE(first->getTexture(), second->getTexture());
}

TEST_F(SnapshotsTest, AMissingOrBrokenFileMeansTheDefaultLook) {
    EXPECT_FALSE(snapshots::load(snapshots::HairPhoto));
    for (const char* junk : {"", "not a png at all", "\x89PNG\r\n\x1a\n truncated"}) {
        std::ofstream(snapshots::path(snapshots::FairyPhoto), std::ios::binary) << junk;
        EXPECT_FALSE(snapshots::load(snapshots::FairyPhoto)) << '"' << junk << '"';
    }
}

TEST_F(SnapshotsTest, ThePhotoLeavesOutTheHiddenControlsAndSqueezesAgainFromTheNextFrame) {
    petal::SettingsStore::getInstance()->setFloat(keys::AdScale, 0.9f);
    scene_->setScaleY(0.9f);
    RefPtr<petal::Sprite> girl = testimages::solid(100, 100, {0, 200, 0, 255});
    girl->setPosition(320, 568);
    RefPtr<petal::Sprite> camera = testimages::solid(50, 50, {0, 0, 255, 255});
    camera->setPosition(500, 1000);
    layer_->addChild(girl);
    layer_->addChild(camera);

    snapshots::savePhoto(*layer_, *layer_, {320, 568}, snapshots::Velmora_PS, {camera.get(), nullptr});
    EXPECT_TRUE(camera->isVisible()) << "shown again";
    EXPECT_FLOAT_EQ(scene_->getScaleY(), 1) << "the squeeze comes back as an action";
    frame();
    EXPECT_FLOAT_EQ(scene_->getScaleY(), 0.9f);

    ASSERT_TRUE(snapshots::load(snapshots::Velmora_PS)) << "saved at that pass";
    petal::Image image;
    ASSERT_TRUE(image.initWithPngFile(snapshots::path(snapshots::Velmora_PS)));
    auto alpha = [&](int x, int yFromBottom) {
        return image.data()[(size_t(image.height() - 1 - yFromBottom) * image.width() + x) * 4 + 3];
    };
    EXPECT_EQ(alpha(320, 568), 255);
    EXPECT_EQ(alpha(320, 617), 255) << "at full height";
    EXPECT_EQ(alpha(500, 1000), 0) << "no controls in the photo";
}

TEST_F(SnapshotsTest, AResultWrittenEarlierInTheVisitLoadsWithoutTheExistenceTest) {
    saveSquare(snapshots::BGS, {10, 20, 30, 255}, 100, 100);
    RefPtr<petal::Sprite> baked = snapshots::loadWritten(snapshots::BGS);
    ASSERT_TRUE(baked);
    EXPECT_EQ(baked->getContentSize(), layer_->getContentSize());
    RefPtr<petal::Sprite> missing = snapshots::loadWritten(snapshots::HGS);
    ASSERT_TRUE(missing) << "a placeholder, not a crash";
    EXPECT_TRUE(missing->getTexture()->isPlaceholder());
}

}  // namespace
