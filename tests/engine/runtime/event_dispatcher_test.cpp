// Touch and key routing: scene-graph order, claiming, swallowing, switching off, paused and removed nodes.
#include "engine/runtime/event_dispatcher.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/director_fixture.h"
#include "engine/runtime/event.h"
#include "engine/runtime/event_listener_touch_one_by_one.h"
#include "engine/scene/scene.h"

namespace petal {
namespace {

// The default window is 640 x 1136 pixels at one pixel per unit; these take world points.
Vec2 pixels(float x, float y) {
    // Window pixels count y from the top and world points from the bottom: world (10, 10) becomes
    // pixel (10, 1126).
    return {x, 1136 - y};
}

// Runs one scene for each test and collects what the listeners hear in `log`, so a single string
// comparison checks both who was called and in which order.
class EventDispatcherTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
    }
    EventDispatcher& dispatcher() { return director().getEventDispatcher(); }

    // A listener on `node` that logs "<name><phase>" and claims when `claims` is set.
    RefPtr<EventListenerTouchOneByOne> listen(Node* node, const std::string& name, bool claims = false,
                                              bool swallows = false) {
        auto listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // `name` and `claims` are captured by value because the listener outlives this call; `log`
        // is reached through the fixture.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log += name + "b ";
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log += name + "m "; };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log += name + "e "; };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    RefPtr<Node> child(Node* parent, int z) {
        auto node = Node::create();
        parent->addChild(node, z);
        return node;
    }
    // Plays one whole touch under id 0. Since it also ends, the next call can use the same id
    // again; x grows by one unit in each phase.
    void touch(float x, float y) {
        dispatcher().dispatchTouchBegan(0, pixels(x, y));
        dispatcher().dispatchTouchMoved(0, pixels(x + 1, y));
        dispatcher().dispatchTouchEnded(0, pixels(x + 2, y));
    }

    RefPtr<Scene> scene;
    std::string log;
};

// The asking order is the drawing order reversed. L has the higher global z, B the higher local z;
// D is drawn over its parent A, while C, at z -1, is drawn before A and so is asked after it. The
// scene is drawn first and asked last.
TEST_F(EventDispatcherTest, TheNodeDrawnLastIsAskedFirst) {
    auto a = child(scene.get(), 0);
    auto b = child(scene.get(), 1);
    auto behindA = child(a.get(), -1);
    auto onA = child(a.get(), 0);
    auto lifted = child(scene.get(), -5);
    lifted->setGlobalZOrder(1);  // drawn after the whole tree of global z 0
    listen(a.get(), "A");
    listen(a.get(), "A2");  // same node: in the order added
    listen(b.get(), "B");
    listen(behindA.get(), "C");
    listen(onA.get(), "D");
    listen(lifted.get(), "L");
    listen(scene.get(), "S");
    // No listener claims here, so the touch goes through all of them and the log shows the full
    // order.
    dispatcher().dispatchTouchBegan(0, pixels(10, 10));
    EXPECT_EQ(log, "Lb Bb Db Ab A2b Cb Sb ");

    // The overlay node is above everything.
    log.clear();
    auto overlay = Node::create();
    listen(overlay.get(), "O", true, true);
    director().setOverlayNode(overlay);
    // Touch 0 has not ended, so this one needs another id. O both claims and swallows, which keeps
    // the touch from the scene below.
    dispatcher().dispatchTouchBegan(1, pixels(10, 10));
    EXPECT_EQ(log, "Ob ");
}

TEST_F(EventDispatcherTest, ClaimersGetTheMovesAndTheEndAndSwallowingStopsTheRest) {
    auto low = child(scene.get(), 0);
    auto mid = child(scene.get(), 1);
    auto top = child(scene.get(), 2);
    listen(low.get(), "L", true);
    listen(mid.get(), "M", true);
    listen(top.get(), "T");
    touch(5, 5);
    // T declines and hears no more of the touch. M claims without swallowing, so L is still asked,
    // and both then get the move and the end, in the same order.
    EXPECT_EQ(log, "Tb Mb Lb Mm Lm Me Le ");

    log.clear();
    auto swallower = child(scene.get(), 3);
    listen(swallower.get(), "W", true, true);
    touch(5, 5);
    EXPECT_EQ(log, "Wb Wm We ");
}

TEST_F(EventDispatcherTest, TouchesCarryWorldLocations) {
    director().setFrameSize({1280, 2272});  // two pixels per unit
    director().setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
    auto listener = EventListenerTouchOneByOne::create();
    Vec2 start, previous, location;
    // Without this claim the moves below would not be delivered.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&](Touch* t, Event* e) {
        EXPECT_EQ(e->getCurrentTarget(), scene.get());
        // Each move overwrites the three values, so the checks at the end see the state during the
        // second move.
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        location = t->getLocation();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, scene.get());
    dispatcher().dispatchTouchBegan(3, {100, 2272});
    dispatcher().dispatchTouchMoved(3, {200, 2172});
    dispatcher().dispatchTouchMoved(3, {300, 2072});
    // Pixels are halved and y is flipped within 1136 units: (100, 2272) gives (50, 0), (200, 2172)
    // gives (100, 50) and (300, 2072) gives (150, 100). The previous location is that of the first
    // move, not the start.
    EXPECT_EQ(start, (Vec2{50, 0}));
    EXPECT_EQ(previous, (Vec2{100, 50}));
    EXPECT_EQ(location, (Vec2{150, 100}));
}

TEST_F(EventDispatcherTest, SwitchedOffNothingIsDeliveredAndTouchesInProgressAreForgotten) {
    listen(scene.get(), "S", true);
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode key, Event*) { log += key == KeyCode::Back ? "back " : "key "; };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, scene.get());

    dispatcher().dispatchTouchBegan(0, pixels(1, 1));
    dispatcher().setEnabled(false);
    EXPECT_FALSE(dispatcher().isEnabled());
    // What arrives while the dispatcher is off is dropped, not kept for later: neither this move,
    // the key nor touch 1 shows up after switching on again.
    dispatcher().dispatchTouchMoved(0, pixels(1, 1));
    dispatcher().dispatchKeyReleased(KeyCode::Back);
    dispatcher().dispatchTouchBegan(1, pixels(1, 1));
    dispatcher().setEnabled(true);
    // Touch 0 was claimed before the switch-off, but that claim is gone, so its end reaches
    // nobody.
    dispatcher().dispatchTouchEnded(0, pixels(1, 1));
    dispatcher().dispatchKeyReleased(KeyCode::Back);
    dispatcher().dispatchKeyReleased(KeyCode::Menu);
    EXPECT_EQ(log, "Sb back key ");
}

TEST_F(EventDispatcherTest, PausedAndPushedUnderScenesAreSkippedButHiddenNodesAreNot) {
    auto hidden = child(scene.get(), 0);
    hidden->setVisible(false);
    listen(hidden.get(), "H");
    auto paused = child(scene.get(), 1);
    listen(paused.get(), "P");
    paused->pause();
    // This node never joins the running scene, so its listener stays silent although it is
    // registered.
    auto outside = Node::create();
    listen(outside.get(), "X");
    touch(1, 1);
    EXPECT_EQ(log, "Hb ");

    log.clear();
    auto top = Scene::create();
    listen(top.get(), "T");
    director().pushScene(top);
    // The step lets the pushed scene take over before the touch is sent; the pop below needs one
    // too.
    steps(1);
    touch(1, 1);
    EXPECT_EQ(log, "Tb ");
    log.clear();
    director().popScene();
    steps(1);
    paused->resume();
    touch(1, 1);
    EXPECT_EQ(log, "Pb Hb ");
}

TEST_F(EventDispatcherTest, HandlersMayAddAndRemoveListenersAndNodes) {
    auto a = child(scene.get(), 0);
    auto b = child(scene.get(), 1);
    auto c = child(scene.get(), 2);
    auto listenerA = listen(a.get(), "A");
    // c's handler removes b's node and a's listener, and adds a new listener; then removes its own node.
    auto listener = EventListenerTouchOneByOne::create();
    // The handler holds a plain pointer because a RefPtr in the capture would itself keep the node
    // alive and prove nothing.
    Node* rawC = c.get();
    listener->onTouchBegan = [&, rawC](Touch*, Event*) {
        log += "Cb ";
        b->removeFromParent();
        // This drops the test's own reference, so b can die in the middle of a dispatch that had
        // its listener still to ask.
        b.reset();
        dispatcher().removeEventListener(listenerA.get());
        // A listener added during a dispatch is not asked about the touch being dispatched: N is
        // missing from the first log and appears in the second.
        listen(scene.get(), "N");
        rawC->removeFromParent();
        rawC->setTag(3);  // alive until the handler returns
        return true;
    };
    listen(b.get(), "B");
    dispatcher().addEventListenerWithSceneGraphPriority(listener, c.get());
    c.reset();
    touch(1, 1);
    // The handler returned true, yet no move or end follows, because its listener left with the
    // node.
    EXPECT_EQ(log, "Cb ");
    EXPECT_FALSE(listener->isRegistered());
    log.clear();
    touch(1, 1);
    EXPECT_EQ(log, "Nb ");
}

// Both touches are claimed by A. Touch 7 ends normally and gives "Ae"; touch 8 loses its claimer
// when a is removed, and its end is not passed on to B instead.
TEST_F(EventDispatcherTest, AClaimedTouchFollowsItsListenerOnly) {
    auto a = child(scene.get(), 0);
    auto b = child(scene.get(), 1);
    listen(a.get(), "A", true);
    listen(b.get(), "B");
    dispatcher().dispatchTouchBegan(7, pixels(1, 1));
    dispatcher().dispatchTouchBegan(8, pixels(1, 1));
    dispatcher().dispatchTouchEnded(7, pixels(1, 1));
    a->removeFromParent();
    dispatcher().dispatchTouchEnded(8, pixels(1, 1));
    dispatcher().dispatchTouchMoved(9, pixels(1, 1));  // never began
    EXPECT_EQ(log, "Bb Ab Bb Ab Ae ");
}

}  // namespace
}  // namespace petal
