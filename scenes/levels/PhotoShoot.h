// Level 8, the photo shoot: the girl as the dress-up left her in front of a chosen backdrop, with sparkle
// effects switched on from a side list; the camera takes a photo, saved as an image and shown in a frame with
// share, rate and close buttons. Every photo finishes the level once more.
#pragma once

#include <array>
#include <functional>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "scenes/frame/ActivityLayer.h"
#include "scenes/levels/DressedCharacter.h"
#include "state/DesignSpace.h"

namespace petal {
class Layer;
class LayerColor;
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace petal

class PhotoShoot : public ActivityLayer {
public:
    static petal::RefPtr<petal::Scene> createScene();

    // --- Tables (design units) ----------------------------------------------------------------------------
    static constexpr float kStartLock = 1.5f;  // s, while the panels come in
    static constexpr float kCameraLock = 1;    // s, from the camera's press
    static constexpr int kCategoryCount = 2;   // 1 backdrops, 2 effects
    static constexpr int kEntryCount[kCategoryCount + 1] = {0, 5, 10};
    static constexpr int kEffectCount = 10;
    static constexpr int kOnTag = 10;  // on an effect that is switched on
    static constexpr petal::Vec2 kGameLayerShift{20, -50};
    static constexpr petal::Vec2 kCameraAt{567, 1050};       // x view ratio
    static constexpr petal::Vec2 kCategoryPanelAt{57, 645};  // x view ratio once in
    static constexpr petal::Vec2 kCategoryIconAt[kCategoryCount + 1] = {{}, {40, 214}, {40, 90}};
    // Effects 1, 4, 6, 8 rise from the bottom edge; the others fall from the top.
    static constexpr bool kEffectRises[kEffectCount + 1] = {false, true,  false, false, true, false,
                                                            true,  false, true,  false, false};
    // The popup, inside photoPopup.
    static constexpr petal::Vec2 kPhotoAt = design::kCentre;
    static constexpr float kShareX = 120, kRateX = 200, kPopupButtonsY = 1000;
    static constexpr petal::Vec2 kCloseAt{580, 1050};
    // Our keep button, clear of share and rate (which overlap each other) and of close.
    static constexpr float kKeepX = 335;

    // --- Members (owned by the node tree, valid while the scene lives) ----------------------------------
    character::DressedCharacter girl;
    petal::ParticleSystem* bgSparkle = nullptr;
    petal::Sprite* cameraButton = nullptr;
    petal::Sprite* categoryPanel = nullptr;
    std::array<petal::Sprite*, kCategoryCount + 1> categoryIcons{};
    // The two lists (entries from 1): listOf(category).
    std::array<petal::ParticleSystem*, kEffectCount + 1> photoEffects{};
    petal::Sprite* cameraFlash = nullptr;
    // The popup; null until the first photo.
    petal::LayerColor* popupShade = nullptr;
    petal::Layer* photoPopup = nullptr;
    petal::Sprite* photoFrame = nullptr;
    petal::Sprite* photoImage = nullptr;
    petal::Sprite* shareButton = nullptr;
    petal::Sprite* rateButton = nullptr;
    petal::Sprite* keepButton = nullptr;  // keeps the photo in the gallery and the device's pictures
    petal::Sprite* closeButton = nullptr;

    int photoCategory = 0;  // the open list, 0 = none yet
    int choiceCount = 0;    // choices made in this visit
    bool popupBusy = false;

    // The wings of the saved pair with the stored design, else the plain shapes.
    void FairyCreate();
    // Resets both lists and brings the panel in with the list of `photoCategory`.
    void ThumbEnteryEffect() override;
    // 0.3 s after a choice: the camera after the second, the effect switched, praise.
    void ParticalRun(int category, int entry);
    // Saves the scene without its controls as "Velmora_PS.png"; 0.4 s later the popup.
    void PhotoChapture();
    // The framed photo with share, rate and close; showing it finishes the level once more.
    void PhotoFreamCreate();

    bool init() override;

protected:
    void handleTouchBegan() override;
    void handleTouchMoved() override {}
    void handleTouchEnded() override;
    ChoiceFeedback choiceFeedback(int category, int entry) const override;
    void onChoiceChosen(int category, int entry) override;
    // The camera once it shows, else the open list's first entry, else the backdrops' icon; nothing while
    // the photo's popup is up.
    std::optional<frame::HintHand::Path> hintPath() const override;

private:
    void buildPanels();
    void pressCamera();
    void pressCategory(int category);
    void pressPopup();
    // Button, its press, then `after`; popupBusy holds until `after` has run.
    void pressPopupButton(petal::Sprite* button, float down, float up, std::function<void()> after);
    void closePopup();
    petal::Vec2 touchIn(const petal::Node& node) const;
};
