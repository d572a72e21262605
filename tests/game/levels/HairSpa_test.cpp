// The hair spa played headless: the tap tools' toggles, the shower, the dryer and the towel, and what a page
// change keeps.
#include "scenes/levels/HairSpa.h"

#include <string>
#include <vector>

#include "engine/scene/particle_system.h"
#include "game/levels/LevelFixture.h"

using petal::Vec2;

namespace {

// Drives the hair spa level with simulated touches and then reads opacities, positions, tags and
// sounds back from its nodes and the audio record. The fixture opens a level before a test body
// runs, and the helpers turn gameLayer points into the world points that touches need. A test
// turns to the page holding its tool, takes the tool from its icon and moves it over a target.
// Timing matters: the steps between touches outlast the input lock, and fades must end before
// final opacities are compared.
class HairSpaTest : public LevelFixture<HairSpa> {
protected:
    // Works backwards from where a tool should act: the tool acts at the finger plus its offset,
    // so the offset is subtracted in gameLayer units before the change to world coordinates.
    Vec2 fingerFor(Vec2 target, Vec2 offset) const { return world(target - offset); }
    // The box is in the coordinates of the node's parent, so the result is a gameLayer point only
    // for nodes placed directly in gameLayer.
    Vec2 gameCentre(const petal::Node& node) const {
        const petal::Rect box = node.getBoundingBox();
        return {box.midX(), box.midY()};
    }
};

// A lit target carries ten times its tool number as tag, so tool 3 leaves 30, and an unlit one
// carries 0. Going out changes tag and opacity but keeps the last image, which is why those cases
// still name a file.
TEST_F(HairSpaTest, ChoiceToolsToggleTheirLight) {
    enum Target { kSmallCandle, kBigCandle, kBath };
    struct Case {
        const char* what;
        std::vector<int> taps;
        Target target;
        int tag;
        int opacity;
        const char* image;
    };
    const Case cases[] = {
        {"the lit candle tapped again goes out", {2, 2}, kSmallCandle, 0, 0, "Candal_Use_2.png"},
        {"another candle lights instead", {2, 3}, kSmallCandle, 30, 255, "Candal_Use_3.png"},
        {"the big candle tapped twice goes out", {4, 4}, kBigCandle, 0, 0, "Candal_Use_4.png"},
        {"a bath colour twice leaves the bath empty", {6, 6}, kBath, 0, 0, "SpaWaterColor_6.png"},
        {"another colour fills it anew", {6, 5}, kBath, 50, 255, "SpaWaterColor_5.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new level for the case, so that a light left on earlier cannot turn its first tap into
        // a switch-off.
        open();
        if (c.target == kBath) goToPage(1);
        for (int tool : c.taps) {
            tap(icon(tool));
            EXPECT_EQ(level->activeTool(), 0) << "a tap tool is never in hand";
            // Outlasts the 1 s input lock, so the next tap is accepted.
            step(1.05f);
        }
        step(1.5f);
        petal::Sprite* sprite = c.target == kSmallCandle ? level->smallCandle
                                : c.target == kBigCandle ? level->bigCandle
                                                         : level->bathWater;
        EXPECT_EQ(sprite->getTag(), c.tag);
        EXPECT_EQ(sprite->getOpacity(), c.opacity);
        EXPECT_EQ(sprite->getTextureFile(), c.image);
        if (c.target == kBath) {
            EXPECT_EQ(level->bathWaterTop->getOpacity(), c.opacity);
        }
    }
}

TEST_F(HairSpaTest, LightingACandleSparklesAndPraisesAfterFourTenthsOfASecond) {
    tap(icon(3));
    EXPECT_EQ(played("click_btn.mp3"), 1);
    EXPECT_TRUE(level->background()->getNumberOfRunningActions() > 0) << "input locked for 1 s";
    step(0.3f);
    EXPECT_EQ(played("Effect.mp3"), 0);
    EXPECT_EQ(level->smallCandle->getOpacity(), 0);
    step(0.15f);
    EXPECT_EQ(played("Effect.mp3"), 1);
    EXPECT_EQ(playedAnyOf({"amzing.mp3", "GOOD_JOB.mp3", "owsome.mp3", "Well_Done.mp3", "perfect.mp3"}), 1);
    EXPECT_TRUE(level->brushSparkles[0]->isActive());
    step(1.0f);
    EXPECT_EQ(level->smallCandle->getOpacity(), 255);
}

// Image and probe both follow the finger with its height capped at 860. At 700 they lie at 300 and
// 680; at 1000 they stop at 860 - 400 = 460 and 860 - 20 = 840.
TEST_F(HairSpaTest, TheShowerStopsRisingAboveFingerHeight860) {
    goToPage(2);
    down(icon(HairSpa::kShower));
    EXPECT_EQ(played("Spa_shower.mp3"), 1);
    for (float y : {700.f, 1000.f}) {
        move({300, y});
        EXPECT_EQ(level->inHandImage(HairSpa::kShower)->getPosition(), Vec2(300, y > 860 ? 460 : y - 400));
        EXPECT_EQ(level->hitProbe()->getPosition(), Vec2(200, y > 860 ? 840 : y - 20));
    }
}

class HairSpaDryingTest : public HairSpaTest {
protected:
    void SetUp() override {
        // The base opens the level, so it must run before the page is turned and the hair's place
        // is read.
        HairSpaTest::SetUp();
        goToPage(HairSpa::kLastPage);
        dryer = fingerFor(gameCentre(*level->dryHair), HairSpa::kDryerWork.probe);
    }
    // World point of the finger that puts the dryer's probe on the middle of the hair.
    Vec2 dryer;
};

// A move over the hair adds one to the dry hair's opacity and takes one from the wet hair's, so
// the two sum to 255 throughout.
TEST_F(HairSpaDryingTest, TheDryerDriesTheHairIn255Moves) {
    takeTo(HairSpa::kDryer, dryer);
    EXPECT_EQ(played("Dryer.mp3"), 1);
    // takeTo already made the first move and the loop adds 253, which gives 254 in all.
    for (int i = 1; i < 254; ++i)
        move(dryer);
    EXPECT_EQ(level->dryHair->getOpacity(), 254);
    EXPECT_EQ(level->wetHair->getOpacity(), 1);
    move(dryer);
    EXPECT_EQ(level->dryHair->getOpacity(), 255);
    EXPECT_EQ(level->wetHair->getOpacity(), 0);
    // One move too many must leave the opacity at its upper limit.
    move(dryer);
    EXPECT_EQ(level->dryHair->getOpacity(), 255);
}

TEST_F(HairSpaDryingTest, TheTowelEndsTheToolAtOnceAndTheDryerThenDoesNothing) {
    const Vec2 finger = world(gameCentre(*level->towel));
    takeTo(HairSpa::kTowel, finger);
    EXPECT_EQ(level->activeTool(), 0) << "put on without waiting for the touch to end";
    EXPECT_TRUE(level->toolIcon(HairSpa::kTowel)->isVisible());
    EXPECT_EQ(level->inHandImage(HairSpa::kTowel)->getPosition(), frame::kParkPoint);
    EXPECT_EQ(level->hitProbe()->getPosition(), frame::kParkPoint);
    // The touch is still down after the towel has left the hand, so the rest of it must neither
    // act nor start a lock.
    move(finger);
    up(finger);
    EXPECT_EQ(level->background()->getNumberOfRunningActions(), 0u) << "no put-back lock";
    step(0.3f);
    EXPECT_EQ(level->towel->getOpacity(), 255);
    EXPECT_EQ(level->wetHair->getOpacity(), 0);

    takeTo(HairSpa::kDryer, dryer);
    // With the move in takeTo these make 11 moves, which would give the hair an opacity of 11 if
    // the towel did not stop the drying.
    for (int i = 0; i < 10; ++i)
        move(dryer);
    EXPECT_EQ(level->dryHair->getOpacity(), 0) << "nothing dries under the towel";
    EXPECT_EQ(level->towel->getOpacity(), 255);
}

// Turning forward to page 4 keeps the hair's look but clears bubbles, shampoo and cover; turning
// back to page 3 resets the hair and prepares shampoo and cover again.
TEST_F(HairSpaTest, PageChangesKeepTheDriedHairOnlyOnTheLastPage) {
    goToPage(3);
    EXPECT_EQ(level->shampooLayer->getOpacity(), 255) << "ready under a fresh cover";
    const Vec2 hair = gameCentre(*level->wetHair);
    EXPECT_EQ(alphaAt(*level->coverTarget, level->gameLayer()->convertToWorldSpace(hair)), 255);

    // The look of a dried, wrapped head, and bubbles left from the soaps.
    level->wetHair->setOpacity(0);
    level->dryHair->setOpacity(255);
    level->towel->setOpacity(255);
    level->setActiveTool(HairSpa::kSoapFirst);
    level->CreateBubbl(10);
    // Empties the hand so that the swipe starts as a plain drag of the strip.
    level->setActiveTool(0);
    swipe(-200);
    ASSERT_EQ(level->toolPage(), 4);
    EXPECT_EQ(level->dryHair->getOpacity(), 255);
    EXPECT_EQ(level->wetHair->getOpacity(), 0);
    EXPECT_EQ(level->towel->getOpacity(), 255);
    EXPECT_EQ(level->bubbles.bubble(1), nullptr);
    EXPECT_EQ(level->bubbles.count(), 0);
    EXPECT_EQ(level->shampooLayer->getOpacity(), 0);
    EXPECT_EQ(alphaAt(*level->coverTarget, level->gameLayer()->convertToWorldSpace(hair)), 0)
        << "cover cleared";

    swipe(200);
    ASSERT_EQ(level->toolPage(), 3);
    EXPECT_EQ(level->wetHair->getOpacity(), 255);
    EXPECT_EQ(level->dryHair->getOpacity(), 0);
    EXPECT_EQ(level->towel->getOpacity(), 0);
    EXPECT_EQ(level->shampooLayer->getOpacity(), 255);
    EXPECT_EQ(alphaAt(*level->coverTarget, level->gameLayer()->convertToWorldSpace(hair)), 255)
        << "recaptured";
    EXPECT_FALSE(level->coverReady);
}

// The cover hides the shampoo until it is erased, so alpha 0 in the cover means that the shampoo
// shows there.
TEST_F(HairSpaTest, ShampooIsRubbedInUnderTheCoverAndTheSecondShowerWashesItOff) {
    goToPage(3);
    const Vec2 hair = gameCentre(*level->shampooLayer);
    // The stroke runs from 20 units left of the middle to 20 units right of it, so it crosses the
    // point that is read.
    const Vec2 from = fingerFor(hair + Vec2{-20, 0}, HairSpa::kShampooStampOffset);
    takeTo(HairSpa::kShampoo, from);
    EXPECT_TRUE(level->coverReady);
    EXPECT_EQ(played("cream.mp3"), 1);
    move(from + Vec2{40, 0});
    EXPECT_EQ(alphaAt(*level->coverTarget, level->gameLayer()->convertToWorldSpace(hair)), 0);
    up(from + Vec2{40, 0});
    EXPECT_EQ(level->prevStampPoint, frame::kParkPoint);
    step(0.4f);

    const Vec2 shower = fingerFor(hair, frame::kShowerWork.probe);
    takeTo(HairSpa::kSecondShower, shower);
    EXPECT_FALSE(level->coverReady);
    move(shower);
    // Two moves, one in takeTo and one here, take one unit each: 255 - 2 = 253.
    EXPECT_EQ(level->shampooLayer->getOpacity(), 253);
}

}  // namespace
