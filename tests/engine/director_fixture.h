// Test fixtures that give every engine test an engine of its own, so a fresh director (default 640 x 1136
// window and design size).
#pragma once

#include <gtest/gtest.h>

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace petal {

class DirectorTest : public ::testing::Test {
protected:
    static Director& director() { return petal::engine().director(); }
    // Advances n frames of dt.
    static void steps(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i)
            petal::engine().director().step(dt);
    }

private:
    Engine engine_;  // made before the test, dropped after its fixture's nodes
};

// A running scene holding one node, for tests of what runs on a node.
class RunningNodeTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }

    RefPtr<Scene> scene;
    RefPtr<Node> node;
};

}  // namespace petal
