// Which actions run: stopping, pausing with the node, and nodes removed from inside their own actions.
#include "engine/action/action_manager.h"

#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/director_fixture.h"
#include "engine/scene/scene.h"

namespace petal {
namespace {

// Counts live instances, so a test sees exactly when a node is destroyed.
class CountedNode : public Node {
public:
    static int alive;
    CountedNode() { ++alive; }
    ~CountedNode() override { --alive; }
};
int CountedNode::alive = 0;

class ActionManagerTest : public DirectorTest {
protected:
    // The base fixture is set up first because director() is used right after. The scene has to be
    // the running one, since actions of nodes outside it are held and do not advance.
    void SetUp() override {
        DirectorTest::SetUp();
        // The count is static and outlives a test, so it is reset here to keep the exact counts
        // below independent of whatever ran earlier in the process.
        CountedNode::alive = 0;
        scene = Scene::create();
        director().runWithScene(scene);
    }
    // The returned reference is held in addition to the scene's own, so a node stays valid after
    // its removal for as long as the test keeps the result.
    RefPtr<Node> addNode() {
        auto node = Node::create();
        scene->addChild(node);
        return node;
    }

    RefPtr<Scene> scene;
};

TEST_F(ActionManagerTest, StopByTagOneOrAllAndStopAll) {
    auto node = addNode();
    // The tags are 4, 4 and 5. With two actions sharing a tag, stopping one (3 to 2 left) can be
    // told apart from stopping all that remain with it (2 to 1).
    for (int i = 0; i < 3; ++i)
        node->runAction(DelayTime::create(1))->setTag(i == 2 ? 5 : 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    ASSERT_NE(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->getActionByTag(5)->getTag(), 5);
    node->stopActionByTag(4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(4), nullptr);
    Action* last = node->getActionByTag(5);
    node->stopAction(last);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->runAction(MoveBy::create(1, {10, 0}));
    node->runAction(FadeOut::create(1));
    // Thirty frames are half of the 1 s move, so x is 5. The thirty frames after the stop would
    // bring it to 10 if the move were still alive.
    steps(30);
    node->stopAllActions();
    steps(30);
    EXPECT_NEAR(node->getPositionX(), 5, 0.01);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Stopping an action that already ended (and was released) is harmless.
    Action* ended = node->runAction(Hide::create());
    steps(2);
    // The pointer may dangle by now, so stopAction may compare it with the running actions but
    // must not dereference it without a match.
    node->stopAction(ended);
}

TEST_F(ActionManagerTest, PausedAndDetachedNodesHoldTheirActions) {
    auto node = addNode();
    // At 60 units a second the node moves one unit a frame, so its position counts the frames the
    // action received: 10 before the pause, still 10 after twenty paused frames, 20 after ten
    // more.
    node->runAction(MoveBy::create(1, {60, 0}));
    steps(10);
    node->pause();
    steps(20);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    node->runAction(RotateBy::create(1, 60));  // added while paused: held too
    steps(5);
    EXPECT_EQ(node->getRotation(), 0);
    node->resume();
    steps(10);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    EXPECT_NEAR(node->getRotation(), 10, 1e-3);

    // A node outside the running scene starts its actions when it enters.
    auto outside = Node::create();
    outside->runAction(MoveBy::create(1, {60, 0}));
    steps(10);
    EXPECT_EQ(outside->getPositionX(), 0);
    // Time spent outside the scene must not count: ten frames after entering, x is 10 and not 20.
    scene->addChild(outside);
    steps(10);
    EXPECT_NEAR(outside->getPositionX(), 10, 1e-3);
    // Removed without cleanup, it keeps them held; with cleanup they are gone.
    outside->removeFromParent(false);
    // Held actions are included in this number, so it cannot show whether a node advances; the
    // unchanged position below does.
    EXPECT_EQ(outside->getNumberOfRunningActions(), 1u);
    steps(10);
    EXPECT_NEAR(outside->getPositionX(), 10, 1e-3);
    // The node goes back in so that the removal with cleanup has a parent to act on.
    scene->addChild(outside);
    outside->removeFromParent(true);
    EXPECT_EQ(outside->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ANodeRemovedByItsOwnActionLivesUntilTheStepReturns) {
    bool reachedAfterRemoval = false;
    {
        auto node = RefPtr<CountedNode>(new CountedNode);
        scene->addChild(node);
        // The callback gets a plain pointer: a counted reference inside the node's own action
        // would be one more owner and could hide a node destroyed too early.
        auto raw = node.get();
        node->runAction(Sequence::create(RemoveSelf::create(), CallFunc::create([&, raw] {
                                             // Still a valid node: parentless, actions dropped.
                                             reachedAfterRemoval = raw->getParent() == nullptr;
                                         })));
        auto other = RefPtr<CountedNode>(new CountedNode);
        scene->addChild(other);
        other->runAction(CallFunc::create([raw = other.get()] {
            // This drops the very action whose callback is executing, and raw is read from that
            // callback's captures afterwards, so the action as well as the node must survive until
            // the step returns.
            raw->stopAllActions();
            raw->removeFromParent();
            raw->setPosition(1, 1);  // must still be alive
        }));
    }
    // The test's own references ended with the scope, so the scene alone keeps both nodes alive.
    // One step later both must be gone, not merely detached.
    EXPECT_EQ(CountedNode::alive, 2);
    steps(1);
    EXPECT_TRUE(reachedAfterRemoval);
    EXPECT_EQ(CountedNode::alive, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionManagerTest, AnActionCanRemoveOtherNodesAndTheirActions) {
    auto a = addNode();
    RefPtr<Node> b = addNode();
    Node* rawB = b.get();
    rawB->runAction(MoveBy::create(1, {10, 0}));
    b.reset();  // the scene holds the only reference now
    // Runs in the middle of the update and destroys b, which still has a move pending, while a
    // survives through the test's reference. The second step below would meet any stale entry left
    // for b.
    a->runAction(CallFunc::create([&] { scene->removeAllChildren(); }));
    steps(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(ActionManagerTest, ActionsReleaseWhatTheyCaptureWhenTheNodeIsDestroyed) {
    auto held = RefPtr<CountedNode>(new CountedNode);
    {
        auto node = Node::create();
        node->runAction(CallFunc::create([held] { held->setVisible(false); }));
        // The callback's copy is now the only owner. The action never runs, so only destroying
        // node, then its action and captures, can bring the count from 1 to 0.
        held.reset();
        EXPECT_EQ(CountedNode::alive, 1);
    }
    EXPECT_EQ(CountedNode::alive, 0);
}

}  // namespace
}  // namespace petal
