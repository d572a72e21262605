// The scene every activity is left through: a short loading animation, one full-screen ad request 1.5 s
// in (the host's network and the video network in turn), then the level map 3 s later.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace petal {
class Sprite;
}  // namespace petal

class Loding_Screen : public petal::Layer {
public:
    static petal::RefPtr<petal::Scene> createScene();
    bool init() override;

    // Asks the network whose turn it is (`VideoPlayAlternate`) for a full-screen ad and passes the turn on.
    static void requestFullScreenAd();

    // Owned by this layer's node tree.
    petal::Sprite* background = nullptr;  // "Loding_Bg.png"
    petal::Sprite* icon = nullptr;        // "Loding_Icon.png"
    petal::Sprite* wing = nullptr;        // "Loding_Wing.png", flapping
    petal::Sprite* iconFront = nullptr;   // "Loding_Icon_1.png"
    petal::Sprite* progress = nullptr;    // "Loading_1.png", animated
    petal::Sprite* darkBar = nullptr;
};
