// The vertical scroll list: offsets set at once or over time, drags clamped to the content, clipping.
#include "engine/scene/scroll_view.h"

#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "scene_fixture.h"

namespace petal::test {
namespace {

// A 64 x 64 window showing 64 x 64 units; a 20 x 20 view at (10, 10) onto 20 x 60 of content.
class ScrollViewTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Director& director = petal::engine().director();
        director.setFrameSize({64, 64});
        director.setDesignResolutionSize(64, 64, ResolutionPolicy::FixedWidth);
        scene_ = Scene::create();
        scene_->addChild(LayerColor::create({0, 0, 255, 255}, 64, 64));
        list_ = ScrollView::create({20, 20});
        list_->setPosition(10, 10);
        list_->setContentSize({20, 60});
        // Bottom 30 units red, top 30 green.
        list_->getContainer()->addChild(LayerColor::create({255, 0, 0, 255}, 20, 30));
        RefPtr<LayerColor> top = LayerColor::create({0, 255, 0, 255}, 20, 30);
        top->setPosition(0, 30);
        list_->getContainer()->addChild(top);
        scene_->addChild(list_);
        director.runWithScene(scene_);
        director.step(1.0f / 60);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            petal::engine().director().step(1.0f / 60);
    }
    // World point to window pixels (top-left origin): one unit per pixel here.
    static Vec2 window(float x, float y) { return {x, 64 - y}; }

    RefPtr<Scene> scene_;
    RefPtr<ScrollView> list_;
};

TEST_F(ScrollViewTest, DragsScrollAndStopAtTheContentsEnds) {
    list_->setContentOffset({0, -40});  // the top of the content in view
    EXPECT_EQ(list_->minContainerOffset(), (Vec2{0, -40}));
    EventDispatcher& touches = petal::engine().director().getEventDispatcher();
    touches.dispatchTouchBegan(1, window(20, 12));
    touches.dispatchTouchMoved(1, window(20, 27));
    EXPECT_TRUE(list_->isDragging());
    EXPECT_EQ(list_->getContentOffset(), (Vec2{0, -25}));
    touches.dispatchTouchMoved(1, window(20, 60));  // past the bottom end
    EXPECT_EQ(list_->getContentOffset(), (Vec2{0, 0}));
    touches.dispatchTouchMoved(1, window(20, -100));  // past the top end
    EXPECT_EQ(list_->getContentOffset(), (Vec2{0, -40}));
    touches.dispatchTouchEnded(1, window(20, -100));
    EXPECT_FALSE(list_->isDragging());

    // A touch outside the view does not scroll.
    touches.dispatchTouchBegan(2, window(50, 50));
    touches.dispatchTouchMoved(2, window(50, 60));
    touches.dispatchTouchEnded(2, window(50, 60));
    EXPECT_EQ(list_->getContentOffset(), (Vec2{0, -40}));
}

TEST_F(ScrollViewTest, AnimatedOffsetMovesLinearlyOverItsDuration) {
    list_->setContentOffset({0, -40});
    list_->setContentOffsetInDuration({0, 0}, 1);
    frames(30);
    EXPECT_NEAR(list_->getContentOffset().y, -20, 0.01);
    frames(30);
    EXPECT_EQ(list_->getContentOffset(), (Vec2{0, 0}));
    frames(5);
    EXPECT_EQ(list_->getContentOffset(), (Vec2{0, 0}));
}

TEST_F(ScrollViewTest, ContentIsClippedToTheView) {
    list_->setContentOffset({0, -40});
    frames(1);
    const Rgba green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    auto pixelAt = [](int x, int y) { return windowPixel(x, y); };
    EXPECT_EQ(pixelAt(15, 15), green) << "content top in view";
    EXPECT_EQ(pixelAt(15, 5), blue) << "content below the view is clipped";
    EXPECT_EQ(pixelAt(15, 35), blue) << "above the view";
    list_->setContentOffset({0, 0});
    frames(1);
    EXPECT_EQ(pixelAt(15, 15).r, 255) << "content bottom in view";
    EXPECT_EQ(pixelAt(15, 45), blue);
}

}  // namespace
}  // namespace petal::test
