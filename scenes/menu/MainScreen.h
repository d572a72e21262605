// The title screen: the girl and the title with their idle animations, the title music (started once per
// process) and six buttons: play (to the level map), sound, rate, more apps, privacy policy and share; and
// our seventh, the gallery of the kept photos. The back key closes the gallery, else asks the host to
// confirm leaving the app.
#pragma once

#include "engine/action/action.h"
#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace petal {
class ParticleSystem;
class Sprite;
}  // namespace petal

class MainScreen : public petal::Layer {
public:
    static petal::RefPtr<petal::Scene> createScene();
    bool init() override;

    // Starts the looping title music unless this process already did.
    void LoadBgMusic();
    // The host's share sheet.
    void CallShare();

    // The touch and key entry points of the listeners; `p` in this layer's space.
    void touchBegan(petal::Vec2 p);
    void backKeyReleased();

    // Owned by this layer's node tree.
    petal::Sprite* background = nullptr;  // also the input lock: touches wait while it runs an action
    petal::Sprite* girl = nullptr;
    petal::Sprite* eyeBlink = nullptr;  // child of the girl
    petal::Sprite* wings = nullptr;     // child of the girl, behind her
    petal::Sprite* title = nullptr;
    petal::Sprite* playButton = nullptr;
    petal::Sprite* shareButton = nullptr;
    petal::Sprite* rateButton = nullptr;
    petal::Sprite* soundButton = nullptr;
    petal::Sprite* moreAppsButton = nullptr;
    petal::Sprite* privacyButton = nullptr;
    petal::Sprite* galleryButton = nullptr;  // opens the gallery of the kept photos
    petal::ParticleSystem* ambientParticle = nullptr;
    petal::ParticleSystem* playParticle = nullptr;
    petal::Sprite* darkBar = nullptr;

private:
    void startTitleLoop();
    void pressSound();
    void openGallery();
    // Input lock 0.5 s, the press sound and `press` on `button`, then `after` (if any).
    void pressMenuButton(petal::Sprite* button, petal::RefPtr<petal::FiniteTimeAction> press,
                         petal::RefPtr<petal::FiniteTimeAction> after);
};
