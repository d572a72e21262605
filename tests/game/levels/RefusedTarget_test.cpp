// Every level under a driver that refuses a render target of the layer's size (a window so tall that the
// layer is beyond the largest texture): each tool of each page is used over the girl, the first entries of
// its list chosen, the photo taken, and Next pressed; the level runs on without its targets instead of
// crashing.
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/runtime/engine.h"
#include "engine/scene/scroll_view.h"
#include "game/levels/LevelFixture.h"
#include "graphics/Capture.h"
#include "scenes/levels/Dressup.h"
#include "scenes/levels/FairyDacoration.h"
#include "scenes/levels/HairSpa.h"
#include "scenes/levels/HairView.h"
#include "scenes/levels/MakeUp_View.h"
#include "scenes/levels/NailView.h"
#include "scenes/levels/PhotoShoot.h"
#include "scenes/levels/SpaVIew.h"

namespace {

using petal::Vec2;

template <typename Level>
class RefusedTargetTest : public LevelFixture<Level> {
protected:
    bool onScreen(Vec2 world) const {
        const petal::Size visible = petal::engine().director().getVisibleSize();
        return world.x > 0 && world.x < visible.width && world.y > 0 && world.y < visible.height;
    }
    // Taps the first entries of the list the tool opened, if any, each scrolled into view as a finger would.
    void chooseFromList(int tool) {
        const ChoiceListView* list = this->level->listOf(tool);
        if (!list || this->level->choiceTool() != tool) return;
        for (int entry = 1; entry <= 2; ++entry) {
            const petal::Sprite* sprite = list->entry(entry);
            if (!sprite) continue;
            const petal::Size view = list->scroll->getViewSize();
            list->scroll->setContentOffset({0, view.height / 2 - sprite->getPositionY()});
            const Vec2 at = this->centreOf(*sprite);
            if (!onScreen(at)) continue;
            this->tap(at);
            this->step(1.0f);
        }
    }
    // The tool taken from its icon and moved about over the middle of the game layer.
    void useOverTheGirl(int tool) {
        const Vec2 centre = this->centreOf(*this->level->gameLayer());
        this->takeTo(tool, centre);
        for (const Vec2 d : {Vec2{40, 30}, Vec2{-40, -60}, Vec2{10, 80}})
            this->move(centre + d);
        this->up(centre);
        this->step(0.5f);
    }
};

using Levels =
    ::testing::Types<HairSpa, SpaVIew, NailView, HairView, MakeUp_View, Dressup, FairyDacoration, PhotoShoot>;
TYPED_TEST_SUITE(RefusedTargetTest, Levels);

TYPED_TEST(RefusedTargetTest, EveryToolListAndNextRunOnWithoutTheTargets) {
    this->openWindow(16, 8192);
    this->open();
    auto* level = this->level;
    ASSERT_TRUE(level);
    ASSERT_FALSE(graphics::makeLayerTarget(*level->gameLayer())) << "the driver makes the target after all";
    int used = 0;
    for (int page = 0; page <= level->setup().lastPage; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        if (page > 0 && level->setup().stripDraggable) this->goToPage(page);
        for (const int tool : level->tools()) {
            if (!level->toolIcon(tool) || !this->onScreen(this->icon(tool))) continue;
            SCOPED_TRACE("tool " + std::to_string(tool));
            this->tap(this->icon(tool));
            this->step(1.75f);
            this->chooseFromList(tool);
            if (!this->onScreen(this->icon(tool))) continue;  // a choice may turn the strip
            this->useOverTheGirl(tool);
            ++used;
        }
    }
    EXPECT_EQ(used, int(level->tools().size())) << "every tool was reached and used";
    if constexpr (std::is_same_v<TypeParam, PhotoShoot>) {  // no strip: its work is the photo
        level->PhotoChapture();
        this->step(1.0f);
    }
    if (level->nextButton() && level->nextButton()->isVisible()) {
        this->tap(this->centreOf(*level->nextButton()));
        this->step(1.5f);
    }
}

}  // namespace
