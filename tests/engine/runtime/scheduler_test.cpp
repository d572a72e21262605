// Scheduled callbacks on the frame clock: intervals, one-shots, per-frame updates, pausing and removal.
#include "engine/runtime/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/instant_actions.h"
#include "engine/director_fixture.h"
#include "engine/scene/scene.h"

namespace petal {
namespace {

using SchedulerTest = RunningNodeTest;

// At 60 frames a second, 0.1 s is 6 frames and 0.5 s is 30, so 36 frames give six polls and a
// single late call. An interval of 0 means once a frame, with the frame's own time as dt.
TEST_F(SchedulerTest, IntervalsFireOnTheirFrameAndOneShotsOnce) {
    std::vector<int> every, once, each;
    int frame = 0;
    node->schedule([&](float) { every.push_back(frame); }, 0.1f, "poll");
    node->scheduleOnce([&](float) { once.push_back(frame); }, 0.5f, "later");
    node->schedule(
        [&](float dt) {
            each.push_back(frame);
            EXPECT_FLOAT_EQ(dt, 1.0f / 60);
        },
        0, "frame");
    for (frame = 1; frame <= 36; ++frame)
        director().step(1.0f / 60);
    EXPECT_EQ(every, (std::vector<int>{6, 12, 18, 24, 30, 36}));
    EXPECT_EQ(once, (std::vector<int>{30}));
    EXPECT_EQ(each.size(), 36u);
    EXPECT_FALSE(node->isScheduled("later"));
    EXPECT_TRUE(node->isScheduled("poll"));
}

TEST_F(SchedulerTest, ADelayOfZeroFiresInTheNextUpdateNotAtOnce) {
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0, "now");
    EXPECT_EQ(calls, 0);
    steps(1);
    EXPECT_EQ(calls, 1);
    steps(3);
    EXPECT_EQ(calls, 1);
}

// 0.35 s covers three intervals of 0.1 s but gives one call, which receives the whole 0.35. The
// remainder is not saved up: another 0.05 s does not reach the next interval.
TEST_F(SchedulerTest, ALongFrameFiresOnceWithoutCatchingUp) {
    int calls = 0;
    float seen = 0;
    node->schedule(
        [&](float dt) {
            ++calls;
            seen = dt;
        },
        0.1f, "poll");
    steps(1, 0.35f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(seen, 0.35f);
    steps(1, 0.05f);
    EXPECT_EQ(calls, 1);
}

// update() writes through `log` without a check, so the pointer must be set before the first step.
class Updating : public Node {
public:
    std::string* log = nullptr;
    char mark = '?';
    void update(float) override { *log += mark; }
};

// The timer and the action are registered before the updates, and the updates in the order c, a,
// b, so "Aabct" can only come from the phases and from lower priorities running first.
TEST_F(SchedulerTest, UpdatesRunByPriorityAfterTheActionsAndBeforeTimers) {
    std::string log;
    auto make = [&](char mark, int priority) {
        auto n = RefPtr<Updating>(new Updating);
        n->log = &log;
        n->mark = mark;
        scene->addChild(n);
        n->scheduleUpdateWithPriority(priority);
        return n;
    };
    node->schedule([&](float) { log += 't'; }, 0, "timer");
    node->runAction(CallFunc::create([&] { log += 'A'; }));
    auto late = make('c', 5);
    auto first = make('a', -5);
    auto middle = make('b', 0);
    steps(1);
    EXPECT_EQ(log, "Aabct");
    middle->unscheduleUpdate();
    log.clear();
    steps(1);
    // The action was a one-shot and b is unscheduled, which leaves a, c and the timer.
    EXPECT_EQ(log, "act");
}

TEST_F(SchedulerTest, PausedTargetsHoldTheirCallbacks) {
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0, "frame");
    steps(2);
    node->pause();
    steps(5);
    // A callback scheduled on a node that is already paused waits as well. After resuming, one
    // step adds 1 and 100 to the 2 calls made before the pause.
    node->scheduleOnce([&](float) { calls += 100; }, 0, "once");
    steps(5);
    EXPECT_EQ(calls, 2);
    node->resume();
    steps(1);
    EXPECT_EQ(calls, 103);
}

// Frame 1 gives "ax", since b, added during the pass, has to wait. It then stands behind x, so
// frames 2 and 3 give "xb" each.
TEST_F(SchedulerTest, CallbacksMayUnscheduleAndRescheduleFromInside) {
    std::string log;
    node->schedule(
        [&](float) {
            log += 'a';
            node->unschedule("a");
            node->schedule([&](float) { log += 'b'; }, 0, "b");
        },
        0, "a");
    node->schedule([&](float) { log += 'x'; }, 0, "x");
    steps(3);
    EXPECT_EQ(log, "axxbxb");
    node->unscheduleAllCallbacks();
    steps(2);
    EXPECT_EQ(log, "axxbxb");
}

TEST_F(SchedulerTest, ANodeRemovingItselfInItsCallbackLivesUntilTheCallReturns) {
    bool aliveAfterRemoval = false;
    {
        auto self = Node::create();
        scene->addChild(self);
        // The lambda takes a plain pointer and `self` ends with this block, so by the time of the
        // call the scene's reference is the one left outside the scheduler.
        Node* raw = self.get();
        raw->scheduleOnce(
            [raw, &aliveAfterRemoval](float) {
                raw->removeFromParent();
                raw->setName("still here");
                aliveAfterRemoval = raw->getName() == "still here" && !raw->isRunning();
            },
            0, "bye");
    }
    steps(2);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only `node`
}

// The fixture's reference keeps the node alive through the removal; adding it back does not bring
// the old callback back.
TEST_F(SchedulerTest, RemovingWithCleanupUnschedules) {
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0, "frame");
    node->removeFromParent();
    scene->addChild(node);
    steps(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace petal
