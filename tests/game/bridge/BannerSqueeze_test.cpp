// The banner squeeze keeps the top edge: the squeezed scene ends just above the banner's rows, and every
// scene made while the banner shows starts so.
#include <string>

#include "bridge/NativeBridge.h"
#include "engine/runtime/engine.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "game/graphics/RenderFixture.h"
#include "scenes/levels/FairyDacoration.h"
#include "scenes/levels/MakeUp_View.h"
#include "scenes/menu/LevelScreen.h"
#include "scenes/menu/Loding_Screen.h"
#include "scenes/menu/MainScreen.h"

namespace {

class BannerSqueezeTest : public RenderFixture {};

TEST_F(BannerSqueezeTest, TheSqueezedSceneFillsTheWindowDownToTheBanner) {
    constexpr int kW = 1080, kH = 2340, kBanner = 150;
    openWindow(kW, kH);
    run(petal::LayerColor::create({255, 255, 255, 255}));
    // The scale is 1 - 150/2340 = 0.9359, so the scene should cover rows 0 to 2189. The checks
    // below stay two rows clear of that edge, at 2188 and 2192, so that rounding there does not
    // matter.
    NativeBridge::GameAdsScaleSet(1.0f - float(kBanner) / kH, 1);
    step(1.0);
    const std::vector<uint8_t> pixels = renderer().windowPixels();  // rows top-down
    // Reads the red byte of the middle pixel in a row, four bytes to a pixel. The layer is white,
    // so 255 means the scene covers that row.
    auto whiteRow = [&](int row) { return pixels[(size_t(row) * kW + kW / 2) * 4] == 255; };
    EXPECT_TRUE(whiteRow(0)) << "a band at the top";
    EXPECT_TRUE(whiteRow(kH - kBanner - 2));
    EXPECT_FALSE(whiteRow(kH - kBanner + 2)) << "the scene reaches under the banner";
    EXPECT_FALSE(whiteRow(kH - 1));
}

TEST_F(BannerSqueezeTest, EverySceneMadeWhileTheBannerShowsStartsSqueezedAboveIt) {
    using Factory = petal::RefPtr<petal::Scene> (*)();
    struct Case {
        std::string name;
        Factory make;
    };
    std::vector<Case> cases = {{"MainScreen", &MainScreen::createScene},
                               {"LevelScreen", &LevelScreen::createScene},
                               {"Loding_Screen", &Loding_Screen::createScene},
                               {"FairyDacoration", &FairyDacoration::createScene}};
    // Levels count from 1, and each one is looked up through the level screen.
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level)
        cases.push_back({"level " + std::to_string(level), LevelScreen::levelScene(level)});

    for (const float stored : {0.9f, 1.0f}) {
        // Set before the scene is made, because its starting scale is taken from the store.
        petal::engine().settings().setFloat(keys::AdScale, stored);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " with AdScale " + std::to_string(stored));
            // A level without a factory would give a null pointer, which must not be called.
            ASSERT_TRUE(c.make);
            const petal::RefPtr<petal::Scene> scene = c.make();
            EXPECT_FLOAT_EQ(scene->getScaleY(), stored);
            EXPECT_FLOAT_EQ(scene->getScaleX(), 1);
            // At scale 1 the anchor does not move the picture, so it is checked only for a
            // squeezed scene. With the anchor at y = 1 scaling leaves the top edge in place and
            // lifts the bottom.
            if (stored < 1) {
                EXPECT_EQ(scene->getAnchorPoint(), petal::Vec2(0.5f, 1.0f)) << "the top edge kept";
            }
        }
    }
}

// On the smallest phone a level that never captures (the make-up) still offers its Next above the banner.
TEST_F(BannerSqueezeTest, TheMakeUpsNextStandsAboveTheBannerOnTheSmallestPhone) {
    constexpr float kH = 1136, kBanner = 150;
    openWindow(640, int(kH));
    // Here the scale is 1 - 150/1136 = 0.868, stored before the scene is created.
    petal::engine().settings().setFloat(keys::AdScale, 1 - kBanner / kH);
    const petal::RefPtr<petal::Scene> scene = MakeUp_View::createScene();
    petal::engine().director().runWithScene(scene);
    step(0.5f);
    // The cast relies on the level being the scene's first child.
    const auto& level = static_cast<const MakeUp_View&>(*scene->getChildren().at(0));
    const petal::Rect box = level.nextButton()->getBoundingBox();
    // The bounding box is in the coordinates of the button's parent, so the parent converts it.
    // The result includes the scene's squeeze, which the box alone does not show.
    const float bottom = level.nextButton()->getParent()->convertToWorldSpace({box.midX(), box.minY()}).y;
    EXPECT_GT(bottom, kBanner) << "world y of the arrow's foot; the banner covers y 0 to " << kBanner;
}

}  // namespace
