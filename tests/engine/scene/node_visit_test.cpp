// The visit: drawing order by local z, hidden subtrees skipped, world transforms handed to draw.
#include <gtest/gtest.h>

#include <string>

#include "../render/gl_fixture.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"

namespace petal {
namespace {

class Recorder : public Node {
public:
    Recorder(std::string* log, char mark) : log_(log), mark_(mark) {}
    void draw(Renderer&, const AffineTransform& nodeToWorld) override {
        *log_ += mark_;
        lastWorld = nodeToWorld;
    }
    AffineTransform lastWorld;

private:
    std::string* log_;
    char mark_;
};

class NodeVisitTest : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        petal::engine().director().reset();
    }
    void TearDown() override { petal::engine().director().reset(); }

    RefPtr<Recorder> make(char mark) { return RefPtr<Recorder>(new Recorder(&log, mark)); }
    std::string log;
};

TEST_F(NodeVisitTest, ChildrenBelowZeroDrawFirstThenTheNodeThenTheRest) {
    auto root = make('r');
    auto a = make('a'), b = make('b'), c = make('c'), d = make('d'), e = make('e');
    root->addChild(a, 2);
    root->addChild(b, -1);
    root->addChild(c, 0);
    root->addChild(d, -1);
    c->addChild(e, -3);
    root->visit(renderer(), AffineTransform::identity(), false);
    EXPECT_EQ(log, "bdreca");

    log.clear();
    c->setVisible(false);  // hides its subtree too
    root->visit(renderer(), AffineTransform::identity(), false);
    EXPECT_EQ(log, "bdra");
}

TEST_F(NodeVisitTest, DrawGetsTheWorldTransformAndAMoveReachesTheSubtree) {
    auto root = make('r');
    auto child = make('c');
    root->addChild(child);
    root->setPosition(10, 0);
    child->setPosition(0, 5);
    const AffineTransform parent = AffineTransform::translation(100, 100);
    root->visit(renderer(), parent, false);
    EXPECT_EQ(child->lastWorld.apply({0, 0}), (Vec2{110, 105}));
    root->setPosition(20, 0);
    root->visit(renderer(), parent, false);
    EXPECT_EQ(child->lastWorld.apply({0, 0}), (Vec2{120, 105}));

    // Visited alone, a node is drawn relative to its parent; the next regular visit is right again.
    child->visit(renderer());
    EXPECT_EQ(child->lastWorld.apply({0, 0}), (Vec2{0, 5}));
    root->visit(renderer(), parent, false);
    EXPECT_EQ(child->lastWorld.apply({0, 0}), (Vec2{120, 105}));

    // A node whose parent moved while it was hidden (and so not visited) is drawn where it is now.
    child->setVisible(false);
    root->setPosition(30, 0);
    root->visit(renderer(), parent, false);
    child->setVisible(true);
    root->visit(renderer(), parent, false);
    EXPECT_EQ(child->lastWorld.apply({0, 0}), (Vec2{130, 105}));
}

}  // namespace
}  // namespace petal
