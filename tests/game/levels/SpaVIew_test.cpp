// The face spa played headless: bubbles, showers and dust, the masks under the cover, tweezers, brushes,
// cucumbers and what a page change wipes.
#include "scenes/levels/SpaVIew.h"

#include <string>

#include "engine/platform/settings_store.h"
#include "engine/runtime/engine.h"
#include "engine/scene/particle_system.h"
#include "game/levels/LevelFixture.h"
#include "scenes/frame/SettingPanel.h"
#include "state/SettingsKeys.h"

using petal::Vec2;

namespace {

// Plays the spa level through simulated touches and reads the outcome from sprite opacities, tags,
// positions, textures and counts of played sounds. A test brings a page in with goToPage, picks a
// tool up with takeTo or down, and aims by passing fingerFor a layer point and the tool's probe
// offset. With the finger in place, each move is one step of work, and takeTo already counts as
// the first. On dust, brow pieces and eye dust, tag 10 marks finished work.
class SpaVIewTest : public LevelFixture<SpaVIew> {
protected:
    // The finger (world) that puts the probe's centre on the gameLayer point `target` with `offset`.
    Vec2 fingerFor(Vec2 target, Vec2 offset) const { return world(target - offset); }
    // Uses the middle of the bounding box instead of the node's position, so the aim does not
    // depend on where the anchor point lies.
    Vec2 gameCentre(const petal::Node& node) const {
        const petal::Rect box = node.getBoundingBox();
        return {box.midX(), box.midY()};
    }
    // Compares positions exactly, so a bubble counts only while it sits on the spot itself, not
    // merely near it.
    int bubblesAt(Vec2 spot) const {
        int n = 0;
        // Bubble numbers start at 1 and run up to count() inclusive. A removed bubble keeps its
        // number but comes back null, hence the check inside the loop.
        for (int i = 1; i <= level->bubbles.count(); ++i)
            if (petal::Sprite* b = level->bubbles.bubble(i)) n += b->getPosition() == spot;
        return n;
    }
};

TEST_F(SpaVIewTest, RubbingASoapOverOneSpotStacksAboutFiveBubblesInASecondWithOneSound) {
    const Vec2 spot = SpaVIew::kBubbleSpots[0];
    // The spot's rectangle is 10 wide and flat: the probe's centre sits on its middle.
    const Vec2 finger = fingerFor(spot + Vec2{5, 0}, SpaVIew::kSoapProbe);
    takeTo(1, finger);
    // The picking up and 59 moves make about one second of frames. The finger sways by one unit,
    // which keeps the probe inside the 10 wide rectangle whose middle it started on.
    for (int i = 0; i < 59; ++i)
        move(finger + Vec2{float(i % 2), 0});

    // Five bubbles a second is one about every 0.2 s; the range of 4 to 6 leaves room for a frame
    // falling on either side of that interval.
    EXPECT_GE(bubblesAt(spot), 4);
    EXPECT_LE(bubblesAt(spot), 6);
    EXPECT_EQ(level->bubbles.bubble(1)->getTag(), 1001);
    EXPECT_EQ(level->bubbles.bubble(1)->getTextureFile(), "Bubble_Color_8.png");
    EXPECT_EQ(played("blue mask.mp3"), 1) << "at most once a second";
    // Passes the one second mark, so the next move over the same spot may sound again.
    step(0.1f);
    move(finger);
    EXPECT_EQ(played("blue mask.mp3"), 2) << "armed again after a second";

    up(finger);
    EXPECT_EQ(level->activeTool(), 0);
}

TEST_F(SpaVIewTest, ASoapPutBackLosesItsFoam) {
    EXPECT_FLOAT_EQ(level->soapFoam[2]->getScale(), 1);
    takeTo(2, {600, 1000});  // far from every bubble spot
    up({600, 1000});
    // Checked straight after the release with no step() between, so the foam has to vanish at once
    // and not through a timed shrink.
    EXPECT_EQ(level->soapFoam[2]->getScale(), 0);
}

TEST_F(SpaVIewTest, TheShowerStopsRisingAboveFingerHeight860) {
    struct Case {
        float fingerY, handY, probeY;
    };
    // The hand hangs 400 below the finger and the probe 380 above the hand, 100 to its left.
    // Finger 700 gives 300 and 680; finger 860 gives 460 and 840; finger 1000 still gives 460 and
    // 840, because the hand has stopped rising.
    const Case cases[] = {{700, 300, 680}, {860, 460, 840}, {1000, 460, 840}};
    // The shower is picked up once and stays in the hand for all the cases, so its sound is
    // counted before the moves begin.
    down(icon(SpaVIew::kShower));
    EXPECT_EQ(played("Spa_shower.mp3"), 1);
    for (const Case& c : cases) {
        move({300, c.fingerY});
        const Vec2 hand = level->inHandImage(SpaVIew::kShower)->getPosition();
        const Vec2 probe = level->hitProbe()->getPosition();
        EXPECT_EQ(hand, Vec2(300, c.handY)) << "finger y " << c.fingerY;
        EXPECT_EQ(probe, Vec2(200, c.probeY)) << "finger y " << c.fingerY;
        EXPECT_FLOAT_EQ(level->hitProbe()->getScale(), 1);
    }
}

TEST_F(SpaVIewTest, ShowersWashTheirDustLayerUntilFinished) {
    // What the dust must look like after one move: its opacity and whether it carries the finished
    // tag.
    struct After {
        int opacity;
        bool finished;
    };
    struct Case {
        int tool, page, dust, startOpacity;
        std::vector<After> moves;
    };
    // The face shower takes 7 to 2, then finds less than five left and ends at 0 with the tag. The
    // mask showers take one a move and need a further move at 0 to finish: 2, 1, 0 unfinished, 0
    // finished.
    const Case cases[] = {
        {SpaVIew::kShower, 0, 1, 7, {{2, false}, {0, true}}},      // five a move, finished below five
        {SpaVIew::kMaskShower, 1, 2, 1, {{0, false}, {0, true}}},  // reaches 0 one move before it finishes
        {SpaVIew::kSecondMaskShower, 2, 3, 2, {{1, false}, {0, false}, {0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tool " + std::to_string(c.tool));
        // Every case opens the level again, so dust washed or tagged by the case before cannot
        // count for this one.
        open();
        goToPage(c.page);
        petal::Sprite& dust = *level->dust[c.dust - 1];
        // Starts close to the end, so that two or three moves reach the finish instead of washing
        // down from full opacity.
        dust.setOpacity(uint8_t(c.startOpacity));
        const Vec2 finger = fingerFor(gameCentre(dust), frame::kShowerWork.probe);
        // Pressed on the icon and not brought over the dust by takeTo, which would already wash
        // once and shift the expected numbers by a move.
        down(icon(c.tool));
        for (const After& after : c.moves) {
            move(finger);
            EXPECT_EQ(dust.getOpacity(), after.opacity);
            EXPECT_EQ(dust.getTag() == 10, after.finished);
        }
    }
}

TEST_F(SpaVIewTest, TheFirstShowerRinsesTheBubblesItTouches) {
    const Vec2 spot = SpaVIew::kBubbleSpots[18];
    takeTo(2, fingerFor(spot + Vec2{5, 0}, SpaVIew::kSoapProbe));
    up(fingerFor(spot + Vec2{5, 0}, SpaVIew::kSoapProbe));
    ASSERT_GE(level->bubbles.count(), 1);
    EXPECT_EQ(level->bubbles.bubble(1)->getTextureFile(), "Bubble_Color_9.png");
    step(0.5f);
    takeTo(SpaVIew::kShower, fingerFor(spot + Vec2{5, 0}, frame::kShowerWork.probe));
    // One touch takes a single unit, 255 to 254, and starts the removal.
    EXPECT_EQ(level->bubbles.bubble(1)->getOpacity(), 254);
    // No move follows the touch, so the bubble has to disappear by itself.
    step(0.25f);
    EXPECT_EQ(level->bubbles.bubble(1), nullptr) << "shrunk and removed";
}

TEST_F(SpaVIewTest, TweezersPluckOneBrowPieceAboutEvery0Point7Seconds) {
    goToPage(4);
    petal::Sprite& first = *level->browPieces[0];
    petal::Sprite& second = *level->browPieces[1];
    second.setPosition(first.getPosition());  // both under the probe at once
    const Vec2 finger = fingerFor(first.getPosition(), SpaVIew::kTweezersWork.probe);
    // The first piece is plucked on arrival. The second lies at the same point and has to wait
    // although the probe touches it too.
    takeTo(SpaVIew::kTweezers, finger);
    EXPECT_EQ(first.getTag(), 10);
    EXPECT_NE(second.getTag(), 10);
    EXPECT_EQ(played("scissors_cut.mp3"), 1);

    for (int i = 0; i < 38; ++i)
        move(finger);  // 0.65 s
    EXPECT_NE(second.getTag(), 10) << "one piece at a time";
    // Six more frames carry the time from 0.65 s to 0.75 s, across the 0.7 s interval, and the
    // second piece goes.
    for (int i = 0; i < 6; ++i)
        move(finger);  // 0.75 s
    EXPECT_EQ(second.getTag(), 10);
    EXPECT_EQ(played("scissors_cut.mp3"), 2);
    // A plucked piece ends up invisible at the park point, away from the place where the tweezers
    // work.
    EXPECT_EQ(first.getPosition(), frame::kParkPoint);
    EXPECT_EQ(first.getOpacity(), 0);

    up(finger);
    EXPECT_EQ(level->inHandImage(SpaVIew::kTweezers)->getTextureFile(), "SpaUseTool_11.png");
}

TEST_F(SpaVIewTest, TheFirstBrushSoundsAndSparklesOnlyOverDust5WhileItFadesDust4) {
    goToPage(5);
    petal::Sprite& dust4 = *level->dust[3];
    petal::Sprite& dust5 = *level->dust[4];
    petal::Sprite& brush = *level->inHandImage(SpaVIew::kFirstBrush);
    // The first brush's probe sits at the finger itself.
    const Vec2 finger = world(gameCentre(dust4));

    takeTo(SpaVIew::kFirstBrush, finger);
    EXPECT_EQ(played("BraslateSound.mp3"), 1);
    // On the brush itself tag 10 means that it is sounding and sparkling, not that anything is
    // finished; it returns to 0 further down.
    EXPECT_EQ(brush.getTag(), 10);
    EXPECT_TRUE(level->brushSparkle[SpaVIew::kFirstBrush]->isActive());
    EXPECT_EQ(dust4.getOpacity(), 254);
    // The dirt sprite fades in step with dust 4, here and at the finish.
    EXPECT_EQ(level->dirt[0]->getOpacity(), 254);
    EXPECT_EQ(dust5.getOpacity(), 255) << "the first brush wears dust 4 only";

    dust5.setPosition({100000, 100000});  // dust 4 alone under the probe
    // Time alone wears nothing: dust 4 is still at 254 after this wait, and the single move that
    // follows brings it to 253.
    step(0.6f);
    move(finger);
    EXPECT_EQ(played("BraslateSound.mp3"), 1);
    EXPECT_EQ(brush.getTag(), 0);
    EXPECT_FALSE(level->brushSparkle[SpaVIew::kFirstBrush]->isActive());
    EXPECT_EQ(dust4.getOpacity(), 253);

    // From 5 one move leaves 4; the next finds less than five and jumps to 0, setting the tag and
    // clearing the dirt with it.
    dust4.setOpacity(5);
    move(finger);
    EXPECT_EQ(dust4.getOpacity(), 4);
    move(finger);
    EXPECT_EQ(dust4.getOpacity(), 0);
    EXPECT_EQ(dust4.getTag(), 10);
    EXPECT_EQ(level->dirt[0]->getOpacity(), 0);
}

TEST_F(SpaVIewTest, OnATallScreenTheFirstBrushWorksUnderTheFinger) {
    openWindow(540, 1170);  // the 1080 x 2340 shape: the design frame sits 125 units up the screen
    open();
    goToPage(5);
    const petal::Rect box = level->dust[3]->getBoundingBox();
    takeTo(SpaVIew::kFirstBrush, world({box.midX(), box.midY()}));
    // The probe is compared in layer coordinates, so a shift of the design frame left out of the
    // conversion would show up here as a distance.
    EXPECT_LT(level->hitProbe()->getPosition().distance({box.midX(), box.midY()}), 0.5f);
    EXPECT_EQ(level->dust[3]->getOpacity(), 254);
}

TEST_F(SpaVIewTest, TheSteamerCleansTheLeftEyeBeforeTheRight) {
    goToPage(4);
    // 11 is two moves from clean: the first takes two and leaves 9, the second goes straight to 0
    // with the tag. The right eye stays at 255 through both and loses its first two on the third
    // move.
    level->leftEyeDust->setOpacity(11);
    // A probe over both eyes: the left one is worked first, the right one only once the left is clean.
    level->rightEyeDust->setPosition(level->leftEyeDust->getPosition());
    const Vec2 finger = fingerFor(level->leftEyeDust->getPosition(), SpaVIew::kSteamerWork.probe);
    takeTo(SpaVIew::kSteamer, finger);
    EXPECT_EQ(played("spa_steam machine.mp3"), 1);
    EXPECT_EQ(level->leftEyeDust->getOpacity(), 9);
    move(finger);
    EXPECT_EQ(level->leftEyeDust->getOpacity(), 0);
    EXPECT_EQ(level->leftEyeDust->getTag(), 10);
    EXPECT_EQ(level->rightEyeDust->getOpacity(), 255);
    move(finger);
    EXPECT_EQ(level->rightEyeDust->getOpacity(), 253);
}

TEST_F(SpaVIewTest, TheMaskShowsWhereItIsRubbedAndAPageChangePreparesTheNextUnderAFreshCover) {
    goToPage(1);
    EXPECT_EQ(level->mask->getTextureFile(), "SpaMask_1.png");
    EXPECT_EQ(level->mask->getOpacity(), 255) << "ready under the cover";
    const Vec2 rubbed = level->mask->getPosition();
    // Full alpha in the cover target means the mask below is hidden at this point, although its
    // own opacity is already 255.
    EXPECT_EQ(alphaAt(*level->coverTarget, rubbed), 255);

    // The stroke starts 20 units left of the point and ends 20 right of it, so the rub passes over
    // the point that is read afterwards.
    const Vec2 from = fingerFor(rubbed + Vec2{-20, 0}, SpaVIew::kMaskStampOffset);
    takeTo(SpaVIew::kFirstMask, from);
    EXPECT_EQ(played("cream.mp3"), 1);
    move(from + Vec2{40, 0});
    EXPECT_EQ(alphaAt(*level->coverTarget, rubbed), 0) << "the cover is rubbed away";
    up(from + Vec2{40, 0});
    // The release parks the previous stamp point, so it does not stay where this stroke ended.
    EXPECT_EQ(level->prevStampPoint, frame::kParkPoint);

    // Work that a page change keeps, and work it wipes.
    level->dust[0]->setOpacity(0);
    level->dust[0]->setTag(10);
    level->browPieces[2]->setTag(10);
    level->leftCucumber->setTexture("SpaCacumber_4.png");
    level->leftCucumber->setTag(4);
    level->CreateBubbl(3);
    // Remembers the newest bubble's number, to look it up after the page change.
    const int bubbles = level->bubbles.count();
    step(0.5f);

    swipe(-200);
    ASSERT_EQ(level->toolPage(), 2);
    EXPECT_EQ(level->mask->getTextureFile(), "SpaMask_2.png");
    EXPECT_EQ(level->mask->getOpacity(), 255);
    EXPECT_TRUE(level->coverReady);
    EXPECT_EQ(alphaAt(*level->coverTarget, rubbed), 255) << "a fresh capture of the face";
    EXPECT_EQ(level->bubbles.bubble(bubbles), nullptr);
    // Wiping removes the sprites but does not start the numbering again, so code walking the
    // bubbles must expect null for old numbers.
    EXPECT_EQ(level->bubbles.count(), bubbles) << "the count goes on";
    // Texture 0 with tag 0 is the state of an eye without a chosen cucumber.
    EXPECT_EQ(level->leftCucumber->getTextureFile(), "SpaCacumber_0.png");
    EXPECT_EQ(level->leftCucumber->getTag(), 0);
    EXPECT_EQ(level->dust[0]->getTag(), 10);
    EXPECT_EQ(level->dust[0]->getOpacity(), 0);
    EXPECT_EQ(level->browPieces[2]->getTag(), 10);

    swipe(-200);
    ASSERT_EQ(level->toolPage(), 3);
    EXPECT_EQ(level->mask->getOpacity(), 0);
    EXPECT_EQ(alphaAt(*level->coverTarget, rubbed), 0) << "no cover off the mask pages";
}

TEST_F(SpaVIewTest, UnderABannerTheFaceIsCapturedAtFullHeightAndTheSceneStaysSqueezed) {
    // Stored before open(), because the squeeze is expected on the scene from its start.
    petal::engine().settings().setFloat(keys::AdScale, 0.9f);
    open();
    petal::Node& scene = *level->getParent();
    EXPECT_FLOAT_EQ(scene.getScaleY(), 0.9f) << "a new scene starts squeezed above the banner";
    goToPage(1);
    // Entering a mask page captures the face; the squeeze must be back in place when that is done.
    EXPECT_FLOAT_EQ(scene.getScaleY(), 0.9f);
    // Captured unsqueezed: the cover holds the face where it lies in the layer, up to the top of the dust.
    const petal::Rect dust = level->dust[0]->getBoundingBox();
    EXPECT_EQ(alphaAt(*level->coverTarget, {dust.midX(), dust.maxY() - 2}), 255);
    EXPECT_EQ(alphaAt(*level->coverTarget, {dust.midX(), dust.midY()}), 255);
}

TEST_F(SpaVIewTest, AShowerPickMakesTheNextMaskPickCaptureTheWashedFace) {
    goToPage(1);
    down(icon(SpaVIew::kMaskShower));
    EXPECT_FALSE(level->coverReady);
    // Released on its own icon, so the shower washed nothing: picking it up is enough to make the
    // cover stale.
    up(icon(SpaVIew::kMaskShower));
    step(0.4f);
    // A value the level would not hold by itself here, so that 255 below can come only from the
    // mask pick.
    level->mask->setOpacity(40);
    down(icon(SpaVIew::kFirstMask));
    EXPECT_TRUE(level->coverReady);
    EXPECT_EQ(level->mask->getOpacity(), 255);
}

TEST_F(SpaVIewTest, CucumbersGoToTheEyesInTurnAndTheOneAlreadyOnTheEyeChangesNothing) {
    goToPage(3);
    tap(icon(SpaVIew::kCucumbers));
    step(3);
    // Thumbnails are named from 1 to match the texture numbers and tags, while the panel's list
    // starts at 0.
    auto choose = [&](int thumb) {
        tap(centreOf(*level->sidePanel().thumbnails().at(thumb - 1)));
        step(0.6f);
    };
    choose(3);
    EXPECT_EQ(level->leftCucumber->getTextureFile(), "SpaCacumber_3.png");
    EXPECT_EQ(level->leftCucumber->getTag(), 3);
    // Turn 2 is the right eye and turn 1 the left; a choice that changes an eye passes the turn to
    // the other.
    EXPECT_EQ(level->cucumberTurn, 2);
    EXPECT_EQ(played("RingSound.mp3"), 1);
    choose(5);
    EXPECT_EQ(level->rightCucumber->getTag(), 5);
    EXPECT_EQ(level->cucumberTurn, 1);
    EXPECT_EQ(level->ringSparkle->getPosition(), level->rightCucumber->getPosition());

    choose(3);  // already on the left eye, whose turn it is
    EXPECT_EQ(level->leftCucumber->getTag(), 3);
    EXPECT_EQ(level->cucumberTurn, 1);
    // The repeated choice adds no ring sound and does not pass the turn on.
    EXPECT_EQ(played("RingSound.mp3"), 2);
    EXPECT_EQ(played("Tap Button.mp3"), 3) << "the tap itself still counts";
}

}  // namespace
