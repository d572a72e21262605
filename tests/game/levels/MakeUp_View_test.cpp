// The make-up level played headless: tools waiting for their turn, the dirt wipe, the choice lists, Next
// page by page and the end of the level.
#include "scenes/levels/MakeUp_View.h"

#include <algorithm>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scroll_view.h"
#include "game/levels/LevelFixture.h"
#include "scenes/frame/SidePanel.h"
#include "scenes/menu/Loding_Screen.h"

using petal::Vec2;

namespace {

// Plays the make-up level through touches and checks which tools respond, what they change on the
// face and when Next appears. Progress lives in the level's readyFlags: finishing a tool sets
// flags that let later tools open, and tests set them directly to start in the middle. Choices
// from a list also write globals such as MakeupEyeBall and LipInt. An input lock, seen as an
// action running on the background, separates many touches, so a test either steps past it or
// stops it.
class MakeUp_ViewTest : public LevelFixture<MakeUp_View> {
protected:
    bool locked() const { return level->background()->getNumberOfRunningActions() > 0; }
    // Ends the lock at once by stopping the actions on the background, which spares a test the
    // wait before its next tap.
    void unlock() { level->background()->stopAllActions(); }

    // Puts the strip on `page` at once, as the Next button would have.
    void showPage(int page) { level->strip().jumpTo(page); }
    // Only flag 0 and `flags` set.
    void setFlags(std::initializer_list<int> flags) {
        // Clears the flags first, so that nothing set by an earlier case or by play can open a
        // tool.
        std::fill(std::begin(level->readyFlags), std::end(level->readyFlags), false);
        level->readyFlags[0] = true;
        for (int f : flags)
            level->readyFlags[f] = true;
    }

    // Opens the list of `tool` and waits until it has scrolled to its end (entries 0 to 5 in view).
    void openList(int tool) {
        // Expects the tool's list to be closed, since a tap on the icon of an open list closes it.
        tap(icon(tool));
        step(2.8f);
    }
    // World centre of entry k where it is now; while the list scrolls the result goes stale, so
    // read it just before the tap.
    Vec2 entry(int tool, int k) const { return centreOf(*level->listOf(tool)->entry(k)); }
    // Taps entry k of the open list and waits for its bounce to end.
    void choose(int tool, int k) {
        // The choice takes effect when the bounce ends, so the wait has to come before the face is
        // checked.
        tap(entry(tool, k));
        step(0.35f);
    }

    // The finger (world) that puts the wipe's probe on the middle of the face.
    Vec2 overFace() const {
        // Subtracts the probe's offset from the face's middle, because the wipe acts at its probe
        // and not at the finger.
        const petal::Rect face = level->faceSprite->getBoundingBox();
        return world(Vec2{face.midX(), face.midY()} - MakeUp_View::kWipeWork.probe);
    }
    std::string faceImage(int tool) const { return level->faceLayers[tool]->getTextureFile(); }
};

// A tool needs its page opened and, for the second of a pair, the first one used. Blush opens with
// flag 3, while flags 1 and 2 alone are not enough; lipstick needs 29, which flag 3 does not
// replace.
TEST_F(MakeUp_ViewTest, ToolsWaitForTheirTurnAndIgnoreTouchesSilentlyUntilThen) {
    struct Case {
        const char* what;
        int tool, page;
        std::initializer_list<int> flags;
        bool opens;
    };
    const Case cases[] = {
        {"eye lens before the wipe", MakeUp_View::kEyeLens, 0, {}, false},
        {"eye lens once the dirt is gone", MakeUp_View::kEyeLens, 0, {1}, true},
        {"blush before page 0 is done", MakeUp_View::kBlush, 1, {1, 2}, false},
        {"lipstick before a blush", MakeUp_View::kLipstick, 1, {3}, false},
        {"blush once page 0 is done", MakeUp_View::kBlush, 1, {3}, true},
        {"lipstick after a blush", MakeUp_View::kLipstick, 1, {29}, true},
        {"face paint before the eyebrows", MakeUp_View::kFacePaint, 3, {21}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closes the list an earlier case may have opened, and the next call lifts its lock;
        // otherwise the tap could be ignored for the wrong reason.
        level->RemoveAllTool();
        unlock();
        showPage(c.page);
        setFlags(c.flags);
        // Sounds add up over the whole test, so the case compares with the count before its tap.
        const int clicks = played("click_btn.mp3");
        tap(icon(c.tool));
        EXPECT_EQ(level->choiceTool(), c.opens ? c.tool : 0);
        EXPECT_EQ(played("click_btn.mp3"), clicks + (c.opens ? 1 : 0));
        EXPECT_EQ(locked(), c.opens);
    }
}

// A move over the face takes 2 from the dirt's opacity, so 122 moves leave 255 - 244 = 11. The
// next one would leave 9, but the level then counts the dirt as gone and sets it to 0.
TEST_F(MakeUp_ViewTest, TheWipeTakesTheDirtOffIn123MovesOverTheFaceOnly) {
    petal::Sprite& dirt = *level->dirtLayer;
    petal::Sprite& inHand = *level->inHandImage(MakeUp_View::kWipe);
    down(icon(MakeUp_View::kWipe));
    EXPECT_EQ(level->activeTool(), MakeUp_View::kWipe);
    EXPECT_FALSE(level->wipeInPack->isVisible());
    EXPECT_EQ(played("click_btn.mp3"), 0) << "the wipe is taken without a click";
    // Sixty moves at one frame each last about 1 s, time for two sounds at least 0.5 s apart.
    for (int i = 0; i < 60; ++i)
        move(overFace());
    EXPECT_EQ(dirt.getOpacity(), 255 - 120);
    EXPECT_TRUE(level->wipeParticle->isActive()) << "sparkling from the first move over the face";
    EXPECT_EQ(played("BraslateSound.mp3"), 2) << "at most once every 0.5 s";

    up(overFace());
    EXPECT_EQ(level->activeTool(), 0);
    EXPECT_EQ(inHand.getPosition(), frame::kParkPoint);
    EXPECT_TRUE(level->wipeInPack->isVisible());
    EXPECT_FALSE(level->wipeParticle->isActive());
    EXPECT_EQ(dirt.getOpacity(), 135) << "putting the wipe down keeps the dirt";

    // Waits for the wipe to be put back before it is taken again.
    step(0.35f);
    down(icon(MakeUp_View::kWipe));
    move(world({600, 300}));  // beside the face
    EXPECT_EQ(dirt.getOpacity(), 135);
    EXPECT_FALSE(level->wipeParticle->isActive());
    // Goes on from 135: 62 moves take 124 and leave 11, one move short of the end.
    for (int i = 0; i < 62; ++i)
        move(overFace());
    EXPECT_TRUE(level->wipeParticle->isActive()) << "restarted on the face";
    EXPECT_EQ(dirt.getOpacity(), 11);
    EXPECT_FALSE(level->readyFlags[1]);

    move(overFace());  // the 123rd over the face
    EXPECT_EQ(dirt.getOpacity(), 0);
    EXPECT_FALSE(dirt.isVisible());
    EXPECT_TRUE(level->readyFlags[1]);
    // The finger is still down here: finishing the dirt puts the wipe away without waiting for the
    // touch to end.
    EXPECT_EQ(level->activeTool(), 0);
    EXPECT_EQ(inHand.getPosition(), frame::kParkPoint);
    EXPECT_FALSE(level->wipeParticle->isActive());
    EXPECT_TRUE(locked());
    EXPECT_EQ(played("NailPutSound.mp3"), 1);
    EXPECT_FALSE(level->nextButton()->isVisible()) << "the eye lens is still to come";
}

// Entry 0 is the plain look: it changes the face but neither the global nor the put-on sound.
// Repeating the current entry is ignored until another entry is chosen or the list is opened
// again.
TEST_F(MakeUp_ViewTest, ThePlainLookAndTheChosenEntryLeaveTheGlobalAlone) {
    setFlags({1});
    openList(MakeUp_View::kEyeLens);
    choose(MakeUp_View::kEyeLens, 3);
    EXPECT_EQ(faceImage(MakeUp_View::kEyeLens), "MakeupItem_2_3.png");
    EXPECT_EQ(MakeupEyeBall, 3);
    EXPECT_EQ(played("NailPenalBottonSound.mp3"), 1);
    EXPECT_EQ(played("Tap Button.mp3"), 1);
    EXPECT_EQ(played("NailPutSound.mp3"), 1);
    EXPECT_FALSE(locked()) << "a choice sets no lock";

    choose(MakeUp_View::kEyeLens, 3);
    EXPECT_EQ(played("Tap Button.mp3"), 1) << "the entry just chosen does nothing";

    choose(MakeUp_View::kEyeLens, 0);
    EXPECT_EQ(faceImage(MakeUp_View::kEyeLens), "MakeupItem_2_0.png");
    EXPECT_EQ(MakeupEyeBall, 3) << "the plain look keeps the last item";
    EXPECT_EQ(played("NailPutSound.mp3"), 1);

    choose(MakeUp_View::kEyeLens, 3);
    EXPECT_EQ(faceImage(MakeUp_View::kEyeLens), "MakeupItem_2_3.png");
    choose(MakeUp_View::kEyeLens, 3);
    // The three come from entry 3, entry 0 and entry 3 again; the two repeats in between and just
    // before this line added none.
    EXPECT_EQ(played("Tap Button.mp3"), 3);
    tap(icon(MakeUp_View::kEyeLens));  // closes the list
    step(1.05f);
    openList(MakeUp_View::kEyeLens);
    choose(MakeUp_View::kEyeLens, 3);
    EXPECT_EQ(played("Tap Button.mp3"), 4) << "chosen again once the list was reopened";
}

// Tapping the open tool's icon sends the panel away, while tapping the other tool's icon sends it
// out once and brings it back with the other list.
TEST_F(MakeUp_ViewTest, TheOpenToolClosesItsListAndTheOtherToolSwitchesIt) {
    showPage(1);
    setFlags({3, 29});
    openList(MakeUp_View::kBlush);
    EXPECT_EQ(level->sidePanel().sprite()->getPosition(), frame::thumbPanelShownPosition());

    tap(icon(MakeUp_View::kBlush));
    EXPECT_EQ(level->choiceTool(), 0);
    // The tap has used about 0.03 s, so this checks at about 0.98 s and the next step at about
    // 1.08 s, around the 1 s lock.
    step(0.95f);
    EXPECT_TRUE(locked());
    step(0.1f);
    EXPECT_FALSE(locked()) << "closing locks for 1 s";
    EXPECT_EQ(level->sidePanel().sprite()->getPosition(), frame::thumbPanelParkedPosition());

    openList(MakeUp_View::kBlush);
    // Closing the list above may already have played this sound, so only the increase counts.
    const int exits = played("Panel Exit.mp3");
    tap(icon(MakeUp_View::kLipstick));
    EXPECT_EQ(level->choiceTool(), MakeUp_View::kLipstick);
    step(2.45f);
    EXPECT_TRUE(locked());
    step(0.1f);
    EXPECT_FALSE(locked()) << "switching locks for 2.5 s";
    step(0.3f);
    EXPECT_EQ(played("Panel Exit.mp3"), exits + 1);
    EXPECT_EQ(level->sidePanel().scroll(), level->listOf(MakeUp_View::kLipstick)->scroll);
    EXPECT_EQ(level->sidePanel().sprite()->getPosition(), frame::thumbPanelShownPosition());
    choose(MakeUp_View::kLipstick, 4);
    EXPECT_EQ(LipInt, 4);
    // The blush list was opened twice but nothing was chosen in it, so its global stays at 0.
    EXPECT_EQ(BlushInt, 0);
}

// A choice waits for its own entry's bounce, and a second tap neither cancels nor overtakes the
// first. At about 0.17 s after the first touch nothing is applied, at about 0.37 s entry 2 is, and
// at about 0.52 s entry 4 has replaced it.
TEST_F(MakeUp_ViewTest, TwoChoicesDuringOneBounceBothApplyInOrder) {
    setFlags({1});
    openList(MakeUp_View::kEyeLens);
    tap(entry(MakeUp_View::kEyeLens, 2));
    step(0.1f);
    tap(entry(MakeUp_View::kEyeLens, 4));
    EXPECT_EQ(faceImage(MakeUp_View::kEyeLens), "MakeupItem_2_0.png") << "applied after the bounce";
    step(0.2f);
    EXPECT_EQ(faceImage(MakeUp_View::kEyeLens), "MakeupItem_2_2.png");
    EXPECT_EQ(MakeupEyeBall, 2);
    step(0.15f);
    EXPECT_EQ(faceImage(MakeUp_View::kEyeLens), "MakeupItem_2_4.png");
    EXPECT_EQ(MakeupEyeBall, 4);
    EXPECT_EQ(played("NailPutSound.mp3"), 2);
}

// Each page's Next shows once both of its tools are done; the first three presses turn the strip, the
// fourth ends the level with one count.
TEST_F(MakeUp_ViewTest, NextFollowsThePagesAndTheFourthEndsTheLevel) {
    // The two tools of one strip page, in the order in which they become usable.
    struct Page {
        int first, second;
        int unlocks;  // the flag that opens the next page, 0 = none
    };
    const Page pages[] = {{MakeUp_View::kWipe, MakeUp_View::kEyeLens, 3},
                          {MakeUp_View::kBlush, MakeUp_View::kLipstick, 9},
                          {MakeUp_View::kEyeShadow, MakeUp_View::kEyelashes, 21},
                          {MakeUp_View::kEyebrows, MakeUp_View::kFacePaint, 0}};
    // Read before the loop, since the last press replaces the scene.
    const float pageWidth = level->strip().layer()->getContentSize().width;
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const Page& page = pages[p];
        EXPECT_FALSE(level->nextButton()->isVisible());
        if (page.first == MakeUp_View::kWipe) {
            // Leaves the dirt where 122 moves would, so the single move below finishes it. The
            // wipe has no list, so it is worked by touch.
            level->dirtLayer->setOpacity(11);
            down(icon(MakeUp_View::kWipe));
            move(overFace());
            up(overFace());
        } else {
            // Applies entry 1 directly, without opening the list, which sets the same progress as
            // a choice by touch.
            level->ParticalRun(page.first, 1);
        }
        EXPECT_FALSE(level->nextButton()->isVisible()) << "one tool of two";
        level->ParticalRun(page.second, 1);
        EXPECT_TRUE(level->nextButton()->isVisible());
        if (page.unlocks) {
            EXPECT_TRUE(level->readyFlags[page.unlocks]);
        }

        // Finishing the wipe starts a lock that would swallow the press on Next.
        unlock();
        tap(centreOf(*level->nextButton()));
        step(1.0f);
        if (p < 3) {
            EXPECT_EQ(countViewDone, 0);
            EXPECT_EQ(level->nextButton()->getTag(), p + 1);
            EXPECT_EQ(level->strip().layer()->getPositionX(), -(p + 1) * pageWidth);
        }
    }
    // The level has left the screen by now, and the fixture holds only a plain pointer to it, so
    // the last checks use the global and the director instead.
    EXPECT_EQ(countViewDone, 1);
    petal::Scene* running = petal::engine().director().getRunningScene();
    ASSERT_TRUE(running);
    EXPECT_TRUE(dynamic_cast<Loding_Screen*>(running->getChildren().at(0).get()));
}

// The hint points at the tool whose turn it is and never at a locked one: the wipe while dirt is left (used
// or not), then the eye lenses' list.
TEST_F(MakeUp_ViewTest, TheHintHandShowsTheToolWhoseTurnItIs) {
    auto* hand = static_cast<petal::Sprite*>(level->getChildByName("hintHand"));
    ASSERT_NE(hand, nullptr);
    // Runs one more frame so that the hand, due after the wait, is at the start of its motion,
    // then gives that point in world coordinates.
    auto handStart = [&] {
        step(petal::engine().director().getAnimationInterval());
        return level->convertToWorldSpace(hand->getPosition());
    };
    auto iconCentre = [&](int tool) {
        return level->strip().layer()->convertToWorldSpace(level->toolIcon(tool)->getPosition());
    };
    tap({320, 1000});  // the wait starts here
    step(frame::HintHand::kFirstWait);
    EXPECT_LT(handStart().distance(iconCentre(MakeUp_View::kWipe)), 1.0f);

    // Takes the wipe and puts it down without finishing the dirt, so its flag stays unset and the
    // hint must come back to it.
    takeTo(MakeUp_View::kWipe, {320, 300});
    up({320, 300});
    step(frame::HintHand::kFirstWait);
    EXPECT_LT(handStart().distance(iconCentre(MakeUp_View::kWipe)), 1.0f) << "the dirt is still there";

    // Marks the dirt as done without wiping; the tool's code doubles as the index of its flag.
    setFlags({MakeUp_View::kWipe});
    // The hint's last run is still going, so the wait covers the rest of that glide and the pause
    // before the next.
    step(frame::HintHand::kGlideSeconds + frame::HintHand::kNextWait);
    const Vec2 lens = iconCentre(MakeUp_View::kEyeLens);
    // For a list the hand starts 50 units left of and 70 below the icon's position, whereas for
    // the wipe it starts on the icon itself.
    EXPECT_LT(handStart().distance(lens + Vec2{-50, -70}), 1.0f) << "a tap on the lenses' list";
}

}  // namespace
