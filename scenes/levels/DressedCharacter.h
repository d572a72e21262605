// The girl in full as the dress-up shows her, and as the photo shoot shows her again: body, the face from the
// make-up choices, the saved hair (or the default pair), the hands, the six dress items and the wings (the
// saved pair or the three plain shapes), beating forever. Both levels compose her with this one piece and
// give only what differs: the worn items, whether the hair band is added, and the wing design.
#pragma once

#include <array>
#include <string>

#include "engine/base/geometry.h"

namespace petal {
class Node;
class Sprite;
}  // namespace petal

namespace character {

constexpr int kCategoryCount = 6;  // dress categories 1 to 6 (1 headwear, 2 dress, ... 6 held item)
constexpr int kFaceLayerCount = 6;

// --- Design positions in gameLayer
constexpr petal::Vec2 kDressBackAt{266.5f, 476};
constexpr petal::Vec2 kBodyAt{294, 495};
constexpr petal::Vec2 kFaceAt{269, 865};  // eye whites, eyeballs, face and the make-up layers
constexpr float kFaceScaleX = 0.1767f, kFaceScaleY = 0.177f;
constexpr petal::Vec2 kDressItemAt[kCategoryCount + 1] = {{},         {269, 919}, {266.5f, 476}, {268, 830},
                                                          {270, 766}, {282, 203}, {123, 686}};
constexpr int kDressItemZ[kCategoryCount + 1] = {0, 4, 3, 4, 3, 2, 3};
constexpr petal::Vec2 kHairPhotoAt{278, 800};
constexpr float kHairPhotoScaleX = 0.4314f, kHairPhotoScaleY = 0.432f;  // times width / height factor
constexpr petal::Vec2 kDefaultHairAt{255.5f, 780.5f};
constexpr float kDefaultHairScale = 0.216f;  // times the height factor, both axes
constexpr petal::Vec2 kHairRingAt{270, 941};
constexpr petal::Vec2 kHandAt{158, 733};
constexpr petal::Vec2 kRightHandAt{320, 608};
constexpr petal::Vec2 kWingsAt{275, 730};
constexpr float kWingsScale = 0.8f;
// The outline of the saved wings, inside the saved image (its own space, before the game-layer offset).
constexpr petal::Vec2 kWingOutlineAt{326, 597};

// The make-up layers over the face, in drawing order: "MakeupItem_<n>_%d.png" with the shared choice.
constexpr int kFaceLayerTools[kFaceLayerCount] = {10, 22, 16, 4, 28, 30};

// What differs between the levels that show her.
struct Outfit {
    std::array<int, kCategoryCount + 1> items{};  // entry shown per category (index 0 unused)
    int dressBack = 1;                            // the dress whose back part is shown
    bool hairRing = true;                         // the band of `selectedHairRing` over the hair
};

// The sprites, owned by the gameLayer they were added to. Null where the look has no such sprite.
struct DressedCharacter {
    petal::Sprite* dressBack = nullptr;
    petal::Sprite* body = nullptr;
    petal::Sprite* eyeBack = nullptr;
    petal::Sprite* eyeballs = nullptr;
    petal::Sprite* face = nullptr;
    std::array<petal::Sprite*, kFaceLayerCount> faceLayers{};
    std::array<petal::Sprite*, kCategoryCount + 1> dressItems{};  // index = category
    petal::Sprite* hairImage = nullptr;                           // the saved hair, or the default's lines
    petal::Sprite* hairTint = nullptr;                            // the default's black shape (null: saved)
    petal::Sprite* hairRing = nullptr;
    petal::Sprite* hand = nullptr;
    petal::Sprite* rightHand = nullptr;
    petal::Sprite* leftHand = nullptr;
    std::array<petal::Sprite*, 3> wingShapes{};  // the plain wings, null unless made
    petal::Sprite* photoWings = nullptr;         // the saved wings, null until shown
};

// Adds her to `gameLayer` (everything but the wings) in the order and z of the dress-up.
DressedCharacter compose(petal::Node& gameLayer, const Outfit& outfit);

// The three plain shapes "Fairy_Shape_1_%d.png", beating (made once; later calls show them again).
void addPlainWings(petal::Node& gameLayer, DressedCharacter& girl);
// The saved wings "FairyPhoto.png" with the outline of design `wingShape` over them, beating, replacing
// saved wings shown before; the plain shapes when the file is missing. True when the saved pair is shown.
bool addSavedWings(petal::Node& gameLayer, DressedCharacter& girl, int wingShape);

// "DressupMainItem_<category>_<n>.png" and the dress's back part "DressupMainItem_2_<n>_1.png".
std::string dressItemImage(int category, int n);
std::string dressBackImage(int n);

}  // namespace character
