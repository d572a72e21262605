// The first scene after launch: the title art pulses while the host's ads and the ad and analytics
// plug-ins start, then the main screen takes over about 4.1 s in.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace petal {
class Sprite;
}  // namespace petal

class SplashScreen : public petal::Layer {
public:
    static petal::RefPtr<petal::Scene> createScene();
    bool init() override;

    // Owned by this layer's node tree.
    petal::Sprite* background = nullptr;  // "SplashScreen.png"
    petal::Sprite* title = nullptr;       // "SplashScreen_1.png", pulsing
};
