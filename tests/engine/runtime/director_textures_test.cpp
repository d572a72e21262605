// A scene change frees the textures only the leaving scene held.
#include "../scene/scene_fixture.h"
#include "engine/action/animate.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace petal::test {
namespace {

class DirectorTexturesTest : public SceneTest {
protected:
    RefPtr<Scene> sceneShowing(const std::string& file) {
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(Sprite::create(file));
        return scene;
    }
    static bool cached(const std::string& file) {
        return petal::engine().textures().getTextureForKey(file) != nullptr;
    }
};

TEST_F(DirectorTexturesTest, ASceneChangeKeepsOnlyWhatTheScenesOnTheStackHold) {
    const std::string a = writeSolidPng("a.png", 2, 2, {255, 0, 0, 255});
    const std::string b = writeSolidPng("b.png", 2, 2, {0, 255, 0, 255});
    const std::string shared = writeSolidPng("shared.png", 2, 2, {0, 0, 255, 255});
    const std::string frame = writeSolidPng("frame.png", 2, 2, {9, 9, 9, 255});
    Director& director = petal::engine().director();
    RefPtr<Scene> first = sceneShowing(a);
    first->addChild(Sprite::create(shared));
    director.runWithScene(first);
    first.reset();
    director.step(1 / 60.f);

    // The next scene is made (its images loaded) before the change takes effect; an animation's frames
    // count as held while the action lives.
    RefPtr<Scene> second = sceneShowing(b);
    second->addChild(Sprite::create(shared));
    RefPtr<Sprite> animated = Sprite::create(b);
    animated->runAction(Animate::create({frame}, 1));
    second->addChild(animated);
    director.replaceScene(second);
    director.step(1 / 60.f);
    EXPECT_FALSE(cached(a));
    EXPECT_TRUE(cached(b));
    EXPECT_TRUE(cached(shared));
    EXPECT_TRUE(cached(frame));

    // A pushed scene keeps the one under it, with its textures.
    director.pushScene(sceneShowing(a));
    director.step(1 / 60.f);
    EXPECT_TRUE(cached(a));
    EXPECT_TRUE(cached(b));
    director.popScene();
    director.step(1 / 60.f);
    EXPECT_FALSE(cached(a));
    EXPECT_TRUE(cached(b));
}

}  // namespace
}  // namespace petal::test
