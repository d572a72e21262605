// The scene stack and the frame step: deferred changes, pause and resume under a pushed scene, release.
#include "engine/runtime/director.h"

#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/director_fixture.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace petal {
namespace {

// Counts the live instances, so a test can see when the director has dropped its last reference to
// a scene, even one the test holds no pointer to.
class CountedScene : public Scene {
public:
    static int alive;
    CountedScene() { ++alive; }
    ~CountedScene() override { --alive; }
};
int CountedScene::alive = 0;

RefPtr<CountedScene> makeScene() {
    return RefPtr<CountedScene>(new CountedScene);
}

class DirectorSceneTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        // The counter is static and outlives each test. It is zeroed after the base set-up, so
        // counting starts from a known value whatever happened before.
        CountedScene::alive = 0;
    }
};

TEST_F(DirectorSceneTest, TheFirstSceneRunsAtOnceAndAReplaceAtTheNextFrame) {
    auto first = makeScene();
    director().runWithScene(first);
    EXPECT_EQ(director().getRunningScene(), first.get());
    EXPECT_TRUE(first->isRunning());

    auto second = makeScene();
    int secondFrames = 0;
    second->schedule([&](float) { ++secondFrames; }, 0, "count");
    director().replaceScene(second);
    EXPECT_EQ(director().getRunningScene(), first.get()) << "a replace must wait for the next frame";
    // The test gives up its own reference, but the director still holds the scene until the
    // replace is carried out, so both scenes are alive.
    first.reset();
    EXPECT_EQ(CountedScene::alive, 2);
    steps(1);
    EXPECT_EQ(director().getRunningScene(), second.get());
    EXPECT_EQ(CountedScene::alive, 1) << "the replaced scene and its tree are released";
    EXPECT_EQ(secondFrames, 1) << "the new scene updates in the frame that shows it";
}

TEST_F(DirectorSceneTest, ReplacedSceneReleasesItsWholeTree) {
    auto first = makeScene();
    auto child = Node::create();
    first->addChild(child);
    // This action never finishes by itself, so only the release of the scene can bring the count
    // of running actions to zero.
    child->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    child->schedule([](float) {}, 0, "spin");
    director().runWithScene(first);
    first.reset();
    steps(2);
    director().replaceScene(makeScene());
    steps(1);
    EXPECT_EQ(CountedScene::alive, 1);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("spin"));
    // Only the reference held by this test is left: the parent, the running action and the
    // schedule have all let go of the node.
    EXPECT_EQ(child->referenceCount(), 1);
}

TEST_F(DirectorSceneTest, APushedUnderScenePausesAndResumesWhenOnTopAgain) {
    auto under = makeScene();
    auto mover = Node::create();
    under->addChild(mover);
    mover->runAction(MoveBy::create(1, {60, 0}));
    int polls = 0;
    under->schedule([&](float) { ++polls; }, 0, "poll");
    director().runWithScene(under);
    // Each step advances 1/60 s, so a move of 60 units in one second covers 1 unit per step and
    // stands at 10 here, with 10 polls.
    steps(10);

    auto top = makeScene();
    director().pushScene(top);
    EXPECT_EQ(director().getRunningScene(), under.get());
    steps(1);  // the push takes effect at the start of this frame
    EXPECT_EQ(director().getRunningScene(), top.get());
    EXPECT_EQ(director().getSceneStackSize(), 2u);
    EXPECT_FALSE(under->isRunning());
    steps(20);
    // After 21 more frames the position and the poll count are unchanged, so the scene below did
    // not update even in the frame that carried out the push.
    EXPECT_NEAR(mover->getPositionX(), 10, 1e-3);
    EXPECT_EQ(polls, 10);

    // Something run on the paused scene waits too.
    mover->runAction(RotateBy::create(1, 60));
    director().popScene();
    steps(1);
    EXPECT_EQ(director().getRunningScene(), under.get());
    EXPECT_TRUE(under->isRunning());
    top.reset();
    EXPECT_EQ(CountedScene::alive, 1) << "the popped scene is released";
    // One frame after the pop, the move has gone on from 10 to 11 instead of catching up on the
    // paused time. The rotation that was added during the pause has made its first step, 60 / 60 =
    // 1 degree.
    EXPECT_NEAR(mover->getPositionX(), 11, 1e-3);
    EXPECT_NEAR(mover->getRotation(), 1, 1e-3);
    EXPECT_EQ(polls, 11);
}

TEST_F(DirectorSceneTest, ReplacingAllScenesFromAPushedOneReleasesTheOneBelowToo) {
    auto under = makeScene();
    auto poller = Node::create();
    under->addChild(poller);
    int polls = 0;
    poller->schedule([&](float) { ++polls; }, 0.1f, "poll");
    director().runWithScene(under);
    // No frame has run yet, so the push takes effect before the scene below gets its first update.
    // That is why the poll count is still 0 at the end.
    director().pushScene(makeScene());
    steps(1);
    under.reset();

    // Unlike a replace of the top scene alone, this clears the whole stack, which goes from two
    // scenes to one.
    director().replaceAllScenes(makeScene());
    steps(1);
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_EQ(CountedScene::alive, 1) << "the scene under the pushed one is released as well";
    EXPECT_FALSE(poller->isScheduled("poll"));
    EXPECT_EQ(poller->referenceCount(), 1);
    EXPECT_EQ(polls, 0);
}

TEST_F(DirectorSceneTest, SceneChangesOfOneFrameCollapse) {
    auto a = makeScene();
    director().runWithScene(a);
    // The push and the pop cancel out before the next frame, so the first scene stays on top and
    // keeps running.
    director().pushScene(makeScene());
    director().popScene();
    steps(1);
    EXPECT_EQ(director().getRunningScene(), a.get());
    EXPECT_TRUE(a->isRunning());
    // This scene is superseded before any frame shows it. The test keeps no pointer to it, so the
    // count of 2 below proves that it was released.
    director().replaceScene(makeScene());
    auto last = makeScene();
    director().replaceScene(last);
    steps(1);
    EXPECT_EQ(director().getRunningScene(), last.get());
    EXPECT_EQ(CountedScene::alive, 2);  // `a` (still held here) and `last`
    // Popping the only scene leaves the stack empty, and the director then reports null as its
    // running scene.
    director().popScene();
    steps(1);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(last->isRunning());
}

TEST_F(DirectorSceneTest, PausedOrStoppedFramesLeaveTheClockAlone) {
    auto scene = makeScene();
    director().runWithScene(scene);
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {60, 0}));
    steps(10);
    director().setPaused(true);
    steps(10);
    director().setPaused(false);
    director().stopAnimation();
    steps(10);
    director().startAnimation();
    steps(10);
    // Of the 40 steps only the first and last ten move the node, 20 units in 20 / 60 s. The frame
    // count is 30, so one of the two idle stretches still counts as frames although neither
    // advances the time.
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    EXPECT_NEAR(director().getTotalTime(), 20.0 / 60, 1e-6);
    EXPECT_EQ(director().getFrameCount(), 30u);
}

TEST_F(DirectorSceneTest, ResetEndsEverything) {
    auto scene = makeScene();
    director().runWithScene(scene);
    director().pushScene(makeScene());
    steps(1);
    director().setFrameSize({100, 100});
    // Without this the test itself would keep the first scene alive, and the count could not reach
    // 0 after the reset.
    scene.reset();
    director().reset();
    EXPECT_EQ(CountedScene::alive, 0);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getFrameSize(), (Size{640, 1136}));
    EXPECT_EQ(director().getFrameCount(), 0u);
}

TEST(DirectorResolution, VisibleSizeFollowsThePolicy) {
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        Size visible;
        float scale;
    };
    // The fixed side keeps its design size and the other follows from the scale. For 1080 x 2340
    // the scale is 1080 / 640 = 1.6875 and the height 2340 / 1.6875 = 1386.67, shown as 1387. The
    // view scale itself stays the exact ratio.
    const Case cases[] = {
        {{1080, 2340}, ResolutionPolicy::FixedWidth, {640, 1387}, 1080 / 640.f},  // 1386.67 rounds up
        {{640, 1136}, ResolutionPolicy::FixedWidth, {640, 1136}, 1},
        {{720, 1280}, ResolutionPolicy::FixedWidth, {640, 1138}, 720 / 640.f},      // 1137.78
        {{1536, 2048}, ResolutionPolicy::FixedHeight, {852, 1136}, 2048 / 1136.f},  // exactly 852
        {{2048, 1536}, ResolutionPolicy::FixedHeight, {1515, 1136}, 1536 / 1136.f},
    };
    Director& director = petal::engine().director();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        // All cases share the engine's one director, so each starts from a reset, and the last
        // reset below keeps these sizes from reaching other tests.
        director.reset();
        director.setFrameSize(c.frame);
        director.setDesignResolutionSize(640, 1136, c.policy);
        EXPECT_EQ(director.getVisibleSize(), c.visible);
        EXPECT_EQ(director.getWinSize(), c.visible);
        EXPECT_FLOAT_EQ(director.getViewScale(), c.scale);
        EXPECT_EQ(director.getFrameSize(), c.frame);
    }
    director.reset();
}

TEST(DirectorResolution, WindowPixelsConvertToWorldUnitsWithYUp) {
    Director& director = petal::engine().director();
    director.reset();
    director.setFrameSize({1080, 2340});
    director.setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
    // Window y grows downwards and world y upwards, so the bottom edge of the window, y = 2340,
    // maps to 0.
    const Vec2 bottomLeft = director.convertToGL({0, 2340});
    EXPECT_FLOAT_EQ(bottomLeft.x, 0);
    EXPECT_FLOAT_EQ(bottomLeft.y, 0);
    const Vec2 topRight = director.convertToGL({1080, 0});
    EXPECT_FLOAT_EQ(topRight.x, 640);
    EXPECT_FLOAT_EQ(topRight.y, 1387);
    const Vec2 p = director.convertToGL({540, 340});
    EXPECT_FLOAT_EQ(p.x, 320);
    // The point lies 2340 - 340 = 2000 pixels above the bottom. Height is scaled by the rounded
    // visible size, 2000 * 1387 / 2340 = 1185.47; dividing by the view scale would give 1185.19,
    // outside the tolerance.
    EXPECT_NEAR(p.y, 2000 * 1387 / 2340.f, 1e-3);
    director.reset();
}

}  // namespace
}  // namespace petal
