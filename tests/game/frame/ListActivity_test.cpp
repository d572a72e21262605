// A small activity with one choice list per tool, an armed tool, stickers and a hidden Next on the scene
// layer: the list rule with its locks, entry rules, arming, dragged items, the drag hint and putBackTool.
#include <algorithm>
#include <utility>

#include "engine/platform/audio_engine.h"
#include "engine/platform/recording_audio_backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/frame/ActivityFixture.h"
#include "scenes/frame/ActivityLayer.h"
#include "scenes/frame/ArmedTools.h"
#include "scenes/frame/DraggedItems.h"
#include "scenes/frame/SidePanel.h"

using petal::Rect;
using petal::Sprite;
using petal::Vec2;

namespace {

// Tools 1, 2 and 5 (numbers with a gap). Tool 1: entries 0..3, entry 0 never chosen. Tool 2: armed by a
// choice of 1..3, its insert carries the mark. Tool 5: a sticker per choice, the same entry again too.
// Stickers are kept when dropped inside kKeepArea.
class ListActivity : public ActivityLayer {
public:
    // The two points and the area belong together: the area spans x 200 to 440 and y 400 to 700,
    // so a sticker released where it first appears is kept.
    static constexpr Vec2 kStickerAt{320, 600};
    static constexpr Vec2 kHintTo{400, 650};
    static constexpr Rect kKeepArea{200, 400, 240, 300};
    // Added to a sticker's number to make its active tool code: sticker 1 is 151. The base keeps
    // these codes clear of the tool numbers 1, 2 and 5, with which they share the active tool.
    static constexpr int kStickerCodes = 150;

    bool init() override {
        ActivitySetup setup;
        setup.eventNumber = 98;
        setup.analyticsName = "ListActivity";
        setup.backgroundImage = "HairSpa_Bg.png";
        setup.hitProbeImage = "Bubble_Color_8.png";
        setup.toolPanelImage = "HairSpaDownPenal.png";
        setup.thumbPanelImage = "NailViewSidePenal.png";
        setup.lastPage = 1;
        // After entry 0 for Next, the positions follow the order of toolNumbers, not the numbers
        // themselves: tool 5 takes the fourth entry, (500, 175).
        setup.toolPositions = {{560, 1000}, {100, 175}, {300, 175}, {500, 175}};
        setup.toolNumbers = {1, 2, 5};
        setup.iconPattern = "TestTool_%d.png";
        setup.inHandPattern = "TestUse_%d.png";
        // Indexed by tool number, unlike the positions. Tool 1 has 0 and tool 5 lies past the end,
        // so tool 2 alone gets an in-hand image.
        setup.inHandImage = {0, 0, 2};
        setup.choiceLists = {
            {1, choiceImages("TestThumb.png", 1, 0, 3), 0, false, true},
            {2, choiceImages("TestThumb.png", 2, 1, 3), 1, true, true},
            {5, choiceImages("TestThumb.png", 5, 1, 2), 1, true, false},
        };
        setup.armedTools = {2};
        setup.nextHidden = true;
        setup.nextOnSceneLayer = true;
        if (!initActivity(setup)) return false;
        buildToolStrip();
        // The insert goes in after the strip that carries its tool. (40, 60) is its resting place,
        // to which it must return after hopping and when disarmed.
        addToolInsert(2, "TestInsert.png", {40, 60});
        buildThumbPanel();
        hint = frame::addDragHint(*this);
        // The set needs its parent before the first choice from list 5 adds a sticker to it.
        stickers.setParent(this);
        startTouches();
        return true;
    }

    using ActivityLayer::putBackTool;
    using ActivityLayer::showNext;

    // Records the choice first, then acts by tool: list 2 arms its tool, list 5 adds a sticker and
    // asks for the drag hint. List 1 has no further effect.
    void onChoiceChosen(int tool, int entry) override {
        chosen.emplace_back(tool, entry);
        if (tool == 2) armTool(2);
        if (tool == 5) {
            stickers.add("TestSticker.png", kStickerAt, 1, 15, nullptr);
            frame::startDragHint(*hint, kStickerAt, kHintTo);
        }
    }
    // pickAt gives 0 for no sticker and numbers from 1 otherwise. Making the sticker's code the
    // active tool is what leads the following moves and the release to the two item handlers
    // below.
    void onTouchBeganAfterTools() override {
        if (int k = stickers.pickAt(touch().inScene())) {
            frame::stopDragHint(*hint);
            setActiveTool(kStickerCodes + k);
            stickers.hold(k, touch().inScene());
        }
    }
    void onItemMoved(int code) override { stickers.follow(code - kStickerCodes, touch().inScene()); }
    void onItemReleased(int code) override {
        // The lock outlasts the fade of a dropped sticker, so no new touch comes in while its code
        // is still active.
        lockInput(0.5f);
        const bool keep = frame::insideAny(touch().inScene(), {kKeepArea});
        // The code is cleared in the callback, not here: for a sticker dropped outside, that is
        // when its fade has ended.
        stickers.drop(code - kStickerCodes, keep, [this] { setActiveTool(0); });
    }
    void onNextPressed() override { ++nextPresses; }

    Sprite* hint = nullptr;
    frame::DraggedItems stickers;
    std::vector<std::pair<int, int>> chosen;
    int nextPresses = 0;
};

class ListActivityTest : public ActivityFixture<ListActivity> {
protected:
    ListActivity& open() {
        ListActivity& a = start();
        step(3.1f);
        return a;
    }
    // An input lock runs as an action on the background, so a running action there means locked.
    bool locked() const { return activity_->background()->getNumberOfRunningActions() > 0; }
    // Taps tool n's icon and waits until its list has come in and scrolled.
    void openList(int tool) {
        tap(worldOf(activity_->toolIcon(size_t(tool))));
        step(3.0f);
    }
    // The wait of 0.7 s also lets a sticker added by the choice fade in, so a test can pick it up
    // straight afterwards.
    void tapEntry(int tool, int entry) {
        tap(worldOf(activity_->listOf(tool)->entry(entry)));
        step(0.7f);
    }
    static int played(const char* effect) {
        const petal::RecordingAudioBackend* audio = petal::engine().audio().recording();
        // Without a recording backend the count stays 0, so a check for one more effect fails
        // instead of passing unnoticed.
        if (!audio) return 0;
        return int(std::count_if(audio->effects().begin(), audio->effects().end(),
                                 [&](const auto& e) { return e.request.file == effect; }));
    }
};

TEST_F(ListActivityTest, ToolNumbersWithGapsIndexTheMembers) {
    ListActivity& a = open();
    EXPECT_EQ(a.tools(), (std::vector<int>{1, 2, 5}));
    // The count is the highest tool number, not the three tools in use; the unused numbers 3 and 4
    // keep empty places.
    ASSERT_EQ(a.toolCount(), 5);
    EXPECT_EQ(a.toolIcon(3), nullptr);
    EXPECT_EQ(a.toolIcon(5)->getPosition(), Vec2(500, 175));
    EXPECT_NE(a.inHandImage(2), nullptr);
    EXPECT_EQ(a.inHandImage(5), nullptr);
}

TEST_F(ListActivityTest, AnIconOpensItsListAnotherSwitchesAndItsOwnClosesWithTheirLocks) {
    ListActivity& a = open();
    tap(worldOf(a.toolIcon(1)));
    EXPECT_EQ(a.choiceTool(), 1);
    // 2.4 s is just inside the opening lock of 2.5 s, and the next 0.2 s leads just past it.
    step(2.4f);
    EXPECT_TRUE(locked()) << "opening locks 2.5 s";
    step(0.2f);
    EXPECT_FALSE(locked());
    EXPECT_EQ(a.sidePanel().sprite()->getPosition(), frame::thumbPanelShownPosition());
    EXPECT_EQ(a.sidePanel().scroll(), a.listOf(1)->scroll);

    // Opening list 1 may have played effects already, so the switch is measured against this
    // count: it must add exactly one panel exit.
    const int exits = played("Panel Exit.mp3");
    openList(2);
    EXPECT_EQ(a.choiceTool(), 2);
    EXPECT_EQ(played("Panel Exit.mp3"), exits + 1);
    EXPECT_EQ(a.sidePanel().scroll(), a.listOf(2)->scroll);
    EXPECT_EQ(a.listOf(1)->scroll->getPosition(), frame::kListParkedAt);
    EXPECT_EQ(a.sidePanel().sprite()->getPosition(), frame::thumbPanelShownPosition());

    tap(worldOf(a.toolIcon(2)));
    EXPECT_EQ(a.choiceTool(), 0);
    // The tap on the open list's own icon closes it: 0.9 s is still locked, 1.1 s no longer.
    step(0.9f);
    EXPECT_TRUE(locked()) << "closing locks 1 s";
    step(0.2f);
    EXPECT_FALSE(locked());
    EXPECT_EQ(a.sidePanel().sprite()->getPosition(), frame::thumbPanelParkedPosition())
        << "bounce, then out in 0.3 s";
}

TEST_F(ListActivityTest, EntryRules) {
    ListActivity& a = open();
    openList(1);
    tapEntry(1, 0);
    EXPECT_TRUE(a.chosen.empty()) << "entry 0 is shown but never chosen";
    tapEntry(1, 2);
    // The same entry again at once: list 1 ignores it, so a single pair is recorded.
    tapEntry(1, 2);
    EXPECT_EQ(a.chosen, (std::vector<std::pair<int, int>>{{1, 2}})) << "the chosen entry is skipped";
    EXPECT_EQ(a.sidePanel().chosen(), 2);

    openList(5);
    EXPECT_EQ(a.sidePanel().chosen(), -1) << "a list opens with no choice";
    tapEntry(5, 1);
    tapEntry(5, 1);
    // One choice from list 1 and two equal ones from list 5 make three.
    EXPECT_EQ(a.chosen.size(), 3u) << "a list that repeats choices";

    // Reopening forgets the chosen entry, so entry 2 counts as new although it was the last choice
    // in this list.
    openList(1);
    tapEntry(1, 2);
    EXPECT_EQ(a.chosen.back(), std::make_pair(1, 2)) << "chosen again after the list reopened";
}

TEST_F(ListActivityTest, AnArmedToolIsTakenWithThePanelParkedAndListsOrPagesDisarmIt) {
    ListActivity& a = open();
    Sprite* insert = a.toolInsert(2);
    const Vec2 icon2 = worldOf(a.toolIcon(2));
    openList(2);
    EXPECT_EQ(a.activeTool(), 0) << "not armed: the icon opens the list";
    tapEntry(2, 3);
    EXPECT_TRUE(frame::isArmed(*insert));
    EXPECT_GT(insert->getNumberOfRunningActions(), 0u) << "hops";
    step(1.0f);  // one whole hop and its pause
    EXPECT_EQ(insert->getPosition(), Vec2(40, 60));

    // The same icon that opened the list before now puts the tool in hand, because the insert is
    // armed.
    touchDown(icon2);
    EXPECT_EQ(a.activeTool(), 2);
    EXPECT_FALSE(insert->isVisible());
    // Checked with no frame in between: the panel is moved at once, not slid out, and its return
    // at the release is just as direct.
    EXPECT_EQ(a.sidePanel().sprite()->getPosition(), frame::thumbPanelParkedPosition())
        << "parked while in hand";
    frame();
    touchMove({320, 600});
    frame();
    touchUp({320, 600});
    EXPECT_EQ(a.activeTool(), 0);
    EXPECT_EQ(a.sidePanel().sprite()->getPosition(), frame::thumbPanelShownPosition())
        << "back when put down";
    EXPECT_TRUE(frame::isArmed(*insert)) << "still armed";
    // Passes the short lock that follows putting a tool down, so that the next icon tap counts.
    step(0.4f);

    openList(1);
    EXPECT_FALSE(frame::isArmed(*insert)) << "opening a list disarms";
    EXPECT_EQ(insert->getPosition(), Vec2(40, 60));

    openList(2);
    tapEntry(2, 1);
    ASSERT_TRUE(frame::isArmed(*insert));
    // 200 units are more than the 150 needed to turn the page.
    drag(stand(), stand() + Vec2{-200, 0});
    EXPECT_FALSE(frame::isArmed(*insert)) << "a page change disarms";
    EXPECT_EQ(a.choiceTool(), 0);
    EXPECT_EQ(a.sidePanel().sprite()->getPosition(), frame::thumbPanelParkedPosition());
}

TEST_F(ListActivityTest, StickersArePickedOnlyFadedInAndGoWhenDroppedOutside) {
    ListActivity& a = open();
    openList(5);
    // Tapped directly instead of through tapEntry, whose 0.7 s wait would skip the fade-in this
    // test looks at.
    tap(worldOf(a.listOf(5)->entry(1)));
    step(0.3f);
    Sprite* first = a.stickers.item(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTag(), 2001);
    tap(ListActivity::kStickerAt);
    EXPECT_EQ(a.activeTool(), 0) << "not picked while fading in";
    // Now 0.6 s after the choice, when the sticker can be picked up.
    step(0.3f);

    touchDown(ListActivity::kStickerAt);
    EXPECT_EQ(a.activeTool(), 151);
    EXPECT_EQ(first->getColor(), petal::Color3B(150, 150, 150)) << "grey while held";
    frame();
    touchMove({600, 1000});
    // Read before the next frame: the sticker follows the move event itself.
    EXPECT_EQ(first->getPosition(), Vec2(600, 1000));
    frame();
    touchUp({600, 1000});
    step(0.2f);
    EXPECT_EQ(a.activeTool(), 151) << "until the fade ends";
    EXPECT_EQ(a.stickers.item(1), nullptr) << "no longer one of the set while it fades";
    step(0.2f);
    EXPECT_EQ(a.activeTool(), 0);
    EXPECT_EQ(a.getChildByTag(2001), nullptr) << "removed";

    // Adds up to 0.6 s since the release, past the 0.5 s lock set in onItemReleased.
    step(0.2f);
    tapEntry(5, 1);
    // Sticker 1 is gone, but its number is not given out again: the new one is 2, with tag 2000 +
    // 2.
    EXPECT_EQ(a.stickers.count(), 2) << "the count keeps growing";
    Sprite* second = a.stickers.item(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTag(), 2002);
    // The end point (300, 500) lies inside kKeepArea, while (600, 1000) before was outside it.
    drag(ListActivity::kStickerAt, {300, 500});
    step(0.4f);
    EXPECT_EQ(a.activeTool(), 0);
    EXPECT_EQ(a.stickers.item(2), second) << "kept inside the area";
    EXPECT_EQ(second->getColor(), petal::Color3B(255, 255, 255));
    EXPECT_EQ(second->getPosition(), Vec2(300, 500));
}

TEST_F(ListActivityTest, TheDragHintStartsWithTheFirstStickerAndStopsForGoodAtTheFirstPick) {
    ListActivity& a = open();
    EXPECT_FALSE(a.hint->isVisible());
    openList(5);
    tapEntry(5, 1);
    EXPECT_TRUE(a.hint->isVisible());
    EXPECT_GT(a.hint->getNumberOfRunningActions(), 0u);

    touchDown(ListActivity::kStickerAt);
    frame();
    // Released where it was picked up, inside the area, so the sticker stays; the pick alone is
    // what ends the hint.
    touchUp(ListActivity::kStickerAt);
    EXPECT_FALSE(a.hint->isVisible());
    EXPECT_EQ(a.hint->getNumberOfRunningActions(), 0u);
    step(0.6f);

    // The second sticker calls startDragHint again, which must have no effect once the hint has
    // been stopped.
    tapEntry(5, 2);
    step(1.0f);
    EXPECT_FALSE(a.hint->isVisible()) << "never again in this visit";
}

TEST_F(ListActivityTest, PuttingBackADraggedItemCodeTouchesNoToolNode) {
    ListActivity& a = open();
    // These codes lie far beyond the five tool numbers, so using one as an index would leave the
    // vectors. putBackTool must also leave the code active, since releasing the item is what
    // clears it.
    for (int code : {101, 151, 199}) {
        a.setActiveTool(code);
        a.putBackTool();  // reads no tool vector out of bounds (checked under ASan)
        EXPECT_EQ(a.activeTool(), code);
    }
    a.setActiveTool(0);
}

TEST_F(ListActivityTest, AHiddenNextOnTheSceneLayerIsPressedOnlyOnceShown) {
    ListActivity& a = open();
    EXPECT_EQ(a.nextButton()->getParent(), &a);
    // The position can be read while the button is hidden, so both taps hit the same point and
    // only showNext makes the difference.
    const Vec2 next = worldOf(a.nextButton());
    tap(next);
    EXPECT_EQ(a.nextPresses, 0);
    a.showNext();
    tap(next);
    EXPECT_EQ(a.nextPresses, 1);
}

}  // namespace
