// The frame clock of actions: start, middle and end values, leftover time, instant actions, repeats.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/action_manager.h"
#include "engine/action/actions.h"
#include "engine/director_fixture.h"
#include "engine/scene/scene.h"

namespace petal {
namespace {

using ActionTimingTest = RunningNodeTest;

// Each row reduces the node to one number through read. The expected values assume the state the
// loop resets to: origin, scale 1, no rotation, opaque, white.
struct TimedCase {
    const char* name;
    std::function<RefPtr<Action>()> make;  // a 1 s action
    std::function<float(const Node&)> read;
    float start, middle, end;
};

TEST_F(ActionTimingTest, IntervalActionsAtStartMiddleAndEnd) {
    auto x = [](const Node& n) { return n.getPositionX(); };
    auto y = [](const Node& n) { return n.getPositionY(); };
    // The per-axis scale row weighs x by ten so that one number covers both axes: 10 + 1 at the
    // start, 7.5 + 1.5 half-way, 5 + 2 at the end.
    const TimedCase cases[] = {
        {"move to",
         [] {
             return MoveTo::create(1, {100, 0});
         },
         x, 0, 50, 100},
        {"move by",
         [] {
             return MoveBy::create(1, {-30, 0});
         },
         x, 0, -15, -30},
        {"scale to", [] { return ScaleTo::create(1, 3); }, [](const Node& n) { return n.getScaleY(); }, 1, 2,
         3},
        {"scale to per axis", [] { return ScaleTo::create(1, 0.5f, 2); },
         [](const Node& n) { return n.getScaleX() * 10 + n.getScaleY(); }, 11, 7.5f + 1.5f, 5 + 2},
        {"scale by", [] { return ScaleBy::create(1, 4); }, [](const Node& n) { return n.getScaleX(); }, 1,
         2.5f, 4},
        {"rotate to goes the whole way", [] { return RotateTo::create(1, 720); },
         [](const Node& n) { return n.getRotation(); }, 0, 360, 720},
        {"rotate by", [] { return RotateBy::create(1, -90); }, [](const Node& n) { return n.getRotation(); },
         0, -45, -90},
        {"fade to", [] { return FadeTo::create(1, 55); }, [](const Node& n) { return float(n.getOpacity()); },
         255, 155, 55},
        {"fade out", [] { return FadeOut::create(1); }, [](const Node& n) { return float(n.getOpacity()); },
         255, 127, 0},
        {"tint to", [] { return TintTo::create(1, 55, 255, 0); },
         [](const Node& n) { return float(n.getColor().r); }, 255, 155, 55},
        // Two jumps: half-way the node is back on the line between the ends.
        {"jump to",
         [] {
             // Half of the 20 rise is 10, so reading 10 half-way shows that the 50-high arc adds
             // nothing between the two jumps.
             return JumpTo::create(1, {100, 20}, 50, 2);
         },
         y, 0, 10, 20},
        {"jump height",
         [] {
             // With no net movement y shows the arc alone, its top of 50 half-way through the
             // single jump.
             return JumpBy::create(1, {0, 0}, 50, 1);
         },
         y, 0, 50, 0},
        {"turn about the vertical axis", [] { return TurnAroundY::create(1, 0, 360); },
         [](const Node& n) { return n.getScaleX(); }, 1, -1, 1},
        {"half a turn and back",
         [] {
             // Two turns of 0.5 s make up the 1 s the loop expects, and the middle reading falls
             // where the first hands over to its reverse: 180 degrees, seen as a horizontal scale
             // of -1.
             auto turn = TurnAroundY::create(0.5f, 0, 180);
             return Sequence::create(turn, turn->reverse());
         },
         [](const Node& n) { return n.getScaleX(); }, 1, -1, 1},
    };
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one node, and each leaves it at its own end values, so everything a row
        // may read is put back first.
        node->setPosition(0, 0);
        node->setScale(1);
        node->setRotation(0);
        node->setOpacity(255);
        node->setColor(Color3B::white());
        node->runAction(c.make());
        EXPECT_NEAR(c.read(*node), c.start, 1e-3) << "runAction changed the node at once";
        steps(30);
        // The wide tolerance also covers rounding: a fade from 255 to 0 is at 127.5 here, while
        // its row lists 127.
        EXPECT_NEAR(c.read(*node), c.middle, 0.6) << "half-way";
        steps(29);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "ended a frame early";
        steps(1);
        // Compared exactly, unlike the half-way value: sixty float additions of 1/60 need not give
        // exactly 1, so a value interpolated from the summed time could miss the target slightly.
        EXPECT_EQ(c.read(*node), c.end) << "the end value is exact";
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "not finished after 60 frames of 1/60 s";
    }
}

TEST_F(ActionTimingTest, DurationsEndOnTheirFrameWhateverTheFloatRounding) {
    struct Case {
        float duration, dt;
        int frames;
    };
    // The frame count is duration divided by dt, such as 1.2 s * 60 = 72 or 4.5 s * 30 = 135.
    // These steps have no exact float form, so their sum drifts, most of all over the 600 frames
    // of the 10 s row.
    const Case cases[] = {{1, 1.0f / 60, 60}, {1.2f, 1.0f / 60, 72},  {10, 1.0f / 60, 600},
                          {0.3f, 0.1f, 3},    {4.5f, 1.0f / 30, 135}, {0.25f, 1.0f / 60, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at dt " << c.dt);
        auto lock = Node::create();
        scene->addChild(lock);
        lock->runAction(DelayTime::create(c.duration));
        // Stopping one frame short pins the end to a single frame: the action may finish neither
        // before it nor after it.
        steps(c.frames - 1, c.dt);
        EXPECT_EQ(lock->getNumberOfRunningActions(), 1u);
        steps(1, c.dt);
        EXPECT_EQ(lock->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTimingTest, InstantActionsLandOnTheNextUpdate) {
    int calls = 0;
    node->setVisible(false);
    node->runAction(Show::create());
    // A fade of zero duration is expected to behave like the instant actions around it, reaching
    // 10 in one step.
    node->runAction(FadeTo::create(0, 10));
    node->runAction(CallFunc::create([&] { ++calls; }));
    // Adding 10 here and 1 above makes the total of 11 show that both callbacks ran exactly once.
    node->runAction(Sequence::create(CallFunc::create([&] { calls += 10; })));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 4u);
    steps(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 10);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->runAction(Hide::create());
    EXPECT_TRUE(node->isVisible());
    steps(1);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTimingTest, SequencesCarryLeftoverTimeIntoTheNextAction) {
    node->runAction(Sequence::create(MoveBy::create(0.3f, {30, 0}), MoveBy::create(1, {0, 100})));
    // The first move lasts 0.3 s, so its end falls inside the second 0.25 s frame. After the first
    // frame x is 30 * 0.25 / 0.3 = 25.
    steps(1, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-4);
    EXPECT_EQ(node->getPositionY(), 0);
    steps(1, 0.25f);  // 0.05 s of the first move, 0.2 s of the second
    // The first move stops exactly at its end although the frame runs past it; the remaining 0.2 s
    // gives the second move 100 * 0.2 = 20.
    EXPECT_EQ(node->getPositionX(), 30);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    steps(4, 0.25f);  // 1.5 s in: 1.2 s into the second move, so it has ended
    EXPECT_EQ(node->getPositionY(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, CallsAtABoundaryRunInTheFrameThatReachesIt) {
    std::vector<int> frames;
    int frame = 0;
    // The callback reads frame by reference when it runs, so it records the frame being stepped
    // and not the one in which the action was made.
    auto mark = [&] { return CallFunc::create([&] { frames.push_back(frame); }); };
    node->runAction(
        Sequence::create(DelayTime::create(1), mark(), mark(), MoveBy::create(0.5f, {10, 0}), mark()));
    // The 1 s delay ends in frame 60, where both marks run, and the 0.5 s move ends in frame 90.
    // Going on to 100 would expose a late or repeated call.
    for (frame = 1; frame <= 100; ++frame)
        director().step(1.0f / 60);
    EXPECT_EQ(frames, (std::vector<int>{60, 60, 90}));
}

TEST_F(ActionTimingTest, RepeatsRestartWithTheLeftoverTime) {
    // Round: scale up to 2 over 0.5 s, back to 1 over 0.5 s.
    auto round = [] { return Sequence::create(ScaleTo::create(0.5f, 2), ScaleTo::create(0.5f, 1)); };
    node->runAction(RepeatForever::create(round()));
    // At 0.75 s the round is half-way through scaling down from 2 to 1, hence 1.5. The same 1.5 at
    // 1.25 s comes from scaling up again.
    steps(3, 0.25f);
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-4);
    steps(2, 0.25f);  // 1.25 s: a quarter into the second round
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-4);
    // Another hundred seconds, a hundred more rounds, must not use the action up.
    steps(400, 0.25f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    auto counter = Node::create();
    scene->addChild(counter);
    int calls = 0;
    counter->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })), 3));
    // Three rounds of 0.5 s take 90 frames. After 89 only the calls of frames 30 and 60 have
    // happened; frame 90 brings the third call and ends the repeat as well.
    steps(89);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(counter->getNumberOfRunningActions(), 1u);
    steps(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(counter->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, SpawnEndsWithItsLongestAction) {
    node->runAction(Spawn::create(MoveTo::create(1, {100, 0}), FadeOut::create(0.5f), Show::create()));
    // The 0.5 s fade is complete here, but the spawn has to keep going for the move, which is only
    // half-way.
    steps(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 50, 0.1);
    steps(30);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, EasingKeepsTheEndPointsAndOvershootsInBetween) {
    struct Case {
        const char* name;
        std::function<RefPtr<Action>(RefPtr<ActionInterval>)> wrap;
        float lowest, highest;  // bounds seen on the way from 0 to 100
    };
    const Case cases[] = {
        {"back in", [](auto a) { return EaseBackIn::create(a); }, -10, 100},
        {"back out", [](auto a) { return EaseBackOut::create(a); }, 0, 110},
        {"elastic in", [](auto a) { return EaseElasticIn::create(a); }, -40, 100},
        {"elastic out", [](auto a) { return EaseElasticOut::create(a, 0.3f); }, 0, 140},
        {"elastic in-out", [](auto a) { return EaseElasticInOut::create(a); }, -20, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(0, 0);
        node->runAction(c.wrap(MoveTo::create(1, {100, 0})));
        // Both extremes start from the node's own start at 0, so they widen only when a frame
        // really leaves that value.
        float low = 0, high = 0;
        for (int i = 0; i < 60; ++i) {
            steps(1);
            low = std::min(low, node->getPositionX());
            high = std::max(high, node->getPositionX());
        }
        EXPECT_EQ(node->getPositionX(), 100);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_GE(low, c.lowest);
        EXPECT_LE(high, c.highest);
        // Without this check a plain linear move would pass, since it stays within every row's
        // bounds. Leaving 0 to 100 by more than half a unit on either side proves the easing took
        // effect.
        EXPECT_TRUE(low < -0.5f || high > 100.5f) << "no overshoot seen";
    }
}

TEST_F(ActionTimingTest, EasedSpawnPassesTheOvershootToItsActions) {
    // The easing hands the spawn a progress above 1 on the way, and the spawn must pass it on
    // unclamped. The rotation therefore exceeds 360 for a while, yet ends at exactly 360.
    node->runAction(
        EaseBackOut::create(Spawn::create(ScaleTo::create(0.5f, 2), RotateBy::create(0.5f, 360))));
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        steps(1);
        highest = std::max(highest, node->getRotation());
    }
    EXPECT_GT(highest, 360);
    EXPECT_EQ(node->getRotation(), 360);
    EXPECT_EQ(node->getScale(), 2);
}

TEST_F(ActionTimingTest, BlinkTogglesAndRestoresVisibility) {
    node->runAction(Blink::create(1, 2));
    std::string seen;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        // Two blinks in 1 s give four phases of 15 frames, hidden first. Samples are taken after
        // frames 8, 23, 38 and 53, near the middle of each phase and clear of the frames where
        // visibility switches.
        if (i % 15 == 7) seen += node->isVisible() ? 'v' : 'h';
    }
    EXPECT_EQ(seen, "hvhv");
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTimingTest, ActionsStartWhereTheNodeIsAtTheirFirstStep) {
    node->runAction(MoveBy::create(1, {10, 0}));
    // The move is added to the position found at the first step: 100 + 10 = 110. A start taken in
    // runAction would end at 10.
    node->setPosition(100, 0);
    steps(60);
    EXPECT_EQ(node->getPositionX(), 110);
}

TEST_F(ActionTimingTest, AnActionRunFromAnUpdateWaitsForTheNextFrame) {
    auto other = Node::create();
    scene->addChild(other);
    // The new action is added while the update is under way. It counts as running at once but gets
    // its first step in the next frame, so one step leaves the other node visible.
    node->runAction(CallFunc::create([&] { other->runAction(Hide::create()); }));
    steps(1);
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    steps(1);
    EXPECT_FALSE(other->isVisible());
}

}  // namespace
}  // namespace petal
