// The splash timeline: host ads at 0.1 s, plug-ins and the banner at 3.1 s, the main screen at 4.1 s.
#include "scenes/menu/SplashScreen.h"

#include "bridge/AdNetwork.h"
#include "engine/action/actions.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/menu/MenuParts.h"
#include "state/DesignSpace.h"

using namespace petal;

RefPtr<Scene> SplashScreen::createScene() {
    return menu::sceneWith(createNode<SplashScreen>());
}

bool SplashScreen::init() {
    if (!Layer::init()) return false;
    const float u = design::uniformFactor();
    // The centre goes through the view ratio, not the width and height factors, so it follows the
    // whole visible screen.
    const Vec2 centre = design::viewPoint(design::kCentre);

    background = menu::addSprite(this, "SplashScreen.png", centre, u, 0, "background");
    title = menu::addSprite(this, "SplashScreen_1.png", centre, u, 1, "title");
    // The targets are multiples of u because ScaleTo sets the final scale, not a change to it. One
    // round lasts 1.6 s and ends at u, where the next begins, so the loop has no jump.
    title->runAction(RepeatForever::create(Sequence::create({
        ScaleTo::create(0.4f, 0.98f * u),
        ScaleTo::create(0.4f, u),
        ScaleTo::create(0.4f, 1.02f * u),
        ScaleTo::create(0.4f, u),
    })));

    // This runs on the layer, apart from the title's endless pulse, which would never let a
    // following step start. The callbacks capture nothing, so none depends on the layer that the
    // last step replaces.
    runAction(Sequence::create({
        DelayTime::create(0.1f),
        CallFunc::create([] { AdNetwork::AndroidAllAdLoad(); }),
        DelayTime::create(3.0f),
        CallFunc::create([] {
            AdNetwork::initAdPlugins();
            AdNetwork::loadAdPlugins();
        }),
        DelayTime::create(1.0f),
        CallFunc::create([] { petal::engine().director().replaceScene(MainScreen::createScene()); }),
    }));
    return true;
}
