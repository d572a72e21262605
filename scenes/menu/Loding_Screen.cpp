// Loading screen between an activity and the level map.
#include "scenes/menu/Loding_Screen.h"

#include "bridge/AdNetwork.h"
#include "engine/action/actions.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/runtime/event_listener_touch_one_by_one.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scenes/menu/LevelScreen.h"
#include "scenes/menu/MenuParts.h"
#include "state/DesignSpace.h"
#include "state/SharedState.h"

using namespace petal;

// Plays a short animation between two scenes and moves on by itself. Building the scene starts one
// sequence on the layer, which asks for the ad at 1.5 s and replaces the scene at 4.5 s, whatever
// came of the ad. Touches are swallowed meanwhile, and the shared turn counter carries the choice
// of network from one visit to the next.
RefPtr<Scene> Loding_Screen::createScene() {
    return menu::sceneWith(createNode<Loding_Screen>());
}

bool Loding_Screen::init() {
    if (!Layer::init()) return false;
    const float u = design::uniformFactor();
    const Vec2 r = design::viewRatio();
    const float wf = design::widthFactor(), hf = design::heightFactor();
    // The margin lifts the icons clear of the bottom edge on tall screens; it is not scaled.
    const float margin = LongdeviceScaleYDiff;

    background =
        menu::addSprite(this, "Loding_Bg.png", design::viewPoint(design::kCentre), u, 0, "background");
    icon = menu::addSprite(this, "Loding_Icon.png", {320 * r.x, 868 * r.y + margin}, u, 0, "icon");
    wing = menu::addSprite(this, "Loding_Wing.png", {320 * r.x, 568 * r.y + margin}, u, 0, "wing");
    wing->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 0.9f * wf, hf), ScaleTo::create(0.5f, wf, hf)})));
    iconFront =
        menu::addSprite(this, "Loding_Icon_1.png", {320 * r.x, 568 * r.y + margin}, u, 0, "iconFront");
    // Takes half the margin: with a margin of 80 and a ratio of 1 it rises from 313 to 353, while
    // the icon goes from 868 to 948.
    progress = menu::addSprite(this, "Loading_1.png", {320 * r.x, 313 * r.y + margin / 2}, u, 0, "progress");
    menu::runEndlessFrames(progress, "Loading_1%d.png", 1, 4, 0.25f);
    darkBar = menu::addDarkBar(this, 320 * r.x);

    runAction(Sequence::create({
        DelayTime::create(1.5f),
        CallFunc::create(&Loding_Screen::requestFullScreenAd),
        DelayTime::create(3.0f),
        CallFunc::create([] { petal::engine().director().replaceScene(LevelScreen::createScene()); }),
    }));

    // The home button that led here switched input off everywhere.
    EventDispatcher& dispatcher = engine().director().getEventDispatcher();
    dispatcher.setEnabled(true);
    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    // Claims each touch and does nothing with it, so tapping cannot shorten the wait.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [](Touch*, Event*) {};
    listener->onTouchEnded = [](Touch*, Event*) {};
    dispatcher.addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void Loding_Screen::requestFullScreenAd() {
    // `turn` holds the value before the increment. At 0 the first network is asked and the counter
    // is left at 1; at 1 it passes through 2 and is set back to 0.
    const int turn = VideoPlayAlternate++;
    if (turn == 0) {
        AdNetwork::DisplayAppLovinFullAd();
    } else if (turn == 1) {
        VideoPlayAlternate = 0;
        AdNetwork::showUnityFullAd();
    }
}
