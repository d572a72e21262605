// Frame animation over image files, alone and repeated.
#include "engine/action/animate.h"

#include "../scene/scene_fixture.h"
#include "engine/scene/sprite.h"

namespace petal::test {
namespace {

using AnimateTest = SceneTest;

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndKeepsTheLast) {
    // The images differ in size as well as colour, so the content size checked later also tells
    // which frame is shown.
    const std::vector<std::string> frames = {writeSolidPng("Loading_11.png", 2, 2, {255, 0, 0, 255}),
                                             writeSolidPng("Loading_12.png", 3, 3, {0, 255, 0, 255}),
                                             writeSolidPng("Loading_13.png", 4, 4, {0, 0, 255, 255})};
    RefPtr<Sprite> sprite = Sprite::create("Loading_11.png");
    RefPtr<Animate> animate = Animate::create(frames, 0.25f);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.75f);
    // The action is stepped by hand, without the scene's clock, so it needs its target set before
    // the first step.
    animate->startWithTarget(sprite.get());
    // The times add up to 0.1, 0.25, 0.45, 0.5 and 0.75 s. The image changes as soon as 0.25 and
    // 0.5 are reached, while 0.75 ends the animation with no further image to show.
    const struct {
        float dt;
        const char* shown;
    } steps[] = {{0.1f, "Loading_11.png"},
                 {0.15f, "Loading_12.png"},
                 {0.2f, "Loading_12.png"},
                 {0.05f, "Loading_13.png"},
                 {0.25f, "Loading_13.png"}};
    for (const auto& s : steps) {
        animate->step(s.dt);
        EXPECT_EQ(sprite->getTextureFile(), s.shown);
    }
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(sprite->getContentSize(), (Size{4, 4})) << "the last frame stays";

    // Run again (as a repeat does): it starts over from the first frame.
    animate->startWithTarget(sprite.get());
    animate->step(0.01f);
    EXPECT_EQ(sprite->getTextureFile(), "Loading_11.png");
}

}  // namespace
}  // namespace petal::test
