/*
 * Checks the geometry, ordering and opacity rules of scene nodes by building small trees and
 * comparing the results with values worked out by hand. Most cases need no frame to be stepped:
 * positions, child order and displayed opacity must be right as soon as a setter returns. Boxes
 * and points are compared through two helpers with a small tolerance, while sizes, opacities and
 * names are compared exactly. Angles are in degrees and clockwise, with y pointing up, and the
 * expected numbers depend on that.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include "engine/director_fixture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace petal {
namespace {

// Rotation and scaling go through float arithmetic, so results such as the cosine of 90 degrees
// are not exact and need some slack.
constexpr float kTol = 1e-3f;

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, kTol);
    EXPECT_NEAR(r.origin.y, y, kTol);
    EXPECT_NEAR(r.size.width, w, kTol);
    EXPECT_NEAR(r.size.height, h, kTol);
}

void expectVec(Vec2 v, float x, float y) {
    EXPECT_NEAR(v.x, x, kTol);
    EXPECT_NEAR(v.y, y, kTol);
}

using NodeTest = DirectorTest;

// The anchor is the point that lands on the position and stays fixed under scale, rotation and
// skew. For the scaled row, the size becomes 200 x 25 around (200, 300), so the box starts at 200
// - 100 = 100 and 300 - 12.5 = 287.5.
TEST_F(NodeTest, BoundingBoxUnderAnchorScaleAndRotation) {
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect expected;
        // Last and with a default, so that only the skew row has to give it.
        float skewX = 0;
    };
    // A 100 x 50 node at (200, 300).
    const Case cases[] = {
        {"lower-left anchor", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
        {"scaled about the centre", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 287.5f, 200, 25}},
        {"negative scale mirrors in place", {0.5f, 0.5f}, -1, 1, 0, {150, 275, 100, 50}},
        {"90 degrees about the centre", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
        // Clockwise: the content swings below the anchor at the lower-left corner.
        {"90 degrees about the corner", {0, 0}, 1, 1, 90, {200, 200, 50, 100}},
        {"-90 degrees about the corner", {0, 0}, 1, 1, -90, {150, 300, 50, 100}},
        {"skew x slants the vertical edges", {0, 0}, 1, 1, 0, {200, 300, 150, 50}, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Node::create();
        node->setContentSize({100, 50});
        node->setPosition(200, 300);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        // At 45 degrees the top edge shifts sideways by the height, 50 units, which widens the box
        // from 100 to 150.
        node->setSkewX(c.skewX);
        const Rect box = node->getBoundingBox();
        expectRect(box, c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
                   c.expected.size.height);
    }
}

// Turning clockwise by 90 degrees takes the x axis to -y and the y axis to +x.
TEST_F(NodeTest, ClockwiseRotationMovesTheRightEdgeDown) {
    auto node = Node::create();
    node->setRotation(90);
    expectVec(node->convertToWorldSpace({10, 0}), 0, -10);
    expectVec(node->convertToWorldSpace({0, 10}), 10, 0);
}

// With the anchor ignored, the position (10, 20) is the lower-left corner, but scaling still works
// about the anchor. Doubled around (60, 45), the box starts at 60 - 100 = -40 and 45 - 50 = -5.
TEST_F(NodeTest, IgnoringTheAnchorPlacesTheCornerButScalesAboutTheAnchor) {
    auto node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setIgnoreAnchorPointForPosition(true);
    node->setPosition(10, 20);
    expectRect(node->getBoundingBox(), 10, 20, 100, 50);
    node->setScale(2);
    // The centre (60, 45) stays where it was.
    expectRect(node->getBoundingBox(), -40, -5, 200, 100);
}

TEST_F(NodeTest, LayersFillTheVisibleAreaAndScaleAboutTheCentre) {
    director().setFrameSize({1080, 2340});
    director().setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
    auto layer = Layer::create();
    // The scale is 1080 / 640 = 1.6875 pixels per unit, so 2340 pixels are about 1386.67 units;
    // the layer's height is the whole number 1387.
    EXPECT_EQ(layer->getContentSize(), (Size{640, 1387}));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setPosition(0, 100);
    expectRect(layer->getBoundingBox(), 0, 100, 640, 1387);
    layer->setScaleY(0.5f);
    // Halving about the centre takes a quarter of the height off the bottom and a quarter off the
    // top, so the lower edge rises by 1387 / 4.
    expectRect(layer->getBoundingBox(), 0, 100 + 1387 / 4.f, 640, 1387 / 2.f);
}

TEST_F(NodeTest, SpaceConversionsRoundTripThroughTheAncestors) {
    auto scene = Scene::create();
    auto layer = Node::create();
    layer->setPosition(100, 50);
    layer->setScale(2);
    auto child = Node::create();
    child->setContentSize({40, 40});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(180);
    layer->addChild(child);
    scene->addChild(layer);

    // The child's centre sits at layer (10, 10) = world (120, 70); rotation about it flips the corners.
    expectVec(child->convertToWorldSpace({20, 20}), 120, 70);
    // The corner lies (-20, -20) from the centre and the half turn makes that (20, 20), which is
    // layer (30, 30). Doubled and moved by (100, 50), it is world (160, 110).
    expectVec(child->convertToWorldSpace({0, 0}), 160, 110);
    expectVec(child->convertToNodeSpace({160, 110}), 0, 0);
    expectVec(layer->convertToNodeSpace({120, 70}), 10, 10);
    const Vec2 p{33, -7};
    // The point lies outside the node's box: conversions are not limited to the content.
    expectVec(child->convertToNodeSpace(child->convertToWorldSpace(p)), p.x, p.y);
}

TEST_F(NodeTest, ChildrenSortByLocalZKeepingArrivalOrderOnTies) {
    auto parent = Node::create();
    auto named = [&](const char* name, int z) {
        auto n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    };
    named("a", 1);
    named("b", -1);
    auto c = named("c", 1);
    named("d", 0);
    // Read straight from the tree: nothing is drawn or touched in between.
    auto order = [&] {
        std::string s;
        for (const auto& child : parent->getChildren())
            s += child->getName();
        return s;
    };
    // b has -1 and d has 0; a and c share 1 and keep the order in which they were added.
    EXPECT_EQ(order(), "bdac");
    // Re-ordering puts the node after the siblings that already have its z.
    c->setLocalZOrder(0);
    EXPECT_EQ(order(), "bdca");
    parent->getChildByName("a")->setLocalZOrder(-1);
    // The same rule for ties holds when moving down: a now shares -1 with b and goes behind it.
    EXPECT_EQ(order(), "badc");
}

TEST_F(NodeTest, LookupAndRemoval) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child, 0, 7);
    child->setName("probe");
    EXPECT_EQ(parent->getChildByTag(7), child.get());
    EXPECT_EQ(parent->getChildByName("probe"), child.get());
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    child->removeFromParent();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The parent gave up its reference on removal, which leaves the one held by this test.
    EXPECT_EQ(child->referenceCount(), 1);
}

TEST_F(NodeTest, OpacityCascadesOnlyWhenAsked) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    // Displayed opacity is the product of both over 255: 128 * 128 / 255 is about 64. The child's
    // own value stays untouched, which is why switching the cascade off can restore 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    // A child that joins after the switch takes the parent's opacity at once, without another
    // setOpacity call.
    auto late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, WorldTransformIsRightBeforeAnyVisitAndAfterAMove) {
    auto root = Node::create();
    auto child = Node::create();
    root->addChild(child);
    root->setPosition(5, 5);
    child->setPosition(1, 2);
    // convertToWorldSpace works from the current positions, so it needs no updateTransforms first;
    // getVisitedWorldTransform is read only after one.
    expectVec(child->convertToWorldSpace({0, 0}), 6, 7);
    root->updateTransforms(AffineTransform::identity(), false);
    expectVec(child->getVisitedWorldTransform().apply({0, 0}), 6, 7);
    root->setPosition(10, 10);
    // The flag is false again and the child itself has not moved, so the root's new position alone
    // must be enough to refresh the child's stored transform.
    root->updateTransforms(AffineTransform::identity(), false);
    expectVec(child->getVisitedWorldTransform().apply({0, 0}), 11, 12);
}

}  // namespace
}  // namespace petal
