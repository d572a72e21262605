// The wings workshop played headless: colours revealed by the brushes over the baked old look, stickers
// kept on the wings or faded away, when Next appears, and the finish that hands "FairyPhoto.png" to the
// dress-up underneath.
#include "scenes/levels/FairyDacoration.h"

#include <filesystem>
#include <string>

#include "engine/platform/settings_store.h"
#include "engine/render/image.h"
#include "engine/render/pending_saves.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scroll_view.h"
#include "game/levels/LevelFixture.h"
#include "graphics/CollisionDetection.h"
#include "state/SettingsKeys.h"
#include "state/SharedState.h"

using petal::Vec2;

namespace {

// gameLayer points of design-1 and design-2 wings (the part images agree there): outer bands of part 1 only,
// and an inner panel of part 2.
constexpr Vec2 kPartOneLeft{86, 792};
constexpr Vec2 kPartOneRight{566, 792};
constexpr Vec2 kPartOneLow{526, 357};
constexpr Vec2 kPartTwo{176, 727};
constexpr Vec2 kAboveTheWings{326, 857};  // transparent in every part
constexpr Vec2 kOnSilhouette{236, 675};   // opaque in the 0.6-scaled drop shape
constexpr Vec2 kOffTheWings{60, 420};

struct Rgba {
    int r, g, b, a;
};

class FairyDacorationTest : public LevelFixture<FairyDacoration> {
protected:
    // Opens tool n's list and taps entry `entry` (1 to 5 are in view) once the list has scrolled to its
    // end; waits out the choice's lock.
    void choose(int tool, int entry) {
        tap(icon(tool));
        step(2.8f);
        chooseAgain(tool, entry);
    }
    void chooseAgain(int tool, int entry) {
        tap(centreOf(*level->listOf(tool)->entry(entry)));
        step(1.05f);
    }
    // Takes the armed brush and strokes its tip across the gameLayer point `at`.
    void brushAcross(int tool, Vec2 at) {
        const Vec2 tip{0, FairyDacoration::kBrushTipAbove};
        down(icon(tool));
        for (float dx = -20; dx <= 20; dx += 8)
            move(world(at + Vec2{dx, 0}) - tip);
        up(world(at) - tip);
        step(0.35f);
    }
    // Sticker n from the list of page 1, faded in.
    petal::Sprite* makeSticker(int n) {
        if (level->toolPage() != 1) goToPage(1);
        if (level->choiceTool() == FairyDacoration::kStickers)
            chooseAgain(FairyDacoration::kStickers, n);
        else
            choose(FairyDacoration::kStickers, n);
        return level->stickers.item(level->stickers.count());
    }
    void dragSticker(petal::Sprite& sticker, Vec2 toGame) {
        down(centreOf(sticker));
        move(world(toGame));
        up(world(toGame));
    }

    static petal::Image decoded(const std::string& path) {
        petal::engine().saves().waitFor(path);
        petal::Image image;
        EXPECT_TRUE(image.initWithPngFile(path)) << path;
        return image;
    }
    // The pixel of a saved result at a scene-layer point (the results are laid out as the screen shows them).
    static Rgba at(const petal::Image& image, Vec2 scene) {
        const int x = int(scene.x), y = image.height() - 1 - int(scene.y);
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return {-1, -1, -1, -1};
        const uint8_t* p = &image.data()[(size_t(y) * image.width() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static Vec2 scenePoint(Vec2 game) { return game + Vec2{GameLayerPositionX, GameLayerPositionY}; }
};

TEST_F(FairyDacorationTest, TheSameColourTwiceInARowDoesNothingTheSecondTime) {
    choose(FairyDacoration::kFirstBrush, 2);
    EXPECT_EQ(level->bakeIndex, 1);
    EXPECT_TRUE(std::filesystem::exists(dataPath("BGS.png")));
    EXPECT_EQ(level->wingParts[0]->getColor(), FairyDacoration::kWingColors[2]);
    EXPECT_TRUE(level->bakedImage && level->bakedImage->isVisible());
    EXPECT_FALSE(level->wingParts[1]->isVisible()) << "only the part being recoloured shows";

    chooseAgain(FairyDacoration::kFirstBrush, 2);
    EXPECT_EQ(level->bakeIndex, 1);
    EXPECT_EQ(played("Tap Button.mp3"), 1);

    chooseAgain(FairyDacoration::kFirstBrush, 3);
    EXPECT_EQ(level->bakeIndex, 2);
    EXPECT_EQ(level->wingParts[0]->getColor(), FairyDacoration::kWingColors[3]);
}

TEST_F(FairyDacorationTest, ABrushRevealsItsColourAndANewColourKeepsTheEarlierOneWhereNotBrushed) {
    choose(FairyDacoration::kFirstBrush, 2);  // green
    brushAcross(FairyDacoration::kFirstBrush, kPartOneLeft);
    chooseAgain(FairyDacoration::kFirstBrush, 5);  // pink
    brushAcross(FairyDacoration::kFirstBrush, kPartOneRight);
    chooseAgain(FairyDacoration::kFirstBrush, 3);  // bakes what shows now

    const petal::Image baked = decoded(dataPath("BGS.png"));
    const Rgba green = at(baked, scenePoint(kPartOneLeft));
    const Rgba pink = at(baked, scenePoint(kPartOneRight));
    const Rgba untouched = at(baked, scenePoint(kPartOneLow));
    EXPECT_GT(green.g, green.r + 100);
    EXPECT_GT(green.g, green.b + 100);
    EXPECT_GT(pink.r, pink.g + 100);
    EXPECT_GT(pink.b, pink.g + 60);
    EXPECT_GT(untouched.r, 200) << "never brushed: still the plain wing";
    EXPECT_GT(untouched.g, 200);
    EXPECT_GT(untouched.b, 200);
}

TEST_F(FairyDacorationTest, NextAppearsOnlyOnceBothBrushesMovedAndAStickerExists) {
    choose(FairyDacoration::kFirstBrush, 1);
    brushAcross(FairyDacoration::kFirstBrush, kPartTwo);
    choose(FairyDacoration::kSecondBrush, 1);
    tap(icon(FairyDacoration::kSecondBrush));  // taken and put back without a move
    step(0.35f);
    EXPECT_FALSE(level->nextButton()->isVisible()) << "the second brush never moved, no sticker";

    makeSticker(1);
    EXPECT_FALSE(level->nextButton()->isVisible()) << "a sticker, but the second brush never moved";

    goToPage(0);
    choose(FairyDacoration::kSecondBrush, 1);
    brushAcross(FairyDacoration::kSecondBrush, kPartTwo);
    EXPECT_TRUE(level->nextButton()->isVisible()) << "shown at the brush's release";
}

TEST_F(FairyDacorationTest, AStickerOffTheWingsFadesAwayButCountsAndOneOnThemStays) {
    petal::Sprite* first = makeSticker(4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTextureFile(), "Fairy_DecorationStker_3_4.png");
    EXPECT_TRUE(level->handHint->isVisible()) << "the first sticker starts the drag hint";

    dragSticker(*first, kOffTheWings);
    EXPECT_FALSE(level->handHint->isVisible()) << "stopped at the first pick";
    step(0.35f);
    EXPECT_EQ(level->stickers.item(1), nullptr) << "faded out and removed";
    EXPECT_EQ(level->stickers.count(), 1);
    EXPECT_EQ(level->activeTool(), 0);

    step(0.2f);
    petal::Sprite* second = makeSticker(2);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(level->handHint->isVisible()) << "the hint never starts again";
    dragSticker(*second, kOnSilhouette);
    step(0.35f);
    EXPECT_EQ(level->stickers.item(2), second);
    EXPECT_EQ(second->getPosition(), scenePoint(kOnSilhouette));
    EXPECT_EQ(second->getColor(), petal::Color3B(255, 255, 255)) << "tinted back after the drop";
    EXPECT_EQ(level->activeTool(), 0);
}

// The workshop pushed on a scene of its own, as the dress-up pushes it.
class FairyDacorationFinishTest : public FairyDacorationTest {
protected:
    void SetUp() override { RenderFixture::SetUp(); }
    // The scene below goes before its window: what it holds was drawn in that window's context.
    void TearDown() override {
        below.reset();
        RenderFixture::TearDown();
    }

    void openPushed() {
        below = petal::Scene::create();
        below->addChild(petal::Layer::create());
        petal::engine().director().runWithScene(below);
        frame();
        petal::RefPtr<petal::Scene> scene = FairyDacoration::createScene();
        petal::engine().director().pushScene(scene);
        frame();
        level = static_cast<FairyDacoration*>(scene->getChildren().at(0).get());
        step(3.1f);
    }

    petal::RefPtr<petal::Scene> below;
};

TEST_F(FairyDacorationFinishTest, NextSavesTheWingsCutToPartOneWithTheStickersAndPopsOnce) {
    for (Vec2 window : {Vec2{640, 1136}, Vec2{1080, 2340}}) {
        SCOPED_TRACE(window.y);
        below.reset();
        openWindow(int(window.x), int(window.y));
        FairySelect = 2;
        FairyReturn = false;
        countViewDone = 0;
        openPushed();
        choose(FairyDacoration::kFirstBrush, 2);  // green
        brushAcross(FairyDacoration::kFirstBrush, kPartOneLeft);
        choose(FairyDacoration::kSecondBrush, 4);
        brushAcross(FairyDacoration::kSecondBrush, kPartTwo);
        EXPECT_FALSE(level->nextButton()->isVisible()) << "both brushes used, no sticker yet";
        petal::Sprite* sticker = makeSticker(1);
        step(0.2f);
        dragSticker(*sticker, kOnSilhouette);
        step(0.55f);
        ASSERT_TRUE(level->nextButton()->isVisible());

        const Vec2 next = centreOf(*level->nextButton());
        tap(next);
        tap(next);
        EXPECT_EQ(countViewDone, 1) << "a second press is locked out";
        EXPECT_EQ(petal::engine().settings().getInt(keys::FairySelect), 2);
        EXPECT_FALSE(FairyReturn);
        step(0.45f);
        EXPECT_TRUE(FairyReturn);
        EXPECT_EQ(petal::engine().director().getSceneStackSize(), 2u);
        step(0.25f);
        EXPECT_EQ(petal::engine().director().getSceneStackSize(), 1u);
        EXPECT_EQ(petal::engine().director().getRunningScene(), below.get());

        const petal::Image photo = decoded(dataPath("FairyPhoto.png"));
        const petal::Size visible = petal::engine().director().getVisibleSize();
        EXPECT_EQ(photo.width(), int(visible.width));
        EXPECT_EQ(photo.height(), int(visible.height));
        const Rgba brushed = at(photo, scenePoint(kPartOneLeft));
        EXPECT_EQ(brushed.a, 255);
        EXPECT_GT(brushed.g, brushed.r + 100) << "the colour brushed on";
        EXPECT_EQ(at(photo, scenePoint(kPartOneLow)).a, 255);
        EXPECT_EQ(at(photo, scenePoint(kAboveTheWings)).a, 0);
        EXPECT_EQ(at(photo, {5, 5}).a, 0);
        // The sticker lies over the wings with its own colours (its art's centre pixel).
        const petal::Image art =
            decoded(std::string(VELMORA_GENERATED_ASSETS_DIR) + "/Fairy_DecorationStker_3_1.png");
        const Rgba centre = at(art, {40, 40}), onSticker = at(photo, scenePoint(kOnSilhouette));
        EXPECT_NEAR(onSticker.r, centre.r, 3);
        EXPECT_NEAR(onSticker.g, centre.g, 3);
        EXPECT_NEAR(onSticker.b, centre.b, 3);
    }
}

}  // namespace
