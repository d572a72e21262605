// The title screen.
//
// Sections: creation (sprites and their timelines, in build order) · touches (hit tests in order) · music,
// share and the back key.
#include "scenes/menu/MainScreen.h"

#include "bridge/AdNetwork.h"
#include "bridge/AudioSwitches.h"
#include "bridge/NativeBridge.h"
#include "engine/action/actions.h"
#include "engine/platform/audio_engine.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/runtime/event_listener_keyboard.h"
#include "engine/runtime/event_listener_touch_one_by_one.h"
#include "engine/runtime/touch.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scenes/menu/GalleryPopup.h"
#include "scenes/menu/LevelScreen.h"
#include "scenes/menu/MenuParts.h"
#include "state/DesignSpace.h"
#include "state/SharedState.h"
#include "state/SoundNames.h"

using namespace petal;

namespace {

// Builds the title screen as a set of timed entrances, then answers taps and the back key. The
// background's running action serves as the input lock: init holds it through the entrances and
// each small button renews it for half a second. Play instead turns the whole event dispatcher
// off, since it leaves the scene, and the level map turns it on again. On the way in, init also
// writes the shared values the map reads: where the player comes from and the point to zoom out
// of.
void playEffect(const char* file) {
    engine().audio().playEffect(file);
}

// Scale 0 at (160, 415), flying out after `delay`: to `target` over 0.5 s, growing to u and turning to 720
// degrees over 1 s.
// Our gallery button, on the grass right of the girl's feet, and its popup over everything.
constexpr Vec2 kGalleryAt{575, 170};
// Above the play burst at 20 and the play button at 2.
constexpr int kGalleryZ = 50;

// Starts at the play button's own place, so the button seems to fly out of it. A delay of 2.5 puts
// it on its target at 3.0 s and at full size at 3.5 s.
Sprite* addFlyingButton(Node* parent, const char* file, const char* name, Vec2 target, float delay) {
    Sprite* button = menu::addSprite(parent, file, design::viewPoint(160, 415), 0, 0, name);
    const float u = design::uniformFactor();
    button->runAction(Sequence::create({
        DelayTime::create(delay),
        Spawn::create({MoveTo::create(0.5f, design::viewPoint(target)), ScaleTo::create(1.0f, u),
                       RotateTo::create(1.0f, 720)}),
    }));
    return button;
}

}  // namespace

RefPtr<Scene> MainScreen::createScene() {
    return menu::sceneWith(createNode<MainScreen>());
}

bool MainScreen::init() {
    if (!Layer::init()) return false;
    AdNetwork::logScreenEvent("MainScreen", "Id1", "MainScreen");
    // Keeps the rate popup away from the next map; LevelScreen::ReplaceScreen clears it when a
    // level starts.
    IscomeFromMS = true;

    const float u = design::uniformFactor();
    const Vec2 r = design::viewRatio();
    const float wf = design::widthFactor(), hf = design::heightFactor();

    background = menu::addSprite(this, "MainScreenBackground.png", design::viewPoint(design::kCentre), u, 0,
                                 "background");
    // Taps are ignored for 4.5 s, until the last flying button, the gallery's with its delay of
    // 4.0, has reached its place.
    background->runAction(DelayTime::create(4.5f));

    // The next level map zooms out of its centre.
    AncarPointX = 0.5f;
    AncarPointY = 0.5f;

    RefPtr<ParticleSystem> ambient = ParticleSystem::create("PhotoShootPartical_100.plist");
    ambient->setName("ambientParticle");
    ambient->setPosition(design::viewPoint(320, 1136));
    ambient->setScale(u);
    addChild(ambient);
    ambientParticle = ambient.get();

    // The girl comes in from the right.
    girl = menu::addSprite(this, "MainScreenChacrter.png", {441 * r.x + 600, 472 * r.y}, u, 0, "girl");
    girl->runAction(EaseElasticIn::create(MoveTo::create(2.0f, design::viewPoint(441, 472)), 0.3f));

    // A child of the girl, placed in her own space, so it follows her entrance without a timeline
    // for that.
    eyeBlink = menu::addSprite(girl, "MainScreenChacrterEyeblink.png", {351, 702}, 1, 0, "eyeBlink");
    eyeBlink->setVisible(false);
    // A 3 s cycle: hidden for 2 s, then shown and blinked twice within 1 s. The closing Hide sets
    // the state for the next pause.
    eyeBlink->runAction(RepeatForever::create(Sequence::create({
        DelayTime::create(2.0f),
        Show::create(),
        Blink::create(1.0f, 2),
        Hide::create(),
    })));

    wings = menu::addSprite(girl, "MainScreenWing.png", {354, 493}, 1, -1, "wings");
    wings->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 0.9f * wf, hf), ScaleTo::create(0.5f, wf, hf)})));

    // The title drops in from above, then bounces now and then.
    title = menu::addSprite(this, "MainScreenTitle.png", {240 * r.x, 955 * r.y + 600}, u, 0, "title");
    // The loop starts only after the drop has ended, because both set the title's position and
    // would disturb each other.
    title->runAction(Sequence::create({
        DelayTime::create(1.0f),
        MoveTo::create(1.0f, design::viewPoint(240, 955)),
        CallFunc::create([this] { startTitleLoop(); }),
    }));

    // Drawn at 2, over the flying buttons, which start from the same point at 0.
    playButton = menu::addSprite(this, "PlayBtn.png", design::viewPoint(160, 415), 0, 2, "playButton");
    playButton->setOpacity(0);
    RefPtr<FiniteTimeAction> wiggle =
        Sequence::create({RotateTo::create(0.2f, 2), RotateTo::create(0.2f, -2)});
    // The five wiggles take 2 s, longer than the growing and fading, so the entrance ends at 3.5
    // s. The pulse below first moves at 4.0 s, and the two never set the scale at the same time.
    playButton->runAction(Sequence::create({
        DelayTime::create(1.5f),
        Spawn::create({ScaleTo::create(1.0f, u), Repeat::create(wiggle, 5), FadeTo::create(1.0f, 255)}),
    }));
    RefPtr<FiniteTimeAction> pulse =
        Sequence::create({ScaleTo::create(0.3f, 0.8f * u), ScaleTo::create(0.3f, u)});
    // Five pulses of 0.6 s after a 4 s rest make a cycle of 7 s.
    playButton->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(4.0f), Repeat::create(pulse, 5)})));

    shareButton = addFlyingButton(this, "ShareBtn.png", "shareButton", {60, 488}, 2.5f);
    rateButton = addFlyingButton(this, "RateUsBtn.png", "rateButton", {145, 295}, 3.5f);
    // The picture follows the switch as it stands on arrival; pressSound must keep the same
    // pairing, 3 for on and 4 for off.
    soundButton = addFlyingButton(this, isMusicOn ? "SettingItem3.png" : "SettingItem4.png", "soundButton",
                                  {55, 365}, 3.0f);
    galleryButton = addFlyingButton(this, "GalleryBtn.png", "galleryButton", kGalleryAt, 4.0f);

    moreAppsButton =
        menu::addMoreAppsButton(this, {560 * r.x + 500, 1030 * r.y}, design::viewPoint(560, 1030), u);

    privacyButton = menu::addSprite(this, "PrivacyPolicyBtn.png", {90 * r.x, 65 * r.y - 500}, 0.7f * u, 0,
                                    "privacyButton");
    privacyButton->runAction(
        Sequence::create({DelayTime::create(1.0f), MoveTo::create(0.5f, design::viewPoint(90, 65))}));

    scheduleOnce([this](float) { LoadBgMusic(); }, 0.5f, "LoadBgMusic");

    darkBar = menu::addDarkBar(this, 320 * r.x);

    RefPtr<ParticleSystem> burst = ParticleSystem::create("PlayBtnPartical.plist");
    burst->setName("playParticle");
    // Copied once. The play button's actions scale, turn and fade it but do not move it, so the
    // burst stays centred on it.
    burst->setPosition(playButton->getPosition());
    burst->setScale(u);
    burst->stopSystem();
    addChild(burst, 20);
    playParticle = burst.get();

    EventDispatcher& dispatcher = engine().director().getEventDispatcher();
    RefPtr<EventListenerTouchOneByOne> touches = EventListenerTouchOneByOne::create();
    // Hands over a point in this layer's space, ready for the box tests, whereas
    // LevelScreen::touchBegan takes a world point.
    touches->onTouchBegan = [this](Touch* touch, Event*) {
        touchBegan(convertTouchToNodeSpace(*touch));
        return true;
    };
    touches->onTouchMoved = [](Touch*, Event*) {};
    touches->onTouchEnded = [](Touch*, Event*) {};
    dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
    RefPtr<EventListenerKeyboard> keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event*) {
        if (key == KeyCode::Back) backKeyReleased();
    };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
    // The map's home button turned input off before coming here.
    dispatcher.setEnabled(true);
    return true;
}

// The jump has no net offset and the scale returns to u, so the title does not drift however often
// the 3.2 s cycle repeats.
void MainScreen::startTitleLoop() {
    const float u = design::uniformFactor();
    title->runAction(RepeatForever::create(Sequence::create({
        DelayTime::create(2.0f),
        Spawn::create({JumpBy::create(1.0f, {0, 0}, 10, 3), ScaleTo::create(1.0f, 0.9f * u)}),
        ScaleTo::create(0.2f, u),
    })));
}

// ---- Touches ------------------------------------------------------------------------------------------

void MainScreen::touchBegan(Vec2 p) {
    // The branches below are tried in order and the first box hit wins, so play has precedence
    // where boxes overlap.
    if (menu::isLocked(background)) return;
    const float u = design::uniformFactor();

    if (playButton->getBoundingBox().containsPoint(p)) {
        playEffect("particle 1.mp3");
        // Blocks a second tap during the bounce and the half second after it, which would replace
        // the scene twice.
        engine().director().getEventDispatcher().setEnabled(false);
        unscheduleAllCallbacks();
        playParticle->resetSystem();
        // The idle pulse would fight the press bounce.
        playButton->stopAllActions();
        playButton->runAction(Sequence::create({
            menu::pressBounce(u),
            DelayTime::create(0.5f),
            CallFunc::create([] { petal::engine().director().replaceScene(LevelScreen::createScene()); }),
        }));
    } else if (soundButton->getBoundingBox().containsPoint(p)) {
        pressSound();
    } else if (rateButton->getBoundingBox().containsPoint(p)) {
        pressMenuButton(rateButton, menu::pressBounce(u),
                        CallFunc::create([] { menu::openPage(VELMORA_STORE_PAGE_URL); }));
    } else if (moreAppsButton->getBoundingBox().containsPoint(p)) {
        pressMenuButton(moreAppsButton, menu::pressBounce(u),
                        CallFunc::create([] { menu::openPage(VELMORA_DEVELOPER_PAGE_URL); }));
    } else if (privacyButton->getBoundingBox().containsPoint(p)) {
        // This button rests at 0.7 of u, so it gets a press of its own that ends at that size
        // again.
        pressMenuButton(privacyButton,
                        Sequence::create({ScaleTo::create(0.2f, 0.6f * u), ScaleTo::create(0.2f, 0.7f * u)}),
                        CallFunc::create([] { menu::openPage(VELMORA_PRIVACY_PAGE_URL); }));
    } else if (galleryButton->getBoundingBox().containsPoint(p)) {
        // The popup is added after the bounce, as the action's last step.
        pressMenuButton(galleryButton, menu::pressBounce(u), CallFunc::create([this] { openGallery(); }));
    } else if (shareButton->getBoundingBox().containsPoint(p)) {
        // The host is called 0.2 s after the tap, while the bounce still runs.
        pressMenuButton(shareButton,
                        Spawn::create({menu::pressBounce(u),
                                       Sequence::create({DelayTime::create(0.2f),
                                                         CallFunc::create([this] { CallShare(); })})}),
                        nullptr);
    }
}

// One switch governs music and effects together. The flag, the two audio settings and the picture
// change in the same call and have to stay in step. The click is asked for before the switch, so
// it also goes out on the tap that turns sound off.
void MainScreen::pressSound() {
    playEffect(sounds::BubblePop);
    soundButton->runAction(menu::pressBounce(design::uniformFactor()));
    background->runAction(DelayTime::create(0.5f));
    if (isMusicOn) {
        isMusicOn = false;
        audio::setMusicStatus(0);
        audio::setSoundStatus(0);
        soundButton->setTexture("SettingItem4.png");
    } else {
        isMusicOn = true;
        audio::setMusicStatus(1);
        audio::setSoundStatus(1);
        soundButton->setTexture("SettingItem3.png");
    }
}

// Plays the click, locks input for 0.5 s and runs `press` on the button. `after` follows when the
// press has ended; null means there is nothing to follow, as for share, whose call is already
// inside its press.
void MainScreen::pressMenuButton(Sprite* button, RefPtr<FiniteTimeAction> press,
                                 RefPtr<FiniteTimeAction> after) {
    playEffect(sounds::BubblePop);
    background->runAction(DelayTime::create(0.5f));
    if (after) press = Sequence::create({press, after});
    button->runAction(press);
}

// ---- Music, share and the back key -------------------------------------------------------------------

void MainScreen::LoadBgMusic() {
    // Read the flag the other way round: false means the music has not been started yet. The first
    // call sets it, and later calls return here while it is set, so the track is not started over.
    if (isFirstTime) return;
    isFirstTime = true;
    engine().audio().playBackgroundMusic("MainBgSound.mp3", true);
}

void MainScreen::CallShare() {
    NativeBridge::callShare();
}

void MainScreen::openGallery() {
    // Looks for the popup by name, so a second one is not added while the first is still a child,
    // even if it is already closing.
    if (getChildByName("gallery")) return;
    addChild(GalleryPopup::create(), kGalleryZ);
}

// An open gallery takes the key for itself; the game exits only when none is open. The cast relies
// on the name "gallery" being used for no other kind of child.
void MainScreen::backKeyReleased() {
    if (auto* gallery = static_cast<GalleryPopup*>(getChildByName("gallery")); gallery && gallery->isOpen()) {
        gallery->closeGallery();
        return;
    }
    NativeBridge::ExitGame();
}
