// The looks later levels put on the character from earlier ones: the saved hair ("HairPhoto.png", else the
// default hair: hairstyle 1 in black) and the saved wings ("FairyPhoto.png", else the three plain shapes of
// design 1). Each loader adds its sprites to the level's gameLayer, placed as the level's table says.
#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace petal {
class Node;
class Sprite;
}  // namespace petal

namespace frame {

// Where a level puts the hair. Design points (× width and height factors); `photoScale` × (width factor,
// height factor); `defaultScale` × the height factor on both axes.
struct HairPlacement {
    petal::Vec2 photoAt;
    petal::Vec2 photoScale;
    petal::Vec2 defaultAt;
    float defaultScale;
    int z;
};
constexpr HairPlacement kMakeUpHair{{317, 567}, {1.2186f, 1.2182f}, {252, 515}, 0.6091f, 2};
constexpr HairPlacement kDressupHair{
    {278, 800}, {0.4314f, 0.432f}, {255.5f, 780.5f}, 0.216f, 3};  // and photo

// "HairPhoto.png" when it exists (one sprite), else "HairDecorationUseItem_1_1_1.png" tinted black at opacity
// 255 and "HairDecorationUseItem_1_1.png" over it (two sprites, in that order). Owned by `gameLayer`.
std::vector<petal::Sprite*> addSavedHair(petal::Node& gameLayer, const HairPlacement& at);

// The wings on the character: "FairyPhoto.png" (`photo`) or the three plain shapes (`shapes`), the others
// null. Owned by gameLayer.
struct Wings {
    petal::Sprite* photo = nullptr;
    petal::Sprite* shapes[3] = {nullptr, nullptr, nullptr};
};
constexpr petal::Vec2 kWingsAt{275, 730};  // design point; scale 0.8
// "Fairy_Shape_1_1.png" .. "_1_3.png" at kWingsAt, scale 0.8, z 0, beating.
Wings addPlainWings(petal::Node& gameLayer);
// "FairyPhoto.png" when it exists: at kWingsAt, scale 0.8, z 1, beating, with the top part
// "Fairy_Shape_<design>_3.png" as its child at (GameLayerPositionX + 326 × width factor, GameLayerPositionY +
// 597 × height factor), uniform scale. Else addPlainWings.
Wings addSavedWings(petal::Node& gameLayer, int design);
// The wings' beat, forever: scale to (0.7 × width factor, 0.8 × height factor) over 0.5 s and back to 0.8.
void beatWings(petal::Node& wing);

}  // namespace frame
