/*
 * Draws a gear that unfolds a home and a sound button, and answers taps on them. A touch goes from
 * the listener to onTouchBegan, which finds the button, lets press bounce it and start a pause,
 * then opens or closes the panel, leaves the level or switches the sound. Two sprites carry the
 * state: the gear's opacity tells open from closed, and an action running on the invisible busy_
 * sprite means that touches are ignored. init has to create these sprites before the buttons are
 * used.
 */
#include "scenes/frame/SettingPanel.h"

#include "bridge/AudioSwitches.h"
#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/platform/audio_engine.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/runtime/event_listener_keyboard.h"
#include "engine/runtime/event_listener_touch_one_by_one.h"
#include "engine/runtime/touch.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/LevelExit.h"
#include "state/DesignSpace.h"
#include "state/SharedState.h"
#include "state/SoundNames.h"

using namespace petal;

namespace {

// The two values look alike on screen, so the gear's opacity can hold the open flag without a
// visible change.
constexpr uint8_t kClosed = 255, kOpen = 254;

// Shrinks for 0.2 s and grows back for 0.2 s. With factor 1.5 the scale goes to 1.35 and returns
// to 1.5, so `factor` must be the button's normal scale.
RefPtr<FiniteTimeAction> pressBounce(float factor) {
    return Sequence::create({ScaleTo::create(0.2f, 0.9f * factor), ScaleTo::create(0.2f, factor)});
}

}  // namespace

RefPtr<SettingPanel> SettingPanel::create() {
    return createNode<SettingPanel>();
}

// Each test takes a fresh draw, and a later draw happens only when the earlier tests have failed.
// Draws 7, 8, 12 give "owsome.mp3": 7 is odd, 8 is not divisible by 3, 12 is divisible by 4.
const char* SettingPanel::praiseVoice(const std::function<int()>& draw) {
    if (draw() % 2 == 0) return "amzing.mp3";
    if (draw() % 3 == 0) return "GOOD_JOB.mp3";
    if (draw() % 4 == 0) return "owsome.mp3";
    return draw() % 5 != 0 ? "Well_Done.mp3" : "perfect.mp3";
}

bool SettingPanel::init() {
    if (!Layer::init()) return false;
    const float panel = design::panelFactor();

    RefPtr<Sprite> busy = Sprite::create();
    busy->setVisible(false);
    busy->setPosition(design::viewPoint(568, 320));
    busy->setScale(panel);
    // Touches are refused while this delay runs, that is for the first 1.5 s of the level.
    busy->runAction(DelayTime::create(1.5f));
    busy_ = busy.get();
    addChild(busy);

    // Portrait or landscape row in design units; restPosition reads it, so it is set before the
    // buttons are placed.
    restRow_ = CurscreenSize.width < CurscreenSize.height ? 1050.f : 580.f;

    Sprite** buttons[] = {&gear_, &home_, &sound_};
    for (int i = 0; i < 3; ++i) {
        RefPtr<Sprite> button = Sprite::create("SettingItem" + std::to_string(i + 1) + ".png");
        button->setScale(0);
        button->setPosition(restPosition());
        *buttons[i] = button.get();
        addChild(button, i + 1);
    }
    // Above home (2) and sound (3), so that they slide out from under the gear and back beneath
    // it.
    gear_->setLocalZOrder(5);
    gear_->setScale(panel);
    sound_->setTexture(isMusicOn ? "SettingItem3.png" : "SettingItem4.png");

    auto touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t->getLocation()); };
    touch->onTouchMoved = [](Touch*, Event*) {};
    touch->onTouchEnded = [](Touch*, Event*) {};
    auto& dispatcher = engine().director().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(touch, this);
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode, Event*) {};
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
    // goHome switches this dispatcher off, and it belongs to the director rather than to the
    // scene; without this line a level entered afterwards would stay deaf to touches.
    dispatcher.setEnabled(true);
    return true;
}

Vec2 SettingPanel::restPosition() const {
    const Vec2 r = design::viewRatio();
    return {LongdeviceScaleXDiff + 65 * r.x, restRow_ * r.y};
}

bool SettingPanel::isOpen() const {
    return gear_->getOpacity() != kClosed;
}

void SettingPanel::OpenSettingPanel() {
    if (gear_->getOpacity() != kClosed) return;
    gear_->setOpacity(kOpen);
    const float panel = design::panelFactor();
    const Vec2 g = gear_->getPosition();
    const float w = gear_->getBoundingBox().size.width;
    // Both targets are measured from the gear: at x 65 with a box 100 wide, home lands at 180 and
    // sound at 295. The spins are whole turns (6 and 8), so the buttons end upright.
    home_->runAction(EaseBackOut::create(
        Spawn::create({ScaleTo::create(0.25f, panel), MoveTo::create(0.25f, {g.x + 1.15f * w, g.y}),
                       RotateBy::create(0.25f, 2160)})));
    sound_->runAction(EaseBackOut::create(
        Spawn::create({ScaleTo::create(0.5f, panel), MoveTo::create(0.5f, {g.x + 2.3f * w, g.y}),
                       RotateBy::create(0.5f, 2880)})));
}

void SettingPanel::CloseSettingPanel() {
    // The panel counts as closed from here on, although the sound button still travels for 0.5 s.
    gear_->setOpacity(kClosed);
    const Vec2 rest = restPosition();
    // The instant ScaleTo stands after the move, so the button is seen returning before it
    // vanishes.
    home_->runAction(Sequence::create(
        {EaseBackIn::create(Spawn::create({MoveTo::create(0.25f, rest), RotateBy::create(0.25f, -2160)})),
         ScaleTo::create(0, 0), DelayTime::create(1.0f)}));
    sound_->runAction(Sequence::create(
        {EaseBackIn::create(Spawn::create({MoveTo::create(0.5f, rest), RotateBy::create(0.5f, -2880)})),
         ScaleTo::create(0, 0), DelayTime::create(1.0f)}));
}

// The pulse lasts until home is pressed, because press stops all actions of the button.
void SettingPanel::HighLightButton() {
    const float panel = design::panelFactor();
    home_->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 0.9f * panel), ScaleTo::create(0.5f, panel)})));
}

void SettingPanel::HideSettingPanel() {
    for (Sprite* b : {gear_, home_, sound_})
        b->setVisible(false);
}

void SettingPanel::ShowSettingPanel() {
    for (Sprite* b : {gear_, home_, sound_})
        b->setVisible(true);
}

void SettingPanel::play_vocal() {
    AudioEngine* audio = &engine().audio();
    // Stopping the last voice keeps two praises from sounding over each other.
    if (lastVocal_ != 0) audio->stopEffect(lastVocal_);
    const char* voice = praiseVoice([] { return petal::randomInt(kVocalDrawMin, kVocalDrawMax); });
    lastVocal_ = audio->playEffect(voice, false, 1.0f, 0.0f, 1.0f);
}

// The result is false on every path, so the listener never claims the touch; that is why a button
// acts on touch down and the moved and ended handlers are empty.
bool SettingPanel::onTouchBegan(Vec2 world) {
    const Vec2 p = convertToNodeSpace(world);
    if (busy_->getNumberOfRunningActions() > 0 || isPlayAreaPopupOpen) return false;
    // Closed buttons sit at scale 0 on the gear, so their empty boxes never hold a touch.
    Sprite* hit = nullptr;
    for (Sprite* b : {gear_, home_, sound_}) {
        if (b->getBoundingBox().containsPoint(p)) {
            hit = b;
            break;
        }
    }
    if (!hit) return false;
    // Comes before the actions below: press stops everything running on the button and would
    // cancel the gear's turn if it came later.
    press(hit);
    if (hit == gear_) {
        if (gear_->getOpacity() == kClosed) {
            gear_->runAction(RotateBy::create(0.4f, 360));
            OpenSettingPanel();
        } else {
            gear_->runAction(RotateBy::create(0.4f, -360));
            CloseSettingPanel();
        }
    } else if (hit == home_) {
        goHome();
    } else {
        switchSound();
    }
    return false;
}

void SettingPanel::press(Sprite* button) {
    engine().audio().playEffect(sounds::BubblePop);
    button->stopAllActions();
    button->runAction(pressBounce(design::panelFactor()));
    busy_->stopAllActions();
    busy_->runAction(DelayTime::create(0.6f));
}

void SettingPanel::goHome() {
    TextureCache& cache = engine().textures();
    cache.removeAllTextures();
    cache.removeUnusedTextures();
    // No further tap may reach the level while it waits to be replaced.
    engine().director().getEventDispatcher().setEnabled(false);
    if (Node* parent = getParent()) {
        parent->unscheduleAllCallbacks();
        parent->unscheduleUpdate();
        parent->stopAllActions();
    }
    // The 0.4 s equals the length of the press bounce, which is therefore seen to its end.
    busy_->runAction(Sequence::create({DelayTime::create(0.4f), CallFunc::create([] {
                                           // From a pushed scene (the wings workshop) the dress-up under
                                           // it leaves as well.
                                           if (RefPtr<Scene> exit = frame::makeLevelExit())
                                               petal::engine().director().replaceAllScenes(exit);
                                       })}));
}

void SettingPanel::switchSound() {
    // One flag picks the branch for music and effects, and both are set together, so a single icon
    // can stand for the two.
    if (isMusicOn) {
        audio::setMusicStatus(0);
        audio::setSoundStatus(0);
        sound_->setTexture("SettingItem4.png");
    } else {
        audio::setMusicStatus(1);
        audio::setSoundStatus(1);
        // press asked for this sound before effects were switched on; here it is played again
        // after the switch.
        engine().audio().playEffect(sounds::BubblePop);
        sound_->setTexture("SettingItem3.png");
    }
}
