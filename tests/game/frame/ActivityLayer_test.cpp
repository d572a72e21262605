// The activity skeleton on a small activity built from the frame pieces: lock, tools, paging, Next, the side
// panel's tap rule and the banner squeeze around a capture.
#include "scenes/frame/ActivityLayer.h"

#include "engine/render/image.h"
#include "engine/runtime/engine.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/frame/ActivityFixture.h"
#include "game/graphics/TestImages.h"
#include "graphics/Capture.h"
#include "scenes/frame/SidePanel.h"
#include "state/DesignSpace.h"

using petal::RefPtr;
using petal::Sprite;
using petal::Vec2;

namespace {

// Two pages: tools 1, 2, 3 (the choice tool, no in-hand image) on page 0, tool 4 and Next on page 1.
class TestActivity : public ActivityLayer {
public:
    // initActivity comes first because the game layer and the pieces built below rest on its
    // setup; if it fails, nothing more is built. Touches start last, when the nodes they act on
    // exist.
    bool init() override {
        ActivitySetup setup;
        setup.eventNumber = 99;
        setup.analyticsName = "TestActivity";
        setup.backgroundImage = "HairSpa_Bg.png";
        setup.hitProbeImage = "Bubble_Color_8.png";
        setup.toolPanelImage = "HairSpaDownPenal.png";
        setup.thumbPanelImage = "NailViewSidePenal.png";
        setup.lastPage = 1;
        // Entry 0 is the place of Next, entries 1 to 4 those of the tools. The x values 1100 and
        // 800 lie beyond the first page, which puts Next and tool 4 on page 1.
        setup.toolPositions = {{1100, 175}, {100, 175}, {300, 175}, {500, 175}, {800, 175}};
        setup.iconPattern = "TestTool_%d.png";
        setup.inHandPattern = "TestUse_%d.png";
        // Indexed by tool number, with 0 for a tool that has no in-hand image, here the choice
        // tool 3.
        setup.inHandImage = {0, 1, 2, 0, 4};
        setup.choiceTool = 3;
        setup.thumbnails = {"TestThumb.png", "TestThumb.png"};
        if (!initActivity(setup)) return false;

        RefPtr<Sprite> body = testimages::solid(200, 400, {10, 200, 30, 255});
        body->setPosition(design::point(320, 568));
        // A plain pointer is enough: the game layer, as parent, keeps the sprite after the local
        // RefPtr is gone.
        character = body.get();
        gameLayer()->addChild(body);
        RefPtr<petal::RenderTexture> target = graphics::makeLayerTarget(*gameLayer());
        cover = target.get();
        gameLayer()->addChild(target, 7);

        buildToolStrip();
        buildThumbPanel();
        startTouches();
        return true;
    }

    void RemoveAllTool() override { ++removeAllCalls; }
    void onToolTaken(int tool) override { taken.push_back(tool); }
    // Places the image and records the same point, so movedTo shows the position after the strip's
    // lower limit has been applied, not the raw touch.
    void onToolMoved(int tool) override {
        placeInHand(tool, touch().inScene());
        movedTo.push_back(touch().inScene());
    }
    void onToolPutBack(int tool) override { putBack.push_back(tool); }
    void onThumbChosen(int thumb) override { chosen.push_back(thumb); }

    // The character into the cover, as a level's resetTexture does.
    void capture() {
        // At (0, 0) the layer's coordinates match those of the cover, so the character lands in
        // the texture where it stands in the layer. The layer's usual offset is put back right
        // after the drawing.
        gameLayer()->setPosition(0, 0);
        graphics::captureUnsqueezed([this] { graphics::drawInto(*cover, {character}); });
        gameLayer()->setPosition(GameLayerPositionX, GameLayerPositionY);
    }

    Sprite* character = nullptr;
    petal::RenderTexture* cover = nullptr;
    int removeAllCalls = 0;
    std::vector<int> taken, putBack, chosen;
    std::vector<Vec2> movedTo;
};

using ActivityLayerTest = ActivityFixture<TestActivity>;

TEST_F(ActivityLayerTest, ATouchWithinTheFirstLockHasNoEffect) {
    TestActivity& b = start();
    // One second is still within the lock that starts with the activity; the other tests step 3 s
    // to get past it. The same upward drag would then take tool 1.
    step(1.0f);
    const Vec2 icon = worldOf(b.toolIcon(1));
    touchDown(icon);
    frame();
    touchMove(icon + Vec2{0, 300});
    frame();
    touchUp(icon + Vec2{0, 300});
    EXPECT_EQ(b.activeTool(), 0);
    EXPECT_TRUE(b.taken.empty());
    EXPECT_TRUE(b.movedTo.empty());
    EXPECT_TRUE(b.toolIcon(1)->isVisible());
}

TEST_F(ActivityLayerTest, ATakenToolFollowsAboveTheStripAndGoesBack) {
    TestActivity& a = start();
    step(3.0f);
    const Vec2 icon = worldOf(a.toolIcon(2));
    // The tool is taken at touch down itself: the checks below hold before a frame has run.
    touchDown(icon);
    EXPECT_EQ(a.activeTool(), 2);
    EXPECT_EQ(a.taken, std::vector<int>{2});
    EXPECT_FALSE(a.toolIcon(2)->isVisible());
    EXPECT_EQ(a.inHandImage(2)->getPosition(), a.touch().inScene());
    frame();
    // The touch at y 100 is raised to 150 while x stays 400, and both the scene point and the game
    // point carry the raised value.
    touchMove({400, 100});
    ASSERT_EQ(a.movedTo.size(), 1u);
    EXPECT_EQ(a.movedTo[0], Vec2(400, 150)) << "never down into the strip";
    EXPECT_FLOAT_EQ(a.touch().inGame().y, 150);
    frame();
    touchUp({400, 600});
    EXPECT_EQ(a.putBack, std::vector<int>{2});
    EXPECT_EQ(a.activeTool(), 0);
    EXPECT_TRUE(a.toolIcon(2)->isVisible());
    EXPECT_EQ(a.inHandImage(2)->getPosition(), frame::kParkPoint);
    EXPECT_EQ(a.hitProbe()->getPosition(), frame::kParkPoint);
    // The lock shows as an action running on the background, so 0.2 s finds it there and another
    // 0.1 s, 0.3 s in all, finds it gone.
    step(0.2f);
    EXPECT_GT(a.background()->getNumberOfRunningActions(), 0u) << "locked for 0.3 s";
    step(0.1f);
    EXPECT_EQ(a.background()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActivityLayerTest, TheStripTurnsPagesBy150UnitSwipes) {
    struct Case {
        const char* what;
        int startPage;
        float dx;
        int page;
        bool removeAll;
    };
    // The distance alone decides whether RemoveAllTool runs: a swipe of 200 at either end calls it
    // though the page stays, while 149 does not call it at all.
    const Case cases[] = {
        {"150 to the left turns the page", 0, -150, 1, true},
        {"149 to the left snaps back", 0, -149, 0, false},
        {"right on the first page stays", 0, 200, 0, true},
        {"left on the last page stays", 1, -200, 1, true},
        {"150 to the right turns back", 1, 150, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new activity for each case, so neither the page nor the call count carries over from
        // the one before.
        TestActivity& a = start();
        step(3.0f);
        if (c.startPage == 1) {
            drag(stand(), stand() + Vec2{-300, 0});
            step(1.0f);
            // The swipe that led to page 1 has itself called RemoveAllTool, and that call must not
            // count for the case.
            a.removeAllCalls = 0;
        }
        ASSERT_EQ(a.toolPage(), c.startPage);
        drag(stand(), stand() + Vec2{c.dx, 0});
        EXPECT_EQ(a.toolPage(), c.page);
        EXPECT_EQ(a.removeAllCalls, c.removeAll ? 1 : 0);
        step(1.0f);
        // The strip layer slides left by its own width per page: x is 0 on page 0 and minus one
        // width on page 1.
        EXPECT_FLOAT_EQ(a.strip().layer()->getPositionX(),
                        -a.strip().layer()->getContentSize().width * c.page);
    }
}

TEST_F(ActivityLayerTest, TheStandsArrowsTurnOnePageAndStopAtTheEnds) {
    TestActivity& a = start();
    step(3.0f);
    ASSERT_EQ(a.strip().pageDots().size(), 2u);
    // A tap this far from the middle lands a sixth of the stand's width inside its edge, since 1/2
    // - 1/3 = 1/6.
    const float third = a.strip().stand()->getBoundingBox().size.width / 3;
    const Vec2 left = stand() - Vec2{third, 0}, right = stand() + Vec2{third, 0};
    struct Tap {
        const char* what;
        Vec2 at;
        int page;
        int removeAll;
    };
    // The removeAll numbers are running totals over the five taps. An arrow that cannot turn the
    // page leaves the total alone, unlike a long swipe at the ends.
    const Tap taps[] = {
        {"the left arrow on the first page stays", left, 0, 0},
        {"the right arrow turns to the next page", right, 1, 1},
        {"the right arrow on the last page stays", right, 1, 1},
        {"the left arrow turns back", left, 0, 2},
        {"the middle turns nothing", stand(), 0, 2},
    };
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.what);
        touchDown(t.at);
        frame();
        touchUp(t.at);
        EXPECT_EQ(a.toolPage(), t.page);
        EXPECT_EQ(a.removeAllCalls, t.removeAll);
        step(1.0f);
        EXPECT_FLOAT_EQ(a.strip().layer()->getPositionX(),
                        -a.strip().layer()->getContentSize().width * t.page);
        EXPECT_EQ(a.strip().pageDots()[size_t(t.page)]->getOpacity(), 255);
        // With two pages, 1 - page is the index of the other dot; the size check above makes sure
        // of the two.
        EXPECT_LT(a.strip().pageDots()[size_t(1 - t.page)]->getOpacity(), 255);
    }
}

TEST_F(ActivityLayerTest, TwoNextPressesCountOnce) {
    TestActivity& a = start();
    step(3.0f);
    drag(stand(), stand() + Vec2{-300, 0});
    step(1.0f);
    // The counter outlives the activity, so the test compares with its value before the presses
    // instead of with a fixed number.
    const int before = countViewDone;
    tap(worldOf(a.nextButton()));
    step(0.3f);
    tap(worldOf(a.nextButton()));
    EXPECT_EQ(countViewDone, before + 1);
    // Used for comparison alone. scene_ still holds the old scene, so its address cannot be reused
    // by the one that follows.
    petal::Scene* scene = scene_.get();
    // The first press was 0.3 s ago, so this reaches 0.7 s, past the bounce. Had the second press
    // started the bounce again, the old scene would still be running.
    step(0.4f);
    EXPECT_NE(petal::engine().director().getRunningScene(), scene) << "left after the 0.6 s bounce";
    EXPECT_EQ(countViewDone, before + 1);
}

TEST_F(ActivityLayerTest, AThumbnailTapMustMoveLessThanTenUnits) {
    TestActivity& a = start();
    step(3.0f);
    tap(worldOf(a.toolIcon(3)));
    EXPECT_EQ(a.activeTool(), 3);
    step(3.0f);  // bounce, panel in, scroll hint
    ASSERT_EQ(a.sidePanel().sprite()->getPosition(), frame::thumbPanelShownPosition());

    const Vec2 thumb = worldOf(a.sidePanel().thumbnails()[0]);
    drag(thumb, thumb + Vec2{10, 0});
    EXPECT_TRUE(a.chosen.empty()) << "a move of 10 units is not a tap";
    step(0.6f);
    // Sets the list to a fixed offset, so that the second drag does not depend on where the first
    // one left it.
    a.sidePanel().scroll()->setContentOffset({0, 0});
    drag(thumb, thumb + Vec2{0, 9});
    // Thumbnails are reported from 1 on, so the one at index 0 arrives as 1.
    EXPECT_EQ(a.chosen, std::vector<int>{1});
    EXPECT_EQ(a.activeTool(), 3) << "the choice tool stays in hand";
}

TEST_F(ActivityLayerTest, ASqueezedSceneIsCapturedAtFullHeight) {
    // Stored before the activity starts, yet the scene is still at full height until the capture,
    // which leaves it at the stored scale.
    petal::engine().settings().setFloat(keys::AdScale, 0.9f);
    TestActivity& a = start();
    EXPECT_FLOAT_EQ(scene_->getScaleY(), 1) << "the fixture's own scene starts at full height";
    a.capture();
    EXPECT_FLOAT_EQ(scene_->getScaleY(), 0.9f) << "squeezed from the first capture on";

    // The character (200 x 400 at (320, 568)) lies in the cover from y 368 to 768.
    std::vector<uint8_t> column(1136 * 4);
    // Reads one column through the character's middle, four bytes per pixel, so row r has its
    // alpha at r * 4 + 3. Squeezed to 0.9 the character would be 360 rows tall and could not cover
    // both row 370 and row 765.
    a.cover->getFrameBuffer().readPixels(320, 0, 1, 1136, column.data());
    EXPECT_EQ(column[370 * 4 + 3], 255);
    EXPECT_EQ(column[765 * 4 + 3], 255);
    EXPECT_EQ(column[365 * 4 + 3], 0);
    EXPECT_EQ(column[771 * 4 + 3], 0);
}

// The wordless hint: after 5 s without a touch the hand glides from the first tool of the page she has not
// used to where tools work, again 8 s after that showing; a touch takes it away; a list tool gets a tap on
// its icon; with the page used up the hand taps the stand's right arrow.
TEST_F(ActivityLayerTest, TheHintHandShowsTheWayOfTheFirstUnusedToolAfterFiveIdleSeconds) {
    TestActivity& a = start();
    auto* hand = static_cast<Sprite*>(a.getChildByName("hintHand"));
    ASSERT_NE(hand, nullptr);
    // Steps first and reads afterwards, so the position returned is the one at the end of the
    // given time.
    auto fingertipAfter = [&](float seconds) {
        step(seconds);
        return hand->getPosition();
    };
    step(4.9f);
    EXPECT_FALSE(hand->isVisible());
    // At 5.05 s the hand has just appeared and still rests on the icon, which allows an exact
    // comparison.
    EXPECT_EQ(fingertipAfter(0.15f), worldOf(a.toolIcon(1))) << "from the first tool";
    EXPECT_TRUE(hand->isVisible());
    const Vec2 target = a.gameLayer()->convertToWorldSpace(design::point(a.setup().hintTarget));
    EXPECT_LT(fingertipAfter(1.0f).distance(target), 1.0f) << "to where tools work";
    step(0.2f);
    EXPECT_FALSE(hand->isVisible()) << "once";
    // The first showing ended between 6.05 and 6.25 s. This step leads to 14.05 s, just short of 8
    // s after that end, and the next one to 14.25 s, just past it.
    step(7.8f);
    EXPECT_FALSE(hand->isVisible());
    step(0.2f);
    EXPECT_TRUE(hand->isVisible()) << "and again 8 s after the first showing ended";
    step(3.0f);
    EXPECT_FALSE(hand->isVisible());
    step(20.0f);
    EXPECT_FALSE(hand->isVisible()) << "twice a wait only";

    // Any touch takes the hand away; tool 1 used, the hint moves on to tool 2.
    drag(worldOf(a.toolIcon(1)), worldOf(a.toolIcon(1)) + Vec2{0, 300});
    EXPECT_EQ(a.taken, std::vector<int>{1});
    // The release of the drag starts the idle wait anew, and a new wait may show the hand again
    // after the two showings before.
    EXPECT_EQ(fingertipAfter(5.05f), worldOf(a.toolIcon(2)));
    touchDown({320, 700});
    frame();
    EXPECT_FALSE(hand->isVisible()) << "a touch takes it away";
    touchUp({320, 700});
    step(0.5f);

    drag(worldOf(a.toolIcon(2)), worldOf(a.toolIcon(2)) + Vec2{0, 300});
    step(5.05f);
    const Vec2 listTool = worldOf(a.toolIcon(3));
    // Tool 3 stands at x 500, right of the middle, so the inner side is to its left: the hand
    // starts 50 to the left and 70 below, then moves onto the icon.
    EXPECT_EQ(hand->getPosition(), (Vec2{listTool.x - 50, listTool.y - 70}))
        << "a tap from below on the inner side";
    EXPECT_LT(fingertipAfter(1.0f).distance(listTool), 1.0f);
}

}  // namespace
