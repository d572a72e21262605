// The main screen: the 4.5 s lock, the buttons, the music started once per process and the back key.
#include "scenes/menu/MainScreen.h"

#include "engine/platform/settings_store.h"
#include "engine/runtime/engine.h"
#include "menu_fixture.h"
#include "state/SettingsKeys.h"

namespace menu_test {
namespace {

using MainScreenTest = MenuTest;

TEST_F(MainScreenTest, CreationLogsItsEventAndPointsTheMapAtItsCentre) {
    // Both start away from 0.5, so the checks at the end can pass only if creating the scene wrote
    // them.
    AncarPointX = 0.3f;
    AncarPointY = 0.9f;
    run(MainScreen::createScene());
    const auto& events = velmora::plugins::DesktopPlugins::getInstance()->analytics().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "MainScreen");
    EXPECT_EQ(events[0].params.at(velmora::plugins::kParamItemId), "Id1");
    EXPECT_EQ(events[0].params.at(velmora::plugins::kParamItemName), "MainScreen");
    EXPECT_TRUE(IscomeFromMS);
    EXPECT_EQ(AncarPointX, 0.5f);
    EXPECT_EQ(AncarPointY, 0.5f);
}

TEST_F(MainScreenTest, TapsInTheFirstFourAndAHalfSecondsDoNothing) {
    run(MainScreen::createScene());
    auto* main = layer<MainScreen>();
    ASSERT_NE(main, nullptr);
    // 4.3 s is 258 frames and each of the six taps takes one more, so the last touch ends at frame
    // 264, or 4.4 s, still inside the lock.
    advance(4.3);
    for (petal::Sprite* button : {main->playButton, main->soundButton, main->rateButton, main->moreAppsButton,
                                  main->privacyButton, main->shareButton})
        tapNode(button);
    // Waits out any delayed reaction to those taps, since a page opens some time after its tap and
    // not inside it. It also carries the clock to 5.6 s, past the lock.
    advance(1.2);
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(urls().empty());
    EXPECT_TRUE(hostCalls("callShare").empty());
    EXPECT_TRUE(isMusicOn);
    EXPECT_EQ(sceneClass(), "MainScreen");

    // The same button now works, which shows that the earlier silence came from the lock and not
    // from taps that missed their targets.
    tapNode(main->rateButton);
    advance(0.5);
    EXPECT_EQ(urls(), std::vector<std::string>{VELMORA_STORE_PAGE_URL});
}

TEST_F(MainScreenTest, ButtonsOpenTheirPagesAfterTheBounceAndShareDuringIt) {
    // Each row names its button by pointer to member, because the MainScreen it belongs to is made
    // anew inside the loop. The two times are counted from the end of the touch.
    const struct {
        const char* name;
        petal::Sprite* MainScreen::*button;
        const char* url;       // null: the host's share sheet
        double before, after;  // nothing yet at `before` s after the tap, done at `after`
    } cases[] = {
        {"rate", &MainScreen::rateButton, VELMORA_STORE_PAGE_URL, 0.3, 0.7},
        {"more apps", &MainScreen::moreAppsButton, VELMORA_DEVELOPER_PAGE_URL, 0.3, 0.7},
        {"privacy", &MainScreen::privacyButton, VELMORA_PRIVACY_PAGE_URL, 0.3, 0.7},
        {"share", &MainScreen::shareButton, nullptr, 0.15, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        director().reset();
        useScreen(640, 1136);
        petal::engine().hostBridge().reset();
        // A new recorder starts with an empty list. Without it the page opened by the rate case
        // would still be there when the more apps case compares the whole list. The member and the
        // installed opener must be the same object, as urls() reads the member.
        urls_ = std::make_shared<petal::RecordingUrlOpener>();
        petal::UrlOpener::install(urls_);
        run(MainScreen::createScene());
        advance(4.5);
        auto* main = layer<MainScreen>();
        // The audio recorder is kept from one case to the next, so the tap's sound is counted from
        // here and not from zero.
        const size_t effectsBefore = effects().size();
        tapNode(main->*c.button);
        ASSERT_EQ(effects().size(), effectsBefore + 1);
        EXPECT_EQ(effects().back(), "bubble pop.mp3");
        EXPECT_GT(main->background->getNumberOfRunningActions(), 0u) << "0.5 s input lock";
        advance(c.before);
        EXPECT_TRUE(urls().empty() && hostCalls("callShare").empty()) << "nothing before its time";
        // Runs the rest of the way to `after`. For a page that is 18 frames and then 24, so it
        // must open between 0.3 s and 0.7 s; for sharing it is 9 frames and then 6.
        advance(c.after - c.before);
        if (c.url) {
            EXPECT_EQ(urls(), std::vector<std::string>{c.url});
        } else {
            EXPECT_TRUE(urls().empty());
            EXPECT_EQ(hostCalls("callShare").size(), 1u);
            // A JNI method signature: no arguments and no return value.
            EXPECT_EQ(hostCalls("callShare")[0].signature, "()V");
        }
    }
}

TEST_F(MainScreenTest, PlayStopsInputAndOpensTheLevelMapAfterItsBounce) {
    run(MainScreen::createScene());
    advance(4.5);
    tapNode(layer<MainScreen>()->playButton);
    EXPECT_EQ(effects().back(), "particle 1.mp3");
    // Input goes off with the tap itself, so a second tap cannot start another scene change during
    // the bounce. It must be on again once the map is running, or the map would take no touches.
    EXPECT_FALSE(director().getEventDispatcher().isEnabled());
    advance(0.9);
    EXPECT_EQ(sceneClass(), "LevelScreen");
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
}

TEST_F(MainScreenTest, MusicStartsOncePerProcess) {
    run(MainScreen::createScene());
    // 29 frames pass in silence and the 30th, at 0.5 s, starts the music.
    advance(0.5 - kDt);
    EXPECT_TRUE(audio_->musicHistory().empty());
    frames(1);
    ASSERT_EQ(audio_->musicHistory().size(), 1u);
    EXPECT_EQ(audio_->currentMusic(), "MainBgSound.mp3");
    EXPECT_TRUE(audio_->isMusicLooping());
    EXPECT_TRUE(isFirstTime);

    // Back from the level map: a new main screen.
    director().replaceScene(MainScreen::createScene());
    // Four times the delay after which the first screen started its music, so a second start would
    // be in the history by now.
    advance(2.0);
    EXPECT_EQ(audio_->musicHistory().size(), 1u);
}

TEST_F(MainScreenTest, SoundButtonShowsAndFlipsTheMusicSwitch) {
    for (bool musicOnAtLaunch : {true, false}) {
        SCOPED_TRACE(musicOnAtLaunch);
        director().reset();
        useScreen(640, 1136);
        // Set before the scene is made, because the button picks its picture from the switch at
        // creation: the check below runs before any frame has passed.
        isMusicOn = isSoundOn = musicOnAtLaunch;
        run(MainScreen::createScene());
        auto* main = layer<MainScreen>();
        EXPECT_EQ(main->soundButton->getTextureFile(),
                  musicOnAtLaunch ? "SettingItem3.png" : "SettingItem4.png");

        advance(4.5);
        tapNode(main->soundButton);
        EXPECT_EQ(effects().back(), "bubble pop.mp3");
        EXPECT_EQ(isMusicOn, !musicOnAtLaunch);
        EXPECT_EQ(isSoundOn, !musicOnAtLaunch);
        EXPECT_EQ(petal::engine().settings().getBool(keys::isMusicOn), !musicOnAtLaunch);
        // Switching on restores the music to 0.1 but the effects to 1.0, while switching off takes
        // both to 0. The row with music on at launch is the one that switches off.
        EXPECT_FLOAT_EQ(audio_->musicVolume(), musicOnAtLaunch ? 0.0f : 0.1f);
        EXPECT_FLOAT_EQ(audio_->effectsVolume(), musicOnAtLaunch ? 0.0f : 1.0f);
        EXPECT_EQ(main->soundButton->getTextureFile(),
                  musicOnAtLaunch ? "SettingItem4.png" : "SettingItem3.png");

        // A second tap inside the 0.5 s lock is dropped.
        advance(0.2);
        // 12 frames of waiting and the one inside the tap make 13, well short of the 30 frames of
        // the lock. The switch would flip back if this tap were taken.
        tapNode(main->soundButton);
        EXPECT_EQ(isMusicOn, !musicOnAtLaunch);
    }
}

TEST_F(MainScreenTest, BackKeyAsksTheHostForTheExitConfirmationEvenDuringTheLock) {
    run(MainScreen::createScene());
    // One frame is enough for the scene to be running and leaves the 4.5 s lock almost whole, so
    // the key has to work on a path that the lock does not block.
    frames(1);
    backKey();
    const auto calls = hostCalls("AlertDialougeBox");
    ASSERT_EQ(calls.size(), 1u);
    // One int argument and no return value in JNI notation, matched by the single 0 checked below.
    EXPECT_EQ(calls[0].signature, "(I)V");
    ASSERT_EQ(calls[0].args.size(), 1u);
    EXPECT_EQ(std::get<int>(calls[0].args[0]), 0);
}

}  // namespace
}  // namespace menu_test
