// The first scene after launch (a stand-in until the menu scenes arrive: a plain coloured screen).
#pragma once

#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"

class SplashScreen : public petal::LayerColor {
public:
    static petal::RefPtr<petal::Scene> createScene();
    SplashScreen() : petal::LayerColor(petal::Color4B(250, 214, 230, 255)) {}
};
