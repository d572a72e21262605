// The level map: the 2.5 s lock, the level table, the zoom around the tapped point, the home and more-apps
// buttons, and the rate popup rule with its two buttons.
#include "scenes/menu/LevelScreen.h"

#include "engine/platform/settings_store.h"
#include "engine/runtime/engine.h"
#include "menu_fixture.h"
#include "state/DesignSpace.h"
#include "state/SettingsKeys.h"

namespace menu_test {
namespace {

// Runs the level map with a simulated clock and checks what taps, elapsed time and remembered
// state do to it. Much of that state is global and outlives a scene: the zoom anchor,
// IscomeFromMS, FairyViewOpen and countViewDone, with the rated flag in the settings store. Tests
// therefore set these before the map is created, then advance the clock past its lock or
// animations and tap its nodes.
class LevelScreenTest : public MenuTest {
protected:
    // The pointer belongs to the running scene. A test that reads the map after another scene has
    // replaced it must hold its own reference.
    LevelScreen* open() {
        run(LevelScreen::createScene());
        return layer<LevelScreen>();
    }
    static bool rateDone() { return petal::engine().settings().getBool(keys::RateDone); }
};

TEST_F(LevelScreenTest, IconTapsWaitForTheLockThenZoomIntoTheTapAndStartTheLevel) {
    // Held so the zoom can be read after the level has replaced the map.
    const petal::RefPtr<LevelScreen> map(open());
    ASSERT_NE(map, nullptr);
    // At 2.4 s the 2.5 s lock still holds, so the tap selects nothing and makes no sound; the 0.1
    // s below completes it.
    advance(2.4);
    tapNode(map->icons[2]);
    EXPECT_EQ(map->selectedLevel, 0);
    EXPECT_TRUE(effects().empty());

    advance(0.1);
    tapNode(map->icons[2]);
    EXPECT_EQ(map->selectedLevel, 2);
    EXPECT_EQ(effects().back(), "click_btn.mp3");
    // Input goes off with the accepted tap, so a second tap cannot choose another level during the
    // zoom.
    EXPECT_FALSE(director().getEventDispatcher().isEnabled());
    // The level 2 icon at (410, 359) of the 640 x 1136 frame.
    EXPECT_NEAR(AncarPointX, 0.641f, 0.005f);
    // The anchor is the tapped point as a fraction of the frame: 410 / 640 is 0.641 and 359 / 1136
    // is 0.316.
    EXPECT_NEAR(AncarPointY, 0.316f, 0.005f);
    EXPECT_EQ(map->getAnchorPoint(), (petal::Vec2{AncarPointX, AncarPointY}));
    advance(1.0);
    EXPECT_FLOAT_EQ(map->getScale(), 1.3f);
    EXPECT_FALSE(IscomeFromMS);
    EXPECT_EQ(sceneClass(), "SpaVIew");
}

TEST_F(LevelScreenTest, EachIconStartsItsLevelOrNothingWhileTheLevelIsMissing) {
    // Indexed by level number, so entry 0 is a blank. Levels 6 and 7 start the same scene and
    // differ only in the value they give FairyViewOpen.
    const struct {
        const char* scene;
        int fairyViewOpen;  // -1: not touched
    } levels[LevelScreen::kLevelCount + 1] = {
        {},
        {"HairSpa", -1},
        {"SpaVIew", -1},
        {"NailView", -1},
        {"HairView", -1},
        {"MakeUp_View", -1},
        {"Dressup", 1},
        {"Dressup", 0},
        {"PhotoShoot", -1},
    };
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        // The round before may have left a level running and input switched off, so the director,
        // the screen and the renderer are set up again.
        director().reset();
        useScreen(640, 1136);
        attachRenderer();
        IscomeFromMS = true;
        // Starts at the opposite of what is expected, so the level has to set it: level 6 begins
        // with false and must end with true, level 7 the other way round.
        FairyViewOpen = level != 6;
        LevelScreen* map = open();
        advance(2.5);
        tapNode(map->icons[level]);
        advance(1.0);
        frames(1);
        if (LevelScreen::levelScene(level)) {
            EXPECT_FALSE(IscomeFromMS);
            EXPECT_EQ(sceneClass(), levels[level].scene);
            if (levels[level].fairyViewOpen >= 0) {
                EXPECT_EQ(FairyViewOpen, levels[level].fairyViewOpen == 1);
            }
        } else {
            // Nothing happens: the map neither zooms nor locks its input.
            EXPECT_TRUE(IscomeFromMS);
            EXPECT_EQ(sceneClass(), "LevelScreen");
            // An unzoomed map stands at the factor that fits the design frame to the screen.
            EXPECT_FLOAT_EQ(map->getScale(), design::uniformFactor());
            EXPECT_TRUE(director().getEventDispatcher().isEnabled());
        }
    }
    // Numbers without a level give null, which is also how the map tells that an icon has nothing
    // to start.
    EXPECT_EQ(LevelScreen::levelScene(0), nullptr);
    EXPECT_EQ(LevelScreen::levelScene(9), nullptr);
}

TEST_F(LevelScreenTest, ComingBackZoomsOutOfTheLastPlayedIcon) {
    // Stands for the anchor left by an earlier tap; the new map has to take it over instead of its
    // own default.
    AncarPointX = 0.3f;
    AncarPointY = 0.9f;
    LevelScreen* map = open();
    EXPECT_EQ(map->getAnchorPoint(), (petal::Vec2{0.3f, 0.9f}));
    EXPECT_FLOAT_EQ(map->getScale(), 1.3f);
    advance(1.0);
    // The map stays at 1.3 through the first second and is back at 1.0 by the end of the next.
    EXPECT_FLOAT_EQ(map->getScale(), 1.3f);
    advance(1.0);
    EXPECT_FLOAT_EQ(map->getScale(), 1.0f);
}

TEST_F(LevelScreenTest, HomeLeadsToTheMainScreenAndMoreAppsOpensTheDeveloperPage) {
    LevelScreen* map = open();
    advance(3.5);  // the more-apps button has come in
    tapNode(map->moreAppsButton);
    EXPECT_EQ(effects().back(), "bubble pop.mp3");
    // The sound comes with the tap, while the page is checked half a second later.
    advance(0.5);
    EXPECT_EQ(urls(), std::vector<std::string>{VELMORA_DEVELOPER_PAGE_URL});

    tapNode(map->homeButton);
    EXPECT_EQ(effects().back(), "click_btn.mp3");
    EXPECT_FALSE(director().getEventDispatcher().isEnabled());
    advance(0.9);
    EXPECT_EQ(sceneClass(), "MainScreen");
}

TEST_F(LevelScreenTest, RatePopupOnlyAfterExactlyFourActivitiesNotFromTheMainScreenAndNotOnceRated) {
    // The first row shows the popup and each other row breaks one condition: coming from the main
    // screen, a count of 3, a count of 5, already rated. The 5 shows that the rule is exactly four
    // and not at least four.
    const struct {
        int count;
        bool fromMainScreen, rated, shown;
    } cases[] = {
        {4, false, false, true},  {4, true, false, false}, {3, false, false, false},
        {5, false, false, false}, {4, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " " << c.fromMainScreen << " " << c.rated);
        director().reset();
        useScreen(640, 1136);
        // The count and the flag are set before open(), because the map decides about the popup as
        // it is created.
        countViewDone = c.count;
        IscomeFromMS = c.fromMainScreen;
        petal::engine().settings().setBool(keys::RateDone, c.rated);
        LevelScreen* map = open();
        EXPECT_EQ(map->isPopupOpen, c.shown);
        EXPECT_EQ(map->popupLayer != nullptr, c.shown);
        // Showing the popup uses the count up and sets it to 0; a map without the popup leaves the
        // count as it was.
        EXPECT_EQ(countViewDone, c.shown ? 0 : c.count);
    }
}

TEST_F(LevelScreenTest, RateButtonRatesForGoodAndOnlyPopupButtonsReactWhileOpen) {
    countViewDone = 4;
    LevelScreen* map = open();
    ASSERT_TRUE(map->isPopupOpen);
    // Stops one frame short of 2 s, so the opening sound is pinned to the frame that follows.
    advance(2.0 - kDt);
    EXPECT_EQ(effects(), std::vector<std::string>{});
    frames(1);
    EXPECT_EQ(effects().back(), "pop up Window open.mp3");
    advance(0.5 + 0.3);
    // After a further 0.8 s the popup has arrived at the game layer's position and the dimmer is
    // fully opaque.
    EXPECT_EQ(map->popupLayer->getPosition(), (petal::Vec2{GameLayerPositionX, GameLayerPositionY}));
    EXPECT_EQ(map->dimmer->getOpacity(), 255);

    tapNode(map->icons[1]);  // under the popup: ignored
    EXPECT_EQ(map->selectedLevel, 0);

    tapNode(map->rateButton);
    EXPECT_EQ(effects().back(), "click_btn.mp3");
    EXPECT_EQ(urls(), std::vector<std::string>{VELMORA_STORE_PAGE_URL});
    // The flag is stored with the tap itself, before the closing animation has run.
    EXPECT_TRUE(rateDone());
    advance(0.6);
    EXPECT_EQ(effects().back(), "pop up Window close.mp3");
    // The closing sound starts while the popup still counts as open. The flag drops only later,
    // when the popup is found 1500 above its place.
    EXPECT_TRUE(map->isPopupOpen);
    advance(0.5);
    EXPECT_FALSE(map->isPopupOpen);
    EXPECT_EQ(map->popupLayer->getPosition(), (petal::Vec2{GameLayerPositionX, GameLayerPositionY + 1500}));

    // Four more activities later it stays away.
    countViewDone = 4;
    IscomeFromMS = false;
    director().replaceScene(LevelScreen::createScene());
    frames(1);
    EXPECT_FALSE(layer<LevelScreen>()->isPopupOpen);
}

TEST_F(LevelScreenTest, LaterButtonLetsThePopupComeBackAfterFourMore) {
    countViewDone = 4;
    LevelScreen* map = open();
    // The 2 s delay and the 0.8 s entrance seen in the rate test, so the button is in place to be
    // tapped.
    advance(2.8);
    tapNode(map->laterButton);
    EXPECT_EQ(effects().back(), "click_btn.mp3");
    EXPECT_TRUE(urls().empty());
    advance(1.0);
    EXPECT_FALSE(map->isPopupOpen);
    EXPECT_FALSE(rateDone());
    EXPECT_EQ(countViewDone, 0);

    // The count runs 1, 2, 3 without the popup and shows it at 4, which sets it to 0 again. Later
    // differs from rating in that the stored flag stays false.
    for (int expected : {0, 0, 0, 1}) {
        ++countViewDone;  // one more activity finished with Next
        director().replaceScene(LevelScreen::createScene());
        frames(1);
        EXPECT_EQ(layer<LevelScreen>()->isPopupOpen, expected == 1);
    }
    EXPECT_EQ(countViewDone, 0);
}

}  // namespace
}  // namespace menu_test
