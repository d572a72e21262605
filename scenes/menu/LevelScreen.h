// The level map: eight level icons on a painted map with idle decorations and twinkling stars, a home
// button back to the main screen, a more-apps button, and the rate popup after every fourth finished
// activity. An icon zooms the map into the tapped point and starts its level; coming back, the map zooms
// out of that point.
#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace petal {
class ParticleSystem;
class Sprite;
}  // namespace petal

class LevelScreen : public petal::Layer {
public:
    static constexpr int kLevelCount = 8;
    static constexpr int kStarCount = 6;
    // Design points of each level's badge and its name ribbon (the art test keeps the ribbons clear of
    // every badge).
    struct IconPlace {
        petal::Vec2 icon, title;
    };
    static constexpr IconPlace kIconPlaces[kLevelCount] = {
        {{135, 277}, {209, 221}}, {{410, 359}, {445, 260}}, {{105, 545}, {205, 561}},
        {{480, 637}, {361, 668}}, {{547, 817}, {572, 738}}, {{173, 818}, {103, 714}},
        {{395, 956}, {395, 849}}, {{193, 1030}, {98, 948}},
    };

    // Makes the scene of a level.
    using LevelFactory = petal::RefPtr<petal::Scene> (*)();
    // An entry of the table of levels: the factory of the level's scene (null while that level does not
    // exist yet) and the class of the layer it makes ("HairSpa").
    struct Level {
        LevelFactory make;
        const char* className;
    };
    // Indexed by icon number - 1.
    using LevelTable = std::array<Level, kLevelCount>;
    // Hands the map the table of levels (the application does, before the first map). Not owned: `table`
    // must outlive every map.
    static void setLevels(const LevelTable* table);
    // The factory of `level`'s scene; null outside 1 .. kLevelCount, while the level is missing or before
    // a table was handed over.
    static LevelFactory levelScene(int level);

    static petal::RefPtr<petal::Scene> createScene();
    bool init() override;

    // Replaces the running scene by the selected level (nothing when it has no scene).
    void ReplaceScreen();
    // One random star twinkles, then the next one.
    void StarAnimation();
    // The endless idle animations of the decorations.
    void SpriteAnimation();
    // Brings the rate popup in.
    void RatePopupOpn();

    // The touch entry point of the listener, in world coordinates.
    void touchBegan(petal::Vec2 world);

    // Owned by this layer's node tree. Arrays are indexed by level number (entry 0 unused).
    petal::Sprite* background = nullptr;  // also the input lock: touches wait while it runs an action
    petal::Layer* iconLayer = nullptr;
    std::array<petal::Sprite*, kLevelCount + 1> icons{};
    std::array<petal::Sprite*, kLevelCount + 1> titles{};
    std::array<petal::Sprite*, kStarCount> stars{};
    petal::ParticleSystem* playParticle = nullptr;  // on icon 8
    petal::Sprite* homeButton = nullptr;
    petal::Sprite* moreAppsButton = nullptr;
    petal::Sprite* darkBar = nullptr;
    // The rate popup; null unless this visit shows it.
    petal::Layer* popupLayer = nullptr;
    petal::Sprite* dimmer = nullptr;
    petal::Sprite* ratePanel = nullptr;
    petal::Sprite* rateButton = nullptr;
    petal::Sprite* laterButton = nullptr;
    bool isPopupOpen = false;  // only the popup buttons react while set

    int selectedLevel = 0;  // 1 .. kLevelCount once an icon was tapped

    // Decoration part `part` of `level`'s icon ("Level_Icon_<level>_<part>.png"), or null.
    petal::Sprite* decoration(int level, int part) const;

private:
    void addIcons();
    void addDecorations();
    void addStars();
    void buildRatePopup();
    void popupTouched(petal::Vec2 world);
    // Fades the popup away: close sound, then the move out; `clearFlag` clears the open flag after it.
    void closePopup(bool clearFlag);
    void selectLevel(int level, petal::Vec2 inLayer);
};
