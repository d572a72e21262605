// Nail art played headless: the lists and the armed brushes, polish through the nail mask, the glitter and
// pattern covers, the rings and their cursor, stickers and the bracelet.
#include "scenes/levels/NailView.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scroll_view.h"
#include "game/levels/LevelFixture.h"
#include "scenes/frame/ArmedTools.h"

using petal::Vec2;

namespace {

// The page of the strip that shows each tool.
constexpr int kPageOf[NailView::kToolCount + 1] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 5};

struct Rgb {
    int r, g, b;
};

class NailViewTest : public LevelFixture<NailView> {
protected:
    // Shows the page at once, as a finished swipe leaves it.
    void showPage(int page) {
        if (level->toolPage() == page) return;
        level->strip().jumpTo(page);
        level->RemoveAllTool();
    }
    // Opens the tool's list from its page and waits until the list stands in the panel: the icon's bounce,
    // the panel out and in, the list's entrance (its scroll hint and the rest of the lock are skipped).
    void openList(int tool) {
        showPage(kPageOf[tool]);
        tap(icon(tool));
        step(1.75f);
        level->background()->stopAllActions();
    }
    // Scrolls entry n into view, as a finger would, and returns its centre (world).
    Vec2 entryPoint(int tool, int n) {
        const ChoiceListView* list = level->listOf(tool);
        petal::Sprite* entry = list->entry(n);
        const petal::Size view = list->scroll->getViewSize();
        list->scroll->setContentOffset({0, view.height / 2 - entry->getPositionY()});
        return centreOf(*entry);
    }
    // Taps entry n of the tool's list, opening it first unless it is the open one.
    void choose(int tool, int n) {
        if (level->choiceTool() != tool) openList(tool);
        tap(entryPoint(tool, n));
        step(0.6f);
    }
    // Takes the armed brush and moves it so that its stamps land on the gameLayer points in turn.
    void brush(int tool, Vec2 stampOffset, std::initializer_list<Vec2> stamps) {
        down(icon(tool));
        Vec2 finger;
        for (Vec2 s : stamps) {
            finger = world(s - stampOffset);
            move(finger);
        }
        up(finger);
        step(0.35f);
    }

    // The rendered frame's colour at a world point.
    Rgb pixel(Vec2 worldPoint) {
        frame();
        const std::vector<uint8_t> rgba = renderer().windowPixels();
        const petal::Size frameSize = petal::engine().director().getFrameSize();
        const float scale = petal::engine().director().getViewScale();
        const int x = int(worldPoint.x * scale), y = int(frameSize.height - worldPoint.y * scale);
        const uint8_t* p = &rgba[(size_t(y) * size_t(frameSize.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool isRed(Rgb c) { return c.r > 200 && c.g < 70 && c.b < 70; }
    static void expectSame(Rgb a, Rgb b) {
        EXPECT_NEAR(a.r, b.r, 2);
        EXPECT_NEAR(a.g, b.g, 2);
        EXPECT_NEAR(a.b, b.b, 2);
    }

    int children(const char* name) const {
        int n = 0;
        for (const auto& child : level->gameLayer()->getChildren())
            n += child->getName() == name;
        return n;
    }
    int ringTags() const {
        int digits = 0;
        for (petal::Sprite* slot : level->ringSlots)
            digits = digits * 100 + slot->getTag();
        return digits;
    }
};

TEST_F(NailViewTest, ThePolishBrushOpensItsListUntilAColourArmsIt) {
    openList(NailView::kPolish);
    EXPECT_EQ(level->activeTool(), 0) << "not armed: the icon opened the colour list";
    EXPECT_EQ(level->choiceTool(), NailView::kPolish);
    EXPECT_EQ(played("Panel Exit.mp3"), 1);

    tap(entryPoint(NailView::kPolish, 7));
    step(0.6f);
    EXPECT_TRUE(frame::isArmed(*level->toolInsert(NailView::kPolish)));
    EXPECT_EQ(level->brushStamp->getColor(), NailView::kPolishColors[7]);

    down(icon(NailView::kPolish));
    EXPECT_EQ(level->activeTool(), NailView::kPolish);
    EXPECT_GT(level->sidePanel().sprite()->getPositionX(), 1000)
        << "the panel is parked while the brush is in hand";
    up(icon(NailView::kPolish));
    EXPECT_EQ(level->activeTool(), 0);
    EXPECT_LT(level->sidePanel().sprite()->getPositionX(), 1000) << "and back for the next colour";
}

// Strokes along y 1040 (inside the middle nail of every shape) and y 1065 (below the nail of shape 0,
// inside that of shape 6); x 275 lies between the fingers on both rows.
TEST_F(NailViewTest, PolishShowsOnlyInsideTheNailShapeAndFollowsANewShape) {
    choose(NailView::kPolish, 7);  // red
    brush(NailView::kPolish, NailView::kPolishStamp,
          {{250, 780}, {250, 1040}, {380, 1040}, {380, 1065}, {250, 1065}});

    const Vec2 inNail = world({316, 1040}), belowNail = world({316, 1065}), offNail = world({275, 1065});
    EXPECT_GT(alphaAt(*level->colorTarget, {316, 1065}), 200) << "the polish was painted there";
    EXPECT_TRUE(isRed(pixel(inNail)));
    EXPECT_FALSE(isRed(pixel(belowNail))) << "hidden by the mask of shape 0";
    EXPECT_FALSE(isRed(pixel(offNail)));

    choose(NailView::kShape, 6);
    step(2);  // the nails' sparkles die away
    EXPECT_EQ(level->nailBase->getTextureFile(), "UseNail_Item_1_6.png");
    EXPECT_TRUE(isRed(pixel(inNail)));
    EXPECT_TRUE(isRed(pixel(belowNail))) << "the longer nail of shape 6 shows the same polish";
    EXPECT_FALSE(isRed(pixel(offNail)));
    EXPECT_EQ(played("NailPutSound.mp3"), 1);
}

// The middle nail brushed at y 1040 with the glitter brush opens the cover there.
TEST_F(NailViewTest, ANewGlitterKeepsTheEarlierGlitterWhereItWasBrushed) {
    const Vec2 brushed{316, 1040}, untouched{316, 1010};
    choose(NailView::kGlitter, 1);
    ASSERT_TRUE(level->glitterCover);
    EXPECT_EQ(alphaAt(*level->glitterCover, brushed), 255) << "the cover shows the bare nail";
    brush(NailView::kGlitter, NailView::kGlitterStamp, {{250, 900}, {250, 1040}, {380, 1040}});
    EXPECT_EQ(alphaAt(*level->glitterCover, brushed), 0);
    const Rgb bare = pixel(world(untouched));
    ASSERT_GT(std::abs(pixel(world(brushed)).g - bare.g), 20) << "the glitter shows where it was brushed";

    choose(NailView::kGlitter, 2);
    step(0.1f);
    EXPECT_EQ(children("glitterCover"), 1) << "one live cover";
    EXPECT_EQ(level->glitterCoverCount, 2);
    EXPECT_EQ(level->glitterLayer->getTextureFile(), "UseNail_Item_4_2.png");
    // The new cover holds the earlier glitter where the old one was brushed away (the new glitter shows
    // through it only as far as that glitter is translucent), and the bare nail elsewhere.
    EXPECT_GT(alphaAt(*level->glitterCover, brushed), 0);
    EXPECT_EQ(alphaAt(*level->glitterCover, untouched), 255);
    EXPECT_GT(std::abs(pixel(world(brushed)).g - bare.g), 20);
    expectSame(pixel(world(untouched)), bare);
}

TEST_F(NailViewTest, APolishColourBakesTheBrushedGlitterAndEndsTheCover) {
    const Vec2 brushed{316, 1040};
    choose(NailView::kGlitter, 3);
    brush(NailView::kGlitter, NailView::kGlitterStamp, {{250, 900}, {250, 1040}, {380, 1040}});
    const Rgb glitter = pixel(world(brushed));

    choose(NailView::kPolish, 2);
    EXPECT_EQ(level->glitterCoverCount, 0);
    EXPECT_FALSE(level->glitterCover);
    EXPECT_EQ(children("glitterCover"), 0);
    EXPECT_EQ(level->glitterLayer->getTextureFile(), "UseNail_Item_2_0.png");
    expectSame(pixel(world(brushed)), glitter);
}

TEST_F(NailViewTest, TheChosenEntryTappedAgainDoesNothing) {
    struct Case {
        int tool, n;
        const char* sound;
    };
    const Case cases[] = {{NailView::kShape, 3, "Tap Button.mp3"},
                          {NailView::kDesignA, 4, "NailPenalBottonSound.mp3"},
                          {NailView::kBracelet, 5, "NailPenalBottonSound.mp3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        choose(c.tool, c.n);
        step(0.5f);
        const int sounds = played(c.sound);
        tap(entryPoint(c.tool, c.n));
        step(0.6f);
        EXPECT_EQ(played(c.sound), sounds);
        EXPECT_EQ(level->sidePanel().chosen(), c.n);
    }
    EXPECT_EQ(level->braceletLayer->getTextureFile(), "UseNail_Item_9_5.png");
    EXPECT_EQ(played("BraslateSound.mp3"), 1);
}

TEST_F(NailViewTest, ChoiceZeroDisarmsTheGlitterAndPatternBrushes) {
    for (int tool : {int(NailView::kGlitter), int(NailView::kPattern)}) {
        SCOPED_TRACE(tool);
        choose(tool, 3);
        petal::Sprite* carrier = tool == NailView::kGlitter ? level->toolIcon(tool) : level->toolInsert(tool);
        EXPECT_TRUE(frame::isArmed(*carrier));
        tap(entryPoint(tool, 0));
        step(0.6f);
        EXPECT_FALSE(frame::isArmed(*carrier));
        EXPECT_EQ(children(tool == NailView::kGlitter ? "glitterCover" : "patternCover"), 0);
        tap(icon(tool));
        EXPECT_EQ(level->activeTool(), 0) << "the icon closes the list instead of giving the brush";
        EXPECT_EQ(level->choiceTool(), 0);
        step(1.05f);
    }
}

TEST_F(NailViewTest, ATouchBelowTheStripLinePaintsAtHeight150) {
    choose(NailView::kPolish, 1);
    down(icon(NailView::kPolish));
    move(world({300, 100}));
    EXPECT_EQ(level->touch().inGame().y, 150);
    EXPECT_EQ(level->prevStampPoint, Vec2(300, 150));
    EXPECT_EQ(level->hitProbe()->getPosition(), Vec2(300, 330));
    up(world({300, 100}));
}

TEST_F(NailViewTest, RingsGoToAnEmptyFingerElseFromTheCursorOn) {
    struct Case {
        const char* what;
        int tags[5];
        int cursor, ring;
        int expectTags;  // the five tags as two-digit groups
        int expectCursor;
    };
    const Case cases[] = {
        {"the first empty finger", {3, 0, 4, 0, 0}, 4, 7, 307040000, 5},
        {"all full: the first from the cursor with another ring", {2, 2, 7, 2, 7}, 3, 7, 202070707, 4},
        {"all from the cursor wear it: only the cursor moves", {2, 7, 2, 7, 7}, 4, 7, 207020707, 1},
        {"all five wear it: nothing", {7, 7, 7, 7, 7}, 2, 7, 707070707, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int f = 0; f < 5; ++f)
            level->ringSlots[f]->setTag(c.tags[f]);
        level->ringCursor = c.cursor;
        level->RingSetChack(c.ring);
        EXPECT_EQ(ringTags(), c.expectTags);
        EXPECT_EQ(level->ringCursor, c.expectCursor);
    }
    EXPECT_EQ(level->ringSlots[3]->getTextureFile(), "UseNail_Item_8_7.png");
}

TEST_F(NailViewTest, ARingDroppedOnAMarkerMovesThereAndNowhereIsTakenOff) {
    choose(NailView::kRings, 4);
    choose(NailView::kRings, 6);
    ASSERT_EQ(ringTags(), 406000000);
    auto home = [](int f) { return NailView::kRingHomes[f - 1]; };
    auto drag = [&](int from, Vec2 to) {
        down(world(home(from)));
        EXPECT_EQ(level->activeTool(), 100 + from);
        EXPECT_TRUE(level->ringMarkers[2]->isVisible());
        move(world(to));
        up(world(to));
        step(0.55f);
    };
    drag(1, home(1));
    EXPECT_EQ(ringTags(), 406000000) << "its own marker: unchanged";
    drag(2, home(1));
    EXPECT_EQ(ringTags(), 600000000) << "moved to the thumb, replacing its ring";
    EXPECT_EQ(level->ringSlots[1]->getPosition(), home(2));
    EXPECT_EQ(level->ringSlots[0]->getTextureFile(), "UseNail_Item_8_6.png");
    drag(1, {90, 1000});
    EXPECT_EQ(ringTags(), 0) << "dropped nowhere: taken off";
    EXPECT_EQ(level->ringSlots[0]->getPosition(), home(1));
    EXPECT_EQ(level->ringSlots[0]->getOpacity(), 255);
    EXPECT_EQ(level->ringSlots[0]->getTextureFile(), "UseNail_Item_8_0.png");
    EXPECT_FALSE(level->ringMarkers[0]->isVisible());
    EXPECT_EQ(level->activeTool(), 0);
}

// The ring's box is wider than the space between two fingers, so it meets a neighbour's marker too: a ring
// let go on or near its own place stays there, on every finger.
TEST_F(NailViewTest, ARingLetGoAtItsOwnPlaceStaysOnEveryFinger) {
    auto home = [](int f) { return NailView::kRingHomes[f - 1]; };
    const Vec2 offsets[] = {{0, 0}, {4, 0}, {-4, 0}, {0, 4}};
    for (int f = 1; f <= 5; ++f) {
        for (const Vec2 d : offsets) {
            SCOPED_TRACE("finger " + std::to_string(f) + " let go " + std::to_string(int(d.x)) + ", " +
                         std::to_string(int(d.y)) + " from its place");
            for (int g = 0; g < 5; ++g)
                level->ringSlots[g]->setTag(g + 1);
            down(world(home(f)));
            ASSERT_EQ(level->activeTool(), 100 + f);
            move(world(home(f) + d));
            up(world(home(f) + d));
            step(0.55f);
            EXPECT_EQ(ringTags(), 102030405);
            EXPECT_EQ(level->ringSlots[f - 1]->getPosition(), home(f));
        }
    }
    // Let go over a neighbour's place it moves there.
    down(world(home(4)));
    move(world(home(3)));
    up(world(home(3)));
    step(0.55f);
    EXPECT_EQ(ringTags(), 102040005);
}

TEST_F(NailViewTest, StickersFadeInBeforeTheyCanBeMovedAndGoWhenDroppedOffTheHand) {
    openList(NailView::kStickers);
    tap(entryPoint(NailView::kStickers, 2));
    petal::Sprite* first = level->sticker(1);
    ASSERT_TRUE(first);
    const Vec2 at = first->getPosition();
    EXPECT_GE(at.x, 250);
    EXPECT_LE(at.x, 440);
    EXPECT_GE(at.y, 455);
    EXPECT_LE(at.y, 710);
    // The choice's input lock lasts as long as the fade-in: the sticker is caught fading by hand.
    step(0.6f);
    first->setOpacity(200);
    down(world(at));
    EXPECT_EQ(level->activeTool(), 0) << "still fading in";
    up(world(at));
    first->setOpacity(255);

    tap(entryPoint(NailView::kStickers, 2));
    step(0.6f);
    EXPECT_EQ(level->stickerCount(), 2) << "the same sticker again adds another";
    ASSERT_TRUE(level->sticker(2));

    down(world(at));
    EXPECT_EQ(level->activeTool(), 151);
    EXPECT_EQ(first->getColor(), petal::Color3B(150, 150, 150));
    move(world({300, 500}));
    up(world({300, 500}));
    step(0.6f);
    EXPECT_EQ(first->getPosition(), Vec2(300, 500)) << "kept on the hand";
    EXPECT_EQ(first->getColor(), petal::Color3B(255, 255, 255));

    down(world({300, 500}));
    move(world({600, 300}));
    up(world({600, 300}));
    step(0.6f);
    EXPECT_FALSE(level->sticker(1)) << "dropped outside both rectangles";
    EXPECT_EQ(level->activeTool(), 0);
    EXPECT_EQ(level->stickerCount(), 2);
}

}  // namespace
