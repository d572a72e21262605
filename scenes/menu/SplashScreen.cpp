// Stand-in splash scene.
#include "scenes/menu/SplashScreen.h"

petal::RefPtr<petal::Scene> SplashScreen::createScene() {
    auto scene = petal::Scene::create();
    scene->addChild(petal::createNode<SplashScreen>());
    return scene;
}
