// The photo shoot played headless: the two lists and their choices, the camera, the saved photo, and the
// popup that frames it with its share, rate and close buttons.
#include "scenes/levels/PhotoShoot.h"

#include <algorithm>
#include <memory>

#include "engine/platform/file_system.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/recording_url_opener.h"
#include "engine/platform/url_opener.h"
#include "engine/render/image.h"
#include "engine/runtime/engine.h"
#include "engine/scene/particle_system.h"
#include "game/levels/LevelFixture.h"
#include "graphics/Gallery.h"
#include "graphics/Snapshots.h"
#include "scenes/frame/SettingPanel.h"

using petal::Vec2;

namespace {

class PhotoShootTest : public LevelFixture<PhotoShoot> {
protected:
    void SetUp() override {
        petal::engine().hostBridge().reset();
        urls_ = std::make_shared<petal::RecordingUrlOpener>();
        petal::UrlOpener::install(urls_);
        LevelFixture<PhotoShoot>::SetUp();
    }

    void openList(int category) {
        tap(centreOf(*level->categoryIcons[category]));
        step(2.7f);  // the lock, the icon's bounce, the panel and its scroll hint
    }
    // Taps entry i of the open list; `slide` moves the touch before it ends.
    void pick(int entry, float slide = 0) {
        const Vec2 at = centreOf(*level->listOf(level->photoCategory)->entry(entry));
        down(at);
        if (slide != 0) move({at.x + slide, at.y});
        up({at.x + slide, at.y});
        step(0.4f);
    }
    // Two backdrops (the camera shows after the second), then the photo and its popup.
    void takePhoto() {
        tap(centreOf(*level->cameraButton));
        step(1.05f);  // the bounce, the capture, the popup 0.4 s later
        step(0.6f);   // its elastic scale-in
    }
    int hostCalls(const std::string& name) const {
        const auto& calls = petal::engine().hostBridge().hostCalls();
        return int(std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.name == name; }));
    }
    petal::Vec2 worldOf(const petal::Node& node) const {
        return node.getParent()->convertToWorldSpace(node.getPosition());
    }

    std::shared_ptr<petal::RecordingUrlOpener> urls_;
};

// An RGBA pixel of an image at (x, y) from its lower-left corner.
petal::Color4B pixel(const petal::Image& image, int x, int y) {
    const uint8_t* p = &image.data()[(size_t(image.height() - 1 - y) * image.width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(PhotoShootTest, AChoiceCountsOnceUntilTheOtherListWasOpenedAndTheSecondShowsTheCamera) {
    openList(1);
    pick(2);
    EXPECT_EQ(level->background()->getTextureFile(), "PhotoSchoot_Bg_2.png");
    EXPECT_EQ(level->choiceCount, 1);
    EXPECT_FALSE(level->cameraButton->isVisible()) << "one choice keeps the camera hidden";
    pick(2);
    EXPECT_EQ(level->choiceCount, 1) << "the just-chosen entry does nothing";

    openList(2);
    openList(1);
    const Vec2 at = centreOf(*level->listOf(1)->entry(2));
    tap(at);
    step(0.25f);
    EXPECT_EQ(level->choiceCount, 2);
    EXPECT_FALSE(level->cameraButton->isVisible());
    step(0.1f);
    EXPECT_TRUE(level->cameraButton->isVisible()) << "0.3 s after the second choice";
}

TEST_F(PhotoShootTest, ThumbnailsKeepTheirShapeAfterTheirTurns) {
    for (int category : {1, 2, 1}) {
        openList(category);
        step(1);  // the open list's second turn and its settling
        for (int list = 1; list <= PhotoShoot::kCategoryCount; ++list)
            for (int i = 1; i <= PhotoShoot::kEntryCount[list]; ++i) {
                const petal::Sprite& thumb = *level->listOf(list)->entry(i);
                EXPECT_NEAR(thumb.getScaleX(), thumb.getScaleY(), 1e-3) << "list " << list << ", entry " << i;
            }
    }
}

TEST_F(PhotoShootTest, AnEffectChosenAgainSwitchesOffWithoutPraise) {
    openList(2);
    for (int effect : {3, 5, 3})
        pick(effect);
    EXPECT_EQ(level->photoEffects[3]->getTag(), 0);
    EXPECT_FALSE(level->photoEffects[3]->isVisible());
    EXPECT_FALSE(level->photoEffects[3]->isActive());
    EXPECT_EQ(level->photoEffects[5]->getTag(), PhotoShoot::kOnTag);
    EXPECT_TRUE(level->photoEffects[5]->isActive());
    EXPECT_EQ(played("PhotoViewSound.mp3"), 2) << "no praise for switching off";
}

TEST_F(PhotoShootTest, ATouchThatMovedTenUnitsChoosesNothing) {
    openList(1);
    pick(3, 10);
    EXPECT_EQ(level->choiceCount, 0);
    pick(3, 9.5f);
    EXPECT_EQ(level->choiceCount, 1);
}

TEST_F(PhotoShootTest, ThePhotoShowsTheSceneWithoutItsControls) {
    openList(1);
    pick(3);
    pick(4);
    ASSERT_TRUE(level->cameraButton->isVisible());
    const Vec2 girlAt = worldOf(*level->girl.face);
    takePhoto();

    petal::Image photo, backdrop;
    ASSERT_TRUE(photo.initWithPngFile(snapshots::path(snapshots::Velmora_PS)));
    ASSERT_TRUE(
        backdrop.initWithPngFile(petal::engine().files().fullPathForFilename("PhotoSchoot_Bg_4.png")));
    EXPECT_EQ(photo.width(), 640);
    EXPECT_EQ(photo.height(), 1136);
    // The backdrop is centred on the photo at scale 1 here: where a control stood, the backdrop shows.
    const int dx = (backdrop.width() - photo.width()) / 2, dy = (backdrop.height() - photo.height()) / 2;
    auto backdropAt = [&](Vec2 p) { return pixel(backdrop, int(p.x) + dx, int(p.y) + dy); };
    auto photoAt = [&](Vec2 p) { return pixel(photo, int(p.x), int(p.y)); };
    struct Spot {
        const char* what;
        Vec2 at;
    };
    const Spot hidden[] = {
        {"camera", worldOf(*level->cameraButton)},
        {"category panel", worldOf(*level->categoryIcons[1])},
        {"side panel", worldOf(*level->sidePanel().sprite()) + Vec2(0, -200)},
        {"setting panel", worldOf(*level->settingPanel()->gearButton())},
        {"flash (full screen, fading while the photo is taken)", {150, 400}},
    };
    for (const Spot& s : hidden) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(photoAt(s.at), backdropAt(s.at));
    }
    EXPECT_NE(photoAt(girlAt), backdropAt(girlAt)) << "the girl is in the photo";
    EXPECT_TRUE(level->cameraButton->isVisible() && level->sidePanel().sprite()->isVisible())
        << "shown again";
}

TEST_F(PhotoShootTest, EveryPhotoFramesTheNewImageAndCountsOnce) {
    openList(1);
    pick(1);
    pick(2);
    takePhoto();
    EXPECT_TRUE(isPlayAreaPopupOpen);
    EXPECT_EQ(countViewDone, 1);
    EXPECT_TRUE(level->settingPanel()->isOpen());
    petal::Layer* first = level->photoPopup;

    // While the popup is open only its buttons react.
    const int choices = level->choiceCount;
    tap(centreOf(*level->listOf(1)->entry(5)));
    tap(centreOf(*level->categoryIcons[2]));
    step(0.5f);
    EXPECT_EQ(level->choiceCount, choices);
    EXPECT_EQ(level->photoCategory, 1);

    tap(centreOf(*level->shareButton));
    step(0.45f);
    EXPECT_EQ(hostCalls("callShare"), 1);
    tap(centreOf(*level->rateButton));
    step(0.45f);
    ASSERT_EQ(urls_->opened().size(), 1u);
    EXPECT_EQ(urls_->opened()[0].url, VELMORA_STORE_PAGE_URL);
    tap(centreOf(*level->closeButton));
    step(0.8f);
    EXPECT_FALSE(isPlayAreaPopupOpen);

    pick(5);
    takePhoto();
    EXPECT_EQ(countViewDone, 2);
    EXPECT_NE(level->photoPopup, first);
    int popups = 0;
    for (const auto& child : level->getChildren())
        popups += child->getName() == "photoPopup";
    EXPECT_EQ(popups, 1) << "the first popup is gone";

    // The frame shows the new photo, not a cached copy of the first.
    petal::Image saved;
    ASSERT_TRUE(saved.initWithPngFile(snapshots::path(snapshots::Velmora_PS)));
    step(0.6f);  // the frame has turned into place
    const std::vector<uint8_t> screen = renderer().windowPixels();
    const Vec2 centre = worldOf(*level->photoImage);
    const float scale = level->photoImage->getScaleX() * level->photoPopup->getScaleX();
    for (Vec2 inPhoto : {Vec2(100, 900), Vec2(540, 200)}) {
        const Vec2 onScreen = centre + (inPhoto - Vec2(320, 568)) * scale;
        const uint8_t* s = &screen[(size_t(1136 - 1 - int(onScreen.y)) * 640 + int(onScreen.x)) * 4];
        const petal::Color4B p = pixel(saved, int(inPhoto.x), int(inPhoto.y));
        const int expected[3] = {p.r, p.g, p.b};
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(s[c], expected[c], 16) << "channel " << c << " at " << inPhoto.x << "," << inPhoto.y;
    }
}

// Our keep button: clear of the other popup buttons; each press keeps the photo in the gallery, newest
// first, and asks the host to keep it in the device's pictures.
TEST_F(PhotoShootTest, TheKeepButtonOverlapsNothingAndKeepsThePhotoInTheGallery) {
    openList(1);
    pick(1);
    pick(2);
    takePhoto();
    const petal::Rect keep = level->keepButton->getBoundingBox();
    for (const petal::Sprite* other : {level->shareButton, level->rateButton, level->closeButton})
        EXPECT_FALSE(keep.intersectsRect(other->getBoundingBox())) << other->getName();

    tap(centreOf(*level->keepButton));
    step(0.45f);
    tap(centreOf(*level->keepButton));
    step(0.45f);
    EXPECT_EQ(hostCalls("keepPhoto"), 2);
    EXPECT_EQ(hostCalls("callShare"), 0);
    const std::vector<std::string> kept = gallery::keptPhotos();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_NE(kept[0], kept[1]) << "the second keep does not replace the first";
    petal::Image photo;
    EXPECT_TRUE(photo.initWithPngFile(kept[0])) << "a whole copy of the photo";
}

// The hint in the photo shoot: the backdrops' icon, then the open list's first entry, then the camera.
TEST_F(PhotoShootTest, TheHintHandLeadsToTheCamera) {
    auto* hand = static_cast<petal::Sprite*>(level->getChildByName("hintHand"));
    ASSERT_NE(hand, nullptr);
    // Whether the next showing of the hand ends on `node`.
    auto tapEndsOn = [&](const petal::Node& node) {
        for (int frames = 0; frames < 60 * 15; ++frames) {
            step(1.0f / 60);
            if (hand->isVisible() && hand->getNumberOfRunningActions() > 0 && hand->getOpacity() < 255 &&
                level->convertToWorldSpace(hand->getPosition()).distance(worldOf(node)) < 1.0f)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(tapEndsOn(*level->categoryIcons[1]));
    openList(1);
    EXPECT_TRUE(tapEndsOn(*level->listOf(1)->entry(1)));
    pick(1);
    pick(2);
    EXPECT_TRUE(tapEndsOn(*level->cameraButton));
}

}  // namespace
