// The hair decoration played headless: the lists and their repeated choices, the colouring seen on screen,
// stickers on the hair, disarming, and the two saved images.
#include "scenes/levels/HairView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/file_system.h"
#include "engine/render/image.h"
#include "engine/render/pending_saves.h"
#include "engine/runtime/engine.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/levels/LevelFixture.h"
#include "graphics/Snapshots.h"
#include "state/SharedState.h"

using petal::Color4B;
using petal::Sprite;
using petal::Vec2;

namespace {

constexpr int kPageOf[HairView::kToolCount + 1] = {2, 0, 1, 1, 2, 2};

// An art image's pixels, to pick test points inside or outside a hair shape.
class Art {
public:
    explicit Art(const std::string& file) {
        const std::string path = petal::engine().files().fullPathForFilename(file);
        EXPECT_TRUE(image_.initWithPngFile(path)) << file;
    }
    // Alpha at a point of the sprite's parent, for a sprite at `centre` drawn at `scale`.
    int alphaAt(Vec2 point, Vec2 centre, float scale) const {
        const int x = int(image_.width() / 2 + (point.x - centre.x) / scale);
        const int y = int(image_.height() / 2 - (point.y - centre.y) / scale);
        if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return 0;
        return image_.data()[(size_t(y) * image_.width() + x) * 4 + 3];
    }

private:
    petal::Image image_;
};

bool inHairShape(int style, Vec2 game) {
    const Art shape(frame::imageName("HairDecorationUseItem_1_%d_1.png", style));
    return shape.alphaAt(game, HairView::kHairAt, HairView::kHairScale) == 255;
}

bool near(Color4B c, Color4B want) {
    return std::abs(c.r - want.r) < 40 && std::abs(c.g - want.g) < 40 && std::abs(c.b - want.b) < 40;
}

const Color4B kBlack{0, 0, 0, 255};
const Color4B kRed{255, 0, 0, 255};     // colour 7
const Color4B kBlue{0, 156, 255, 255};  // colour 1
const Color4B kGreen{7, 213, 3, 255};   // colour 2

class HairViewTest : public LevelFixture<HairView> {
protected:
    // Opens tool n's list and waits until the lock is over (the list is in view, still scrolling).
    void openList(int tool) {
        goToPage(kPageOf[tool]);
        tap(icon(tool));
        step(2.05f);
    }
    // Taps entry n of the open list, scrolled into view (which ends the list's own scrolling).
    void tapEntry(int n) {
        const ChoiceListView* list = level->listOf(level->choiceTool());
        ASSERT_TRUE(list);
        Sprite* entry = list->entry(n);
        ASSERT_TRUE(entry);
        petal::ScrollView& scroll = *list->scroll;
        const float y = scroll.getViewSize().height / 2 - entry->getPositionY();
        scroll.setContentOffset({0, std::clamp(y, scroll.minContainerOffset().y, 0.f)});
        tap(centreOf(*entry));
    }
    void choose(int tool, int n) {
        if (level->choiceTool() != tool) openList(tool);
        tapEntry(n);
        step(0.55f);
    }

    // The paint tool's erase stamps follow the gameLayer points in order, from the icon on.
    void paint(int tool, const std::vector<Vec2>& stamps) {
        const Vec2 offset = tool == HairView::kSpray ? HairView::kSprayStamp : HairView::kBrushEraseStamp;
        down(icon(tool));
        for (Vec2 p : stamps)
            move(world(p - offset));
        up(world(stamps.back() - offset));
        step(0.35f);
    }
    // The way in every stroke starts with: from the icon low across the screen and up the right side,
    // outside every hairstyle.
    static std::vector<Vec2> from(std::initializer_list<Vec2> points) {
        std::vector<Vec2> path{{560, 190}};
        path.insert(path.end(), points.begin(), points.end());
        return path;
    }

    // The rendered frame at a gameLayer point.
    Color4B screenAt(Vec2 game) {
        frame();
        const petal::Director& d = petal::engine().director();
        const std::vector<uint8_t> pixels = renderer().windowPixels();
        const Vec2 w = world(game) * d.getViewScale();
        const int width = int(d.getFrameSize().width), height = int(d.getFrameSize().height);
        const size_t i = (size_t(height - 1 - int(w.y)) * width + size_t(w.x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    // A saved image's pixel at a scene-layer point (the images are laid out in scene coordinates).
    Color4B savedAt(const char* name, Vec2 scene) {
        petal::engine().saves().waitFor(dataPath(name));
        petal::Image image;
        if (!image.initWithPngFile(dataPath(name))) return {0, 0, 0, 0};
        const int x = int(scene.x), y = image.height() - 1 - int(scene.y);
        const uint8_t* p = &image.data()[(size_t(y) * image.width() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    Vec2 scenePoint(Vec2 game) const { return level->convertToNodeSpace(world(game)); }

    void pressNext() {
        goToPage(2);
        down(centreOf(*level->nextButton()));
        up(centreOf(*level->nextButton()));
        step(0.7f);
    }
};

// Inside hairstyles 1 and 10, clear of the stroke lines below.
constexpr Vec2 kCrown{288, 835};
constexpr Vec2 kCrownRight{350, 835};
constexpr Vec2 kAboveCrown{300, 870};

TEST_F(HairViewTest, ChoosingTheChosenStyleOrColourAgainDoesNothingWhileTheBandReplays) {
    struct Case {
        int tool, entry;
        bool repeats;
        const char* sound;  // played by the choice itself
    };
    const Case cases[] = {{HairView::kHairstyle, 3, false, "Tap Button.mp3"},
                          {HairView::kBrush, 4, false, "Tap Button.mp3"},
                          {HairView::kBand, 2, true, "BraslateSound.mp3"}};
    for (const Case& c : cases) {  // in page order, in one visit
        SCOPED_TRACE("tool " + std::to_string(c.tool));
        const int before = played(c.sound);
        choose(c.tool, c.entry);
        const int bakes = level->bakeIndex;
        EXPECT_EQ(played(c.sound), before + 1);
        tapEntry(c.entry);
        EXPECT_EQ(level->background()->getNumberOfRunningActions() > 0, c.repeats)
            << "a lock only for the band";
        step(0.55f);
        EXPECT_EQ(level->bakeIndex, bakes) << "no bake";
        EXPECT_EQ(played(c.sound), before + (c.repeats ? 2 : 1));
    }
    EXPECT_EQ(selectedHairRing, 2);
    EXPECT_EQ(level->hairRing->getTextureFile(), "HairDecorationUseItem_4_2.png");
}

TEST_F(HairViewTest, ColourShowsOnlyWhereStrokedInsideTheHairOverEarlierColours) {
    level->hairLines->setVisible(false);  // the colour under the hair drawing is what is looked at
    for (Vec2 p : {kCrown, kCrownRight, kAboveCrown})
        ASSERT_TRUE(inHairShape(1, p));
    ASSERT_FALSE(inHairShape(1, {470, 835}));

    choose(HairView::kBrush, 7);
    EXPECT_TRUE(near(screenAt(kCrown), kBlack)) << "choosing changes nothing on screen";
    paint(HairView::kBrush, from({{560, 835}, kCrown}));
    EXPECT_TRUE(near(screenAt(kCrown), kRed));
    EXPECT_TRUE(near(screenAt(kCrownRight), kRed));
    EXPECT_TRUE(near(screenAt(kAboveCrown), kBlack)) << "not stroked";
    EXPECT_FALSE(near(screenAt({470, 835}), kRed)) << "outside the hair";

    // A second colour down through the first stroke.
    choose(HairView::kBrush, 1);
    paint(HairView::kBrush, from({{560, 950}, {288, 950}, {288, 800}}));
    EXPECT_TRUE(near(screenAt(kCrown), kBlue)) << "over the earlier colour";
    EXPECT_TRUE(near(screenAt(kAboveCrown + Vec2{-12, 0}), kBlue));
    EXPECT_TRUE(near(screenAt(kCrownRight), kRed)) << "the earlier colour stays where not stroked again";
    EXPECT_FALSE(near(screenAt({288, 930}), kBlue)) << "above the hair";
}

TEST_F(HairViewTest, StrokesOutsideTheHairPlayNothingAndShowNoSparkleButStillPaintTheLayerBelow) {
    struct Case {
        int tool;
        const char* sound;
    };
    for (const Case& c :
         {Case{HairView::kBrush, "BraslateSound.mp3"}, Case{HairView::kSpray, "Common_spray.mp3"}}) {
        SCOPED_TRACE(c.sound);
        open();
        choose(c.tool, 2);
        const Color4B crown = screenAt(kCrown);
        down(icon(c.tool));
        const Vec2 offset = c.tool == HairView::kSpray ? HairView::kSprayStamp : HairView::kBrushEraseStamp;
        for (Vec2 p : {Vec2{540, 250}, Vec2{545, 300}, Vec2{560, 320}}) {
            move(world(p - offset));
            EXPECT_EQ(level->brushSparkle->getTag(), 10) << "no sparkle";
        }
        EXPECT_EQ(played(c.sound), 0);
        EXPECT_FALSE(level->isDirty) << "nothing to bake";
        EXPECT_EQ(screenAt(kCrown), crown);
        up(world(Vec2{560, 320} - offset));
        // The colour pass still drew there (a wider hairstyle would show it).
        const Vec2 colourShift =
            c.tool == HairView::kSpray ? Vec2{} : HairView::kBrushColourStamp - HairView::kBrushEraseStamp;
        uint8_t rgba[4] = {};
        const Vec2 p = level->paintTarget->convertToNodeSpace(world(Vec2{545, 300} + colourShift));
        level->paintTarget->getFrameBuffer().readPixels(int(p.x), int(p.y), 1, 1, rgba);
        EXPECT_TRUE(near({rgba[0], rgba[1], rgba[2], 255}, kGreen));
    }
}

TEST_F(HairViewTest, AfterAStyleChangeEveryStrokeShowsInItsColourOverBlackBrushStrokes40UnitsLeft) {
    level->hairLines->setVisible(false);
    choose(HairView::kBrush, 7);
    paint(HairView::kBrush, from({{560, 950}, {300, 950}, {300, 800}}));  // a vertical red line at x 300
    choose(HairView::kSpray, 2);
    paint(HairView::kSpray, from({{560, 560}, {440, 560}}));  // green along y 560, on the right lock
    choose(HairView::kHairstyle, 10);

    const Vec2 red{260, 830}, moved{300, 830}, green{420, 560}, untouched{160, 530};
    for (Vec2 p : {red, moved, green, untouched})
        ASSERT_TRUE(inHairShape(10, p));
    EXPECT_TRUE(near(screenAt(red), kRed)) << "the brush's colour pass lies 40 units left";
    EXPECT_TRUE(near(screenAt(moved), kBlack));
    EXPECT_TRUE(near(screenAt(green), kGreen)) << "the spray's at the same place";
    EXPECT_TRUE(near(screenAt(untouched), kBlack));
    EXPECT_EQ(level->bakeIndex, 0);
    EXPECT_EQ(level->hairTint->getOpacity(), 0);
}

TEST_F(HairViewTest, BakeAfterBakeTheLookStaysOnTheHair) {
    // The lowest row of the left lock's shape.
    const Art shape("HairDecorationUseItem_1_1_1.png");
    float bottom = 600;
    while (shape.alphaAt({190, bottom - 1}, HairView::kHairAt, HairView::kHairScale) == 255)
        --bottom;
    for (int i = 0; i < 6; ++i) {
        level->isDirty = true;
        level->RenderCreate();
    }
    step(0.1f);
    EXPECT_EQ(level->bakeIndex, 6);
    EXPECT_EQ(alphaAt(*level->bakedTarget, {190, bottom + 3}), 255);
    EXPECT_EQ(alphaAt(*level->bakedTarget, {190, bottom - 3}), 0) << "nothing below the hair";
    int alive = 0;
    for (const auto& child : level->gameLayer()->getChildren())
        alive += child->getName() == "bakedTarget";
    EXPECT_EQ(alive, 1) << "one baked look at a time";
}

TEST_F(HairViewTest, MovesOfTwoUnitsOrLessPaintNothingAndDoNotAddUp) {
    choose(HairView::kBrush, 7);
    down(icon(HairView::kBrush));
    move(world(Vec2{560, 190} - HairView::kBrushEraseStamp));
    // Along the crown in steps of 2: nothing is stamped into the baked look.
    const Vec2 finger = kCrown - HairView::kBrushEraseStamp;
    level->prevStampPoint = finger;  // as if the finger had crept there in small steps
    for (int i = 1; i <= 10; ++i)
        move(world(finger + Vec2{2.0f * i, 0}));
    EXPECT_EQ(alphaAt(*level->bakedTarget, kCrown + Vec2{10, 0}), 255);
    move(world(finger + Vec2{23, 0}));
    EXPECT_LT(alphaAt(*level->bakedTarget, kCrown + Vec2{21, 0}), 128) << "a move of 3 units paints";
}

TEST_F(HairViewTest, StickersArePickedOnlyFadedInAndTheOnesOffTheHairGoWhileTagsKeepGrowing) {
    choose(HairView::kStickers, 3);
    Sprite* first = level->sticker(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getTag(), 2001);
    EXPECT_EQ(first->getTextureFile(), "HairDecorationUseItem_5_3.png");
    EXPECT_TRUE(level->handHint->isVisible()) << "the hint runs for the first sticker";
    first->setPosition(scenePoint({420, 300}));  // out of the second's way

    tapEntry(4);
    Sprite* second = level->sticker(2);
    ASSERT_TRUE(second);
    down(centreOf(*second));
    EXPECT_NE(level->activeTool(), HairView::kStickerCode + 2) << "not picked while fading in";
    up(centreOf(*second));
    step(0.6f);

    // Dragged off the hair it fades out and goes.
    down(centreOf(*second));
    EXPECT_EQ(level->activeTool(), HairView::kStickerCode + 2);
    EXPECT_FALSE(level->handHint->isVisible()) << "the hint stops at the first pick";
    EXPECT_EQ(second->getColor(), petal::Color3B(150, 150, 150));
    move(world({560, 300}));
    up(world({560, 300}));
    step(0.4f);
    EXPECT_EQ(level->sticker(2), nullptr);
    EXPECT_EQ(level->activeTool(), 0);

    // Dragged onto the hair it stays there, white again.
    step(0.2f);
    down(centreOf(*first));
    move(world(kCrown));
    up(world(kCrown));
    step(0.4f);
    ASSERT_EQ(level->sticker(1), first);
    EXPECT_EQ(first->getColor(), petal::Color3B(255, 255, 255));
    step(0.15f);

    choose(HairView::kStickers, 5);
    EXPECT_EQ(level->stickerCount(), 3);
    EXPECT_EQ(level->sticker(3)->getTag(), 2003) << "removed stickers still count";
}

TEST_F(HairViewTest, OnATallScreenAStickerDroppedOnTheHairStays) {
    openWindow(1080, 2340);  // the design frame lies 125 units up from the screen's bottom
    open();
    level->StikerCreate(1);
    step(0.55f);
    Sprite* sticker = level->sticker(1);
    ASSERT_TRUE(sticker);
    down(centreOf(*sticker));
    move(world(kAboveCrown));
    up(world(kAboveCrown));
    step(0.4f);
    EXPECT_EQ(level->sticker(1), sticker);
}

TEST_F(HairViewTest, AHairstyleChangeRemovesExactlyTheStickersOffTheNewShape) {
    choose(HairView::kStickers, 1);
    choose(HairView::kStickers, 2);
    step(0.6f);
    // One sticker high on the crown (in every hairstyle), one low beside the face (long hair only).
    const Vec2 crown = scenePoint({300, 870}), side = scenePoint({170, 560});
    level->sticker(1)->setPosition(crown);
    level->sticker(2)->setPosition(side);
    choose(HairView::kHairstyle, 10);
    step(0.4f);
    EXPECT_TRUE(level->sticker(1) && level->sticker(2)) << "both touch the long hair";
    choose(HairView::kHairstyle, 9);
    step(0.4f);
    EXPECT_TRUE(level->sticker(1));
    EXPECT_EQ(level->sticker(2), nullptr) << "the short hair leaves it";
}

// Every list opening disarms both tools, so the only list open while a tool is armed is that tool's own,
// whose icon then takes the tool: closing a list never meets an armed tool here.
TEST_F(HairViewTest, OpeningAListOrTurningThePageDisarmsThePaintTools) {
    auto armed = [&](int tool) { return level->toolIcon(tool)->getTag() == 10; };
    choose(HairView::kBrush, 3);
    EXPECT_TRUE(armed(HairView::kBrush));
    choose(HairView::kSpray, 5);
    EXPECT_TRUE(armed(HairView::kSpray));
    EXPECT_FALSE(armed(HairView::kBrush)) << "opening the spray's list disarmed the brush";

    down(icon(HairView::kSpray));
    EXPECT_EQ(level->activeTool(), HairView::kSpray);
    up(icon(HairView::kSpray));
    step(0.35f);
    EXPECT_TRUE(armed(HairView::kSpray)) << "put back, it stays armed";

    goToPage(2);
    goToPage(1);
    EXPECT_FALSE(armed(HairView::kSpray));
    down(icon(HairView::kSpray));
    EXPECT_EQ(level->activeTool(), 0) << "its list opens instead";
    EXPECT_EQ(level->choiceTool(), HairView::kSpray);
}

TEST_F(HairViewTest, NextFirstThingSavesBlackHairInBothFiles) {
    pressNext();
    EXPECT_EQ(countViewDone, 1);
    const Vec2 hair = scenePoint(kCrown), outside = scenePoint({600, 300});
    for (const char* file : {snapshots::HGS, snapshots::HairPhoto}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(savedAt(file, hair), kBlack);
        EXPECT_EQ(savedAt(file, outside).a, 0);
    }
    EXPECT_EQ(savedAt(snapshots::HGS, scenePoint({300, 886})).a, 0) << "the colour has no hair drawing";
    EXPECT_GT(savedAt(snapshots::HairPhoto, scenePoint({300, 886})).a, 0) << "the drawing's outline";
    EXPECT_EQ(savedAt(snapshots::HairPhoto, scenePoint(HairView::kHairRingAt)).a, 0) << "no band";
}

TEST_F(HairViewTest, TheSavedHairShowsTheColourInsideTheShapeTheDrawingAndTheStickers) {
    for (Vec2 window : {Vec2{640, 1136}, Vec2{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(int(window.y)));
        openWindow(int(window.x), int(window.y));
        open();
        choose(HairView::kBrush, 7);
        paint(HairView::kBrush, from({{560, 835}, kCrown}));
        const Color4B onScreen = screenAt(kCrown);
        level->StikerCreate(6);
        const Vec2 sticker = scenePoint({520, 400});
        level->sticker(1)->setPosition(sticker);
        pressNext();
        for (const char* file : {snapshots::HGS, snapshots::HairPhoto}) {
            SCOPED_TRACE(file);
            EXPECT_TRUE(near(savedAt(file, scenePoint(kCrown)), kRed));
            EXPECT_TRUE(near(savedAt(file, scenePoint(kCrown)), onScreen)) << "lined up with the screen";
            EXPECT_TRUE(near(savedAt(file, scenePoint(kAboveCrown)), kBlack));
            EXPECT_EQ(savedAt(file, scenePoint({470, 835})).a, 0) << "the stroke outside the hair";
        }
        EXPECT_EQ(savedAt(snapshots::HGS, sticker).a, 0) << "the colour has no stickers";
        EXPECT_EQ(savedAt(snapshots::HairPhoto, sticker).a, 255);
    }
}

}  // namespace
