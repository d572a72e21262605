// Work kept in the sprites: fading on contact until finished, and cooldowns by opacity.
#include "graphics/Progress.h"

#include <vector>

#include "engine/scene/node.h"
#include "game/graphics/RenderFixture.h"

using petal::RefPtr;

namespace {

// Checks progress that is stored in a node's opacity and tag. Fading lowers the opacity on each
// contact until the node is tagged as finished, and a cooldown lowers it for a time, during which
// the node is not armed. This helper makes the 100 by 100 node that the fading cases touch.
RefPtr<petal::Node> target(uint8_t opacity) {
    RefPtr<petal::Node> node = petal::Node::create();
    node->setContentSize({100, 100});
    node->setOpacity(opacity);
    return node;
}

TEST(Progress, FadeOnContactUntilFinished) {
    struct Case {
        const char* what;
        int step, floor;
        uint8_t start;
        std::vector<int> opacities;  // after each move; -1 marks the move that finishes it
    };
    // In every row the finishing move is the one that starts below the floor. With step 5 and
    // floor 5, 7 drops to 2, and the next move finds 2 under 5 and finishes.
    const Case cases[] = {
        {"steps of 5 below 5", 5, 5, 7, {2, -1}},
        {"steps of 1: zero one move before finished", 1, 1, 2, {1, 0, -1}},
        {"steps of 2 below 10", 2, 10, 11, {9, -1}},
        {"steps of 1 below 5", 1, 5, 5, {4, -1}},
    };
    const petal::Rect probe{40, 40, 20, 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<petal::Node> t = target(c.start);
        for (int expected : c.opacities) {
            EXPECT_TRUE(graphics::fadeOnContact(probe, *t, c.step, c.floor));
            EXPECT_EQ(t->getOpacity(), expected < 0 ? 0 : expected);
            // The tag marks the end, not the opacity: the second row reaches 0 one move before it
            // is finished.
            EXPECT_EQ(t->getTag() == graphics::kFinishedTag, expected < 0);
        }
        EXPECT_FALSE(graphics::fadeOnContact(probe, *t, c.step, c.floor)) << "a finished sprite is skipped";
    }
    RefPtr<petal::Node> apart = target(200);
    EXPECT_FALSE(graphics::fadeOnContact({300, 300, 10, 10}, *apart, 5, 5));
    EXPECT_EQ(apart->getOpacity(), 200);
}

class CooldownTest : public RenderFixture {};

TEST_F(CooldownTest, CooldownsReArmAfterTheirDelay) {
    RefPtr<petal::Node> now = petal::Node::create(), deferred = petal::Node::create();
    RefPtr<petal::Layer> layer = petal::Layer::create();
    layer->addChild(now);
    layer->addChild(deferred);
    run(layer);
    frame();

    graphics::startCooldown(*now, 150, 0.5f);
    graphics::startDeferredCooldown(*deferred, 254, 0.2f);
    EXPECT_FALSE(graphics::isArmed(*now));
    EXPECT_TRUE(graphics::isArmed(*deferred)) << "lowered only at the next action step";
    frame();
    EXPECT_EQ(deferred->getOpacity(), 254);
    // With the frame before it this makes 13 frames, about 0.22 s: past the 0.2 s delay but well
    // short of 0.5 s. The 0.3 s below brings the total to 31 frames, just over half a second.
    step(0.2f);
    EXPECT_TRUE(graphics::isArmed(*deferred));
    EXPECT_EQ(now->getOpacity(), 150);
    step(0.3f);
    EXPECT_TRUE(graphics::isArmed(*now));
}

}  // namespace
