// The saved hair and wings put on the character by later levels, with and without their files.
#include "scenes/frame/SavedLooks.h"

#include <vector>

#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "game/graphics/RenderFixture.h"
#include "graphics/Snapshots.h"

using petal::Vec2;

namespace {

// Calls frame::addSavedHair and frame::addSavedWings on one running game layer, first with no
// saved picture and then with one the test has written. SetUp runs the layer in a scene, and
// writeResult stores a flat picture of the layer's size under the name the feature reads. Each
// test then clears the layer and repeats the call, so the same arguments take the other branch.
// The checks without a file must come before writeResult, because the picture stays for the rest
// of the test.
class SavedLooksTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        game_ = petal::Layer::create();
        run(game_);
    }
    // A saved look of the size the game saves it at: the game layer's.
    void writeResult(const char* name) const {
        const int w = int(game_->getContentSize().width), h = int(game_->getContentSize().height);
        petal::Image image;
        // Four bytes per pixel, all 200. The cast to size_t comes first so that the whole product
        // is computed in size_t, not int.
        image.initWithPixels(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 200), false);
        // ASSERT_TRUE needs a function returning void. A failure here leaves only writeResult, and
        // the calling test goes on.
        ASSERT_TRUE(image.saveToPng(snapshots::path(name)));
    }

    petal::RefPtr<petal::Layer> game_;
};

TEST_F(SavedLooksTest, HairIsTheSavedImageOrHairstyleOneInBlack) {
    for (const frame::HairPlacement& at : {frame::kMakeUpHair, frame::kDressupHair}) {
        SCOPED_TRACE(at.z);
        // Both placements use the same layer, so the pair from the pass before has to go first.
        game_->removeAllChildren();
        std::vector<petal::Sprite*> hair = frame::addSavedHair(*game_, at);
        ASSERT_EQ(hair.size(), 2u) << "no file: the default pair";
        EXPECT_EQ(hair[0]->getColor(), petal::Color3B(0, 0, 0));
        EXPECT_EQ(hair[1]->getColor(), petal::Color3B(255, 255, 255))
            << "the drawing over it keeps its colours";
        for (petal::Sprite* part : hair) {
            EXPECT_EQ(part->getPosition(), at.defaultAt);
            EXPECT_FLOAT_EQ(part->getScaleX(), at.defaultScale);
            EXPECT_EQ(part->getLocalZOrder(), at.z);
        }
    }

    writeResult(snapshots::HairPhoto);
    game_->removeAllChildren();
    std::vector<petal::Sprite*> hair = frame::addSavedHair(*game_, frame::kMakeUpHair);
    ASSERT_EQ(hair.size(), 1u);
    EXPECT_EQ(hair[0]->getContentSize(), game_->getContentSize()) << "the saved file";
    EXPECT_EQ(hair[0]->getPosition(), Vec2(317, 567));
    EXPECT_FLOAT_EQ(hair[0]->getScaleX(), 1.2186f);
    // The two scales differ by only 0.0004, which EXPECT_FLOAT_EQ still tells apart, so swapped
    // factors would fail.
    EXPECT_FLOAT_EQ(hair[0]->getScaleY(), 1.2182f);
}

TEST_F(SavedLooksTest, WingsAreTheSavedImageWithItsTopPartOrThePlainShapes) {
    frame::Wings plain = frame::addSavedWings(*game_, 4);
    EXPECT_EQ(plain.photo, nullptr);
    for (petal::Sprite* shape : plain.shapes) {
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->getPosition(), frame::kWingsAt);
        EXPECT_EQ(shape->getLocalZOrder(), 0);
        EXPECT_GT(shape->getNumberOfRunningActions(), 0u) << "beating";
    }

    writeResult(snapshots::FairyPhoto);
    game_->removeAllChildren();
    frame::Wings saved = frame::addSavedWings(*game_, 4);
    ASSERT_NE(saved.photo, nullptr);
    EXPECT_EQ(saved.shapes[0], nullptr);
    EXPECT_EQ(saved.photo->getContentSize(), game_->getContentSize());
    EXPECT_EQ(saved.photo->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(saved.photo->getScaleX(), 0.8f);
    // An assert, because the next line indexes the first child.
    ASSERT_EQ(saved.photo->getChildrenCount(), 1u);
    EXPECT_EQ(saved.photo->getChildren()[0]->getPosition(), Vec2(326, 597)) << "the top part of design 4";
    EXPECT_GT(saved.photo->getNumberOfRunningActions(), 0u);
}

}  // namespace
