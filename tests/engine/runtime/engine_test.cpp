// The engine object: what a node reaches, which engine is current while engines are made and dropped, and
// the order its parts go in.
#include "engine/runtime/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/file_system.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"

namespace petal {
namespace {

TEST(Engine, NodesReachTheirScenesEngineAndLooseOnesTheCurrentOne) {
    Engine& program = Engine::current();
    RefPtr<Node> inScene;
    {
        // Making an Engine makes it the current one and dropping it hands the place back to the
        // one before, so the nested blocks work as a stack: program, first, second, and back
        // again.
        Engine first;
        EXPECT_EQ(&Engine::current(), &first);
        RefPtr<Scene> scene = Scene::create();
        inScene = Node::create();
        RefPtr<Node> parent = Node::create();
        parent->addChild(inScene);
        scene->addChild(parent);
        {
            Engine second;
            const RefPtr<Node> loose = Node::create();
            EXPECT_EQ(&engine(), &second);
            // A newer current engine does not take over a node that is already under a scene; only
            // `loose`, with no scene above it, follows the current one.
            EXPECT_EQ(&inScene->engine(), &first);
            EXPECT_EQ(&loose->engine(), &second);
        }
        EXPECT_EQ(&Engine::current(), &first);
        scene->removeAllChildren();
        EXPECT_EQ(&inScene->engine(), &first);  // loose again, under the current engine
    }
    EXPECT_EQ(&Engine::current(), &program);
    // The node has outlived both its scene and `first`, so an engine pointer remembered from that
    // time would dangle here.
    EXPECT_EQ(&inScene->engine(), &program);
}

// Records, as it leaves, whether the engine it ran in is still current with its files and textures.
class Witness : public Node {
public:
    static RefPtr<Witness> create(std::vector<std::string>* seen) {
        RefPtr<Witness> w = createNode<Witness>();
        w->seen_ = seen;
        return w;
    }
    void onExit() override {
        Engine& e = engine();
        // An entry reads like "current <path> 0". It uses the files and the textures while the
        // engine is going down, so both must still be alive at this point.
        seen_->push_back(std::string(&Engine::current() == &e ? "current " : "not current ") +
                         e.files().getWritablePath() + " " + std::to_string(e.textures().size()));
        Node::onExit();
    }

private:
    std::vector<std::string>* seen_ = nullptr;
};

TEST(Engine, DroppingItEndsTheScenesWhileTheServicesTheyUseRemain) {
    std::vector<std::string> seen;
    Engine& program = Engine::current();
    {
        Engine engine;
        ASSERT_TRUE(engine.files().setWritablePath(::testing::TempDir() + "engine-test"));
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(Witness::create(&seen));
        // `scene` is declared after `engine` and so is released before it, which leaves the
        // director to end the scene when the engine goes.
        engine.director().runWithScene(scene);
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind("current ", 0), 0u) << seen[0];
    EXPECT_NE(seen[0].find("engine-test 0"), std::string::npos) << seen[0];
    EXPECT_EQ(&Engine::current(), &program);
}

struct Kept {
    static int alive;
    Kept() { ++alive; }
    ~Kept() { --alive; }
};
int Kept::alive = 0;

// The first keep() makes the object and the second returns the same one; the engine owns it, so
// the count falls to 0 with the block.
TEST(Engine, KeepsOneObjectOfEachTypeUntilItIsDropped) {
    {
        Engine engine;
        Kept& kept = engine.keep<Kept>();
        EXPECT_EQ(&engine.keep<Kept>(), &kept);
        EXPECT_EQ(Kept::alive, 1);
    }
    EXPECT_EQ(Kept::alive, 0);
}

}  // namespace
}  // namespace petal
