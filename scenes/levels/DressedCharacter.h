// The girl in full as the dress-up shows her, and as the photo shoot shows her again: body, the face from the
// make-up choices, the saved hair (or the default pair), the hands and the six dress items; the wings (the
// saved pair or the three plain shapes) come from the frame's loaders. Both levels compose her with this one
// piece and give only what differs: the worn items and whether the hair band is added.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "scenes/frame/SavedLooks.h"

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
constexpr petal::Vec2 kHairRingAt{270, 941};
constexpr petal::Vec2 kHandAt{158, 733};
constexpr petal::Vec2 kRightHandAt{320, 608};
constexpr float kHairRingScaleX = 0.4314f, kHairRingScaleY = 0.432f;  // times width / height factor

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
    std::vector<petal::Sprite*> hair;  // the saved hair, or the default's black shape and its lines
    petal::Sprite* hairRing = nullptr;
    petal::Sprite* hand = nullptr;
    petal::Sprite* rightHand = nullptr;
    petal::Sprite* leftHand = nullptr;
    frame::Wings wings;  // the wings shown last
};

// Adds her to `gameLayer` in the order and z of the dress-up; the wings are the level's own call
// (scenes/frame/SavedLooks.h), kept in `wings`.
DressedCharacter compose(petal::Node& gameLayer, const Outfit& outfit);

// "DressupMainItem_<category>_<n>.png" and the dress's back part "DressupMainItem_2_<n>_1.png".
std::string dressItemImage(int category, int n);
std::string dressBackImage(int n);

}  // namespace character
