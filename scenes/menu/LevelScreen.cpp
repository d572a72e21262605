// The level map.
//
// Sections: the level table · creation (map, icons, decorations, stars, buttons, intro zoom, popup rule) ·
// idle animations · rate popup · touches · starting a level.
#include "scenes/menu/LevelScreen.h"

#include <string>

#include "bridge/AdNetwork.h"
#include "bridge/NativeBridge.h"
#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/platform/audio_engine.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/runtime/event_listener_touch_one_by_one.h"
#include "engine/runtime/touch.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/Celebration.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/menu/MenuParts.h"
#include "state/DesignSpace.h"
#include "state/SettingsKeys.h"
#include "state/SharedState.h"
#include "state/SoundNames.h"

using namespace petal;

// ---- The level table ------------------------------------------------------------------------------------
// Handed over by the application, which lists the levels: the map sits below them and names none.
namespace {

// Builds the level map, keeps its idle animations going, and turns a tap into a popup action, a
// web page, the main screen or a level scene. The icons come first, because the decorations, stars
// and particles hang from them as children. A tap in touchBegan passes two gates, the actions
// running on the background and then isPopupOpen, before the buttons and icons are tested.
// Choosing a level stores the tapped point in shared state as the zoom anchor, turns the event
// dispatcher off and leaves the scene change to the end of the zoom, so the scene that follows has
// to turn input on again.
const LevelScreen::LevelTable* levelTable = nullptr;

}  // namespace

// Keeps the pointer without copying the table, so levelScene reads its entries at the moment of
// the call. Passing null makes the icons ignore taps again.
void LevelScreen::setLevels(const LevelTable* table) {
    levelTable = table;
}

// Checks the range before indexing: level 1 reads entry 0 and level 8 entry 7, while 0 and 9 give
// null. An entry without a factory also comes back as null, so callers need a single test for all
// these cases.
LevelScreen::LevelFactory LevelScreen::levelScene(int level) {
    if (!levelTable || level < 1 || level > kLevelCount) return nullptr;
    return (*levelTable)[level - 1].make;
}

// ---- Creation -----------------------------------------------------------------------------------------

namespace {

// Over the icon's decorations.
constexpr int kBadgeZ = 5;

// Decoration parts: children of their icon at local offsets, unscaled; some behind the icon.
struct DecorationPlace {
    int level, part;
    Vec2 offset;
    bool behind;
};
// The row {6, 2, {105, 108}, true} becomes "Level_Icon_6_2.png", child "decoration6_2" of icon 6,
// drawn behind it. SpriteAnimation looks parts up by these numbers and uses the result unchecked,
// so a row it names has to stay here.
constexpr DecorationPlace kDecorations[] = {
    {1, 2, {91, 90}, true},   {1, 3, {19, 17}, false},   {1, 4, {45, 16}, false},  {1, 5, {-20, 79}, false},
    {2, 2, {116, 97}, false}, {3, 2, {117, 138}, false}, {3, 3, {47, 55}, false},  {4, 2, {-6, 74}, true},
    {4, 3, {104, 14}, false}, {6, 2, {105, 108}, true},  {6, 3, {103, 92}, true},  {6, 4, {54, 50}, true},
    {6, 5, {140, 67}, true},  {7, 2, {126, 117}, false}, {8, 2, {79, 140}, false},
};

struct StarPlace {
    int level;
    Vec2 offset;
};
// Levels 4 and 5 carry two stars each. A star's row is its index in `stars`; its node name counts
// from 1.
constexpr StarPlace kStars[LevelScreen::kStarCount] = {
    {3, {131, 184}}, {4, {0, 72}}, {4, {107, 29}}, {5, {98, 150}}, {5, {98, 102}}, {8, {107, 133}},
};

// A pattern with a single %d ignores `b`. The patterns may hold int conversions only, and a result
// over 63 characters is cut to fit the buffer.
std::string numbered(const char* pattern, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

void playEffect(const char* file) {
    engine().audio().playEffect(file);
}

}  // namespace

RefPtr<Scene> LevelScreen::createScene() {
    return menu::sceneWith(createNode<LevelScreen>());
}

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    AdNetwork::logScreenEvent("LevelScreen", "Id2", "LevelScreen");

    const float u = design::uniformFactor();
    const Vec2 r = design::viewRatio();

    background =
        menu::addSprite(this, "LevelScreenBg.png", design::viewPoint(design::kCentre), u, 0, "background");
    // The delay changes nothing on screen: while it runs, touchBegan drops taps. Its 2.5 s cover
    // the intro zoom, which waits 1 s and then scales for 1 s.
    background->runAction(DelayTime::create(2.5f));

    // The order matters: decorations and stars are added to the icons, and StarAnimation picks
    // from the finished star array.
    addIcons();
    addDecorations();
    addStars();
    StarAnimation();

    RefPtr<ParticleSystem> burst = ParticleSystem::create("PlayBtnPartical.plist");
    burst->setName("playParticle");
    burst->setPosition({110, 125});
    burst->setScale(0.3f * u);
    // Kept still until the first resetSystem below, 5 s in.
    burst->stopSystem();
    icons[8]->addChild(burst);
    playParticle = burst.get();
    // The random pause is drawn once, while the sequence is built, and repeats unchanged: a draw
    // of 5 gives a burst every 10 s for the whole visit.
    playParticle->runAction(RepeatForever::create(Sequence::create({
        DelayTime::create(5.0f),
        CallFunc::create([this] { playParticle->resetSystem(); }),
        DelayTime::create(float(randomInt(4, 6))),
    })));

    // Waits 1000 units left of its place and slides in between 1.0 and 1.5 s, before the
    // background lock ends.
    homeButton = menu::addSprite(this, "HomeBtn.png", {45 * r.x - 1000, 1085 * r.y}, u, 0, "homeButton");
    homeButton->runAction(
        Sequence::create({DelayTime::create(1.0f), MoveTo::create(0.5f, design::viewPoint(45, 1085))}));
    moreAppsButton =
        menu::addMoreAppsButton(this, {560 * r.x + 500, 1030 * r.y}, design::viewPoint(560, 1030), u);
    darkBar = menu::addDarkBar(this, 320 * r.x);

    // Starts as the intro zoom ends (1 s wait plus 1 s scaling), so the decorations stand still
    // during the zoom.
    scheduleOnce([this](float) { SpriteAnimation(); }, 2.0f, "SpriteAnimation");

    // Intro zoom: from the centre when coming from the main screen, else out of the icon played last.
    setAnchorPoint({AncarPointX, AncarPointY});
    // 1.3 is also the scale at which selectLevel ends its zoom, so leaving the map and coming back
    // meet at the same size.
    setScale(1.3f * u);
    runAction(Sequence::create({DelayTime::create(1.0f), ScaleTo::create(1.0f, u)}));

    // Needs three things at once: no earlier tap on the rate button, an arrival from somewhere
    // other than the main screen, and a count of exactly 4. The flag goes up at once, two seconds
    // before the popup moves, so the map's buttons and icons are already out of reach.
    if (!NativeBridge::GetUserDefaultBool(keys::RateDone) && !IscomeFromMS && countViewDone == 4) {
        isPopupOpen = true;
        countViewDone = 0;
        // Has to come before the timer fires, since RatePopupOpn uses popupLayer unchecked.
        buildRatePopup();
        scheduleOnce([this](float) { RatePopupOpn(); }, 2.0f, "RatePopupOpn");
    }

    EventDispatcher& dispatcher = engine().director().getEventDispatcher();
    RefPtr<EventListenerTouchOneByOne> touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* touch, Event*) {
        touchBegan(touch->getLocation());
        return true;
    };
    touches->onTouchMoved = [](Touch*, Event*) {};
    touches->onTouchEnded = [](Touch*, Event*) {};
    dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
    // The scene before may have turned input off while leaving, as the main screen's play button
    // does; without this line the map would stay deaf.
    dispatcher.setEnabled(true);
    return true;
}

void LevelScreen::addIcons() {
    const float u = design::uniformFactor();
    RefPtr<Layer> layer = Layer::create();
    layer->setName("iconLayer");
    layer->setPosition(GameLayerPositionX, GameLayerPositionY);
    layer->setScale(u);
    addChild(layer);
    iconLayer = layer.get();
    for (int level = 1; level <= kLevelCount; ++level) {
        // Places count from 0 and icons from 1: level 8 reads kIconPlaces[7], and icons[0] stays
        // null.
        const IconPlace& place = kIconPlaces[size_t(level - 1)];
        icons[level] = menu::addSprite(iconLayer, numbered("Level_Icon_%d_1.png", level),
                                       design::point(place.icon), u, 0, numbered("icon%d", level));
        titles[level] = menu::addSprite(iconLayer, numbered("Level_Title_%d.png", level),
                                        design::point(place.title), u, 0, numbered("title%d", level));
        // A level finished at least once wears a star on the upper right of its icon.
        if (frame::hasLevelBadge(level)) {
            // The badge is placed by fractions of the icon's unscaled size, in the icon's own
            // space: a 200 x 150 icon gets it at (172, 126).
            const Size size = icons[level]->getContentSize();
            menu::addSprite(icons[level], "LevelBadge.png", {size.width * 0.86f, size.height * 0.84f}, 1,
                            kBadgeZ, numbered("badge%d", level));
        }
    }
}

// The sprites are not kept in members; decoration() finds them again by the name given here, so
// the two name patterns must match.
void LevelScreen::addDecorations() {
    for (const DecorationPlace& d : kDecorations) {
        menu::addSprite(icons[d.level], numbered("Level_Icon_%d_%d.png", d.level, d.part), d.offset, 1,
                        d.behind ? -1 : 0, numbered("decoration%d_%d", d.level, d.part));
    }
}

// The range check guards the array and also keeps out the null entry 0.
Sprite* LevelScreen::decoration(int level, int part) const {
    if (level < 1 || level > kLevelCount) return nullptr;
    return static_cast<Sprite*>(icons[level]->getChildByName(numbered("decoration%d_%d", level, part)));
}

void LevelScreen::addStars() {
    for (int i = 0; i < kStarCount; ++i) {
        stars[i] = menu::addSprite(icons[kStars[i].level], "toolCompleteTexture.png", kStars[i].offset, 0.5f,
                                   0, numbered("star%d", i + 1));
        // Hidden until StarAnimation picks the star and shows it.
        stars[i]->setVisible(false);
    }
}

// ---- Idle animations ------------------------------------------------------------------------------------

void LevelScreen::StarAnimation() {
    // Draws 1 to 6 and takes one off, giving index 0 to 5. The same star can come up twice
    // running.
    Sprite* star = stars[randomInt(1, kStarCount) - 1];
    const float pf = design::panelFactor();
    // One turn lasts 6 s: 2 s growing, 2 s shrinking back, 2 s hidden. The last step calls this
    // method again, which draws a new star and angle, so a single star twinkles at a time as long
    // as init starts just one chain.
    star->runAction(Sequence::create({
        Show::create(),
        Spawn::create({RotateTo::create(2.0f, float(randomInt(100, 300))), ScaleTo::create(2.0f, pf)}),
        Spawn::create({RotateTo::create(2.0f, 0), ScaleTo::create(2.0f, pf / 2)}),
        Hide::create(),
        DelayTime::create(2.0f),
        CallFunc::create([this] { StarAnimation(); }),
    }));
}

// The repeats have no end, so a second call would stack another set of actions on the same
// sprites; init schedules it once.
void LevelScreen::SpriteAnimation() {
    const float wf = design::widthFactor(), hf = design::heightFactor();
    // Builds a fresh sequence at each call, so no two decorations share an action. One sway
    // narrows the sprite to 90% of its width and back in 1 s.
    auto sway = [wf, hf] {
        return Sequence::create({ScaleTo::create(0.5f, 0.9f * wf, hf), ScaleTo::create(0.5f, wf, hf)});
    };
    // Draws whole seconds when called, not at each repeat, so a decoration keeps its rhythm while
    // differing from its neighbours.
    auto seconds = [](int lo, int hi) { return DelayTime::create(float(randomInt(lo, hi))); };

    // Jumpers: a pause, three hops in place, another pause.
    const int jumpers[][2] = {{7, 2}, {2, 2}, {6, 4}, {6, 5}, {3, 3}, {1, 2}, {1, 4}};
    for (const auto& j : jumpers) {
        // Level 7's part starts with a fixed 2 s, the others with a drawn pause. Draws of 3 and 2
        // around the 1 s jump make a cycle of 6 s.
        RefPtr<FiniteTimeAction> first = (j[0] == 7) ? DelayTime::create(2.0f) : seconds(2, 4);
        decoration(j[0], j[1])
            ->runAction(RepeatForever::create(
                Sequence::create({first, JumpBy::create(1.0f, {0, 0}, 10, 3), seconds(2, 4)})));
    }
    decoration(6, 2)->runAction(RepeatForever::create(sway()));
    const int wobblers[][2] = {{3, 2}, {1, 5}};
    for (const auto& w : wobblers) {
        // Three sways take 3 s, so with its two pauses a cycle lasts between 6 and 10 s.
        decoration(w[0], w[1])
            ->runAction(RepeatForever::create(
                Sequence::create({seconds(2, 4), Repeat::create(sway(), 3), seconds(1, 3)})));
    }
}

// ---- Rate popup -----------------------------------------------------------------------------------------

void LevelScreen::buildRatePopup() {
    RefPtr<Layer> layer = Layer::create();
    layer->setName("popupLayer");
    // Built 1500 units above its resting place; RatePopupOpn brings it down and closePopup sends
    // it back to this same offset.
    layer->setPosition(GameLayerPositionX, GameLayerPositionY + 1500);
    layer->setScale(design::uniformFactor());
    addChild(layer, 10);
    popupLayer = layer.get();

    dimmer =
        menu::addSprite(popupLayer, "Transprant.png", design::kCentre, design::panelFactor(), 0, "dimmer");
    // Stays clear during the slide and darkens once the panel has landed.
    dimmer->setOpacity(0);
    ratePanel = menu::addSprite(popupLayer, "RatePopup.png", design::kCentre, 1, 0, "ratePanel");
    rateButton = menu::addSprite(popupLayer, "RatePopupBtn_1.png", {321, 345}, 1, 0, "rateButton");
    laterButton = menu::addSprite(popupLayer, "RatePopupBtn_2.png", {573, 778}, 1, 0, "laterButton");
}

void LevelScreen::RatePopupOpn() {
    playEffect(sounds::PopupOpen);
    // The dimming and the button's pulse start from the callback, after the 0.5 s slide. The pulse
    // then repeats every 1.6 s: 0.3 up, 0.3 down and 1 s of rest.
    popupLayer->runAction(Sequence::create({
        EaseBackOut::create(MoveTo::create(0.5f, {GameLayerPositionX, GameLayerPositionY})),
        CallFunc::create([this] {
            dimmer->runAction(FadeTo::create(0.3f, 255));
            rateButton->runAction(RepeatForever::create(Sequence::create({
                EaseBackOut::create(ScaleTo::create(0.3f, 1.1f)),
                ScaleTo::create(0.3f, 1.0f),
                DelayTime::create(1.0f),
            })));
        }),
    }));
}

// Reached only while isPopupOpen is set. A tap that misses both buttons does nothing, so the popup
// cannot be dismissed by tapping beside it.
void LevelScreen::popupTouched(Vec2 world) {
    // The buttons' boxes are in the popup layer's space, so the world point is converted into it
    // first.
    const Vec2 p = popupLayer->convertToNodeSpace(world);
    if (rateButton->getBoundingBox().containsPoint(p)) {
        background->runAction(DelayTime::create(1.0f));
        playEffect(sounds::Click);
        menu::openPage(VELMORA_STORE_PAGE_URL);
        // Stored on the tap itself, whatever the player then does on the store page; init shows no
        // popup while it is set.
        NativeBridge::SetUserDefaultBool(keys::RateDone, true);
        // Fade first, then closePopup: 0.1 s wait, 0.5 s fade and 0.5 s move, after which the flag
        // is cleared.
        dimmer->runAction(Sequence::create({
            DelayTime::create(0.1f),
            FadeTo::create(0.5f, 0),
            CallFunc::create([this] { closePopup(true); }),
        }));
    } else if (laterButton->getBoundingBox().containsPoint(p)) {
        // Here the background's sequence both locks input and clears the flag after 1 s, the
        // length of the fade plus the move out, so closePopup is told to leave the flag alone.
        // RateDone stays unset and the popup can return at a later count of 4.
        background->runAction(
            Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] { isPopupOpen = false; })}));
        playEffect(sounds::Click);
        dimmer->runAction(
            Sequence::create({FadeTo::create(0.5f, 0), CallFunc::create([this] { closePopup(false); })}));
    }
}

// The layer is moved out of view, not removed, so popupLayer and its buttons remain valid until
// the map goes.
void LevelScreen::closePopup(bool clearFlag) {
    playEffect(sounds::PopupClose);
    popupLayer->runAction(Sequence::create({
        EaseBackIn::create(MoveTo::create(0.5f, {GameLayerPositionX, GameLayerPositionY + 1500})),
        CallFunc::create([this, clearFlag] {
            if (clearFlag) isPopupOpen = false;
        }),
    }));
}

// ---- Touches --------------------------------------------------------------------------------------------

void LevelScreen::touchBegan(Vec2 world) {
    // A tap during the lock is dropped, not kept for later.
    if (menu::isLocked(background)) return;
    if (isPopupOpen) {
        popupTouched(world);
        return;
    }
    // Two spaces are needed: icon boxes are relative to iconLayer, button boxes to this layer.
    // Both conversions take the present zoom into account.
    const Vec2 inIcons = iconLayer->convertToNodeSpace(world);
    const Vec2 inLayer = convertToNodeSpace(world);
    const float u = design::uniformFactor();

    if (homeButton->getBoundingBox().containsPoint(inLayer)) {
        playEffect(sounds::Click);
        // Turned off before the bounce, so a second tap cannot start another scene change during
        // the wait. MainScreen::init turns it on again.
        engine().director().getEventDispatcher().setEnabled(false);
        unscheduleAllCallbacks();
        homeButton->runAction(Sequence::create({
            menu::pressBounce(u),
            DelayTime::create(0.5f),
            CallFunc::create([] { petal::engine().director().replaceScene(MainScreen::createScene()); }),
        }));
        return;
    }
    if (moreAppsButton->getBoundingBox().containsPoint(inLayer)) {
        playEffect(sounds::BubblePop);
        background->runAction(DelayTime::create(0.5f));
        // The page opens after the bounce, so the press is seen first.
        moreAppsButton->runAction(Sequence::create(
            {menu::pressBounce(u), CallFunc::create([] { menu::openPage(VELMORA_DEVELOPER_PAGE_URL); })}));
        return;
    }
    // The lowest level wins where boxes overlap. The name ribbons are not tested, so only the icon
    // itself starts a level.
    for (int level = 1; level <= kLevelCount; ++level) {
        // A level not in the table yet ignores the tap instead of zooming in and leaving input off.
        if (!levelScene(level)) continue;
        if (icons[level]->getBoundingBox().containsPoint(inIcons)) {
            selectLevel(level, inLayer);
            return;
        }
    }
}

// ---- Starting a level -----------------------------------------------------------------------------------

void LevelScreen::selectLevel(int level, Vec2 inLayer) {
    playEffect(sounds::Click);
    // From here until the next scene enables input, no further tap can change the selection or the
    // anchor.
    engine().director().getEventDispatcher().setEnabled(false);
    selectedLevel = level;
    // The tap as a fraction of the design frame (the background sits at its centre): the map zooms into
    // it now and out of it when the player comes back.
    AncarPointX = inLayer.x * 0.5f / background->getPositionX();
    // With the background at (320, 568), a tap at (480, 852) gives the anchor (0.75, 0.75), and a
    // tap on the centre gives (0.5, 0.5).
    AncarPointY = inLayer.y * 0.5f / background->getPositionY();
    setAnchorPoint({AncarPointX, AncarPointY});
    // The scene changes only when the 1 s zoom is done; selectedLevel carries the choice over to
    // ReplaceScreen.
    runAction(Sequence::create({ScaleTo::create(1.0f, 1.3f * design::uniformFactor()),
                                CallFunc::create([this] { ReplaceScreen(); })}));
}

// Clearing the flag tells the next map that the player comes from a level, which is one of the
// conditions for the rate popup. With selectedLevel still 0 the factory is null and the running
// scene stays.
void LevelScreen::ReplaceScreen() {
    IscomeFromMS = false;
    if (LevelFactory make = levelScene(selectedLevel)) engine().director().replaceScene(make());
}
