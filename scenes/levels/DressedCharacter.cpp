/*
 * Builds the girl as a stack of sprites on one layer and hands back pointers to them. Image names
 * are put together from number patterns, filled from the outfit passed in or from the shared
 * make-up choices. Sprites that share a z are layered by the order they are added, so the sequence
 * in compose is part of the picture.
 */
#include "scenes/levels/DressedCharacter.h"

#include <cstdio>

#include "engine/scene/sprite.h"
#include "scenes/frame/LevelParts.h"
#include "state/DesignSpace.h"
#include "state/SharedState.h"

using namespace petal;

namespace character {

namespace {

std::string format(const char* pattern, int a, int b = 0) {
    char name[64];
    // Patterns with one %d ignore b; names over 63 characters would be cut.
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

Sprite* addFaceSprite(Node& layer, const std::string& image) {
    Sprite* sprite = frame::addDesignSprite(layer, image, kFaceAt, 2, "");
    sprite->setScale(design::scale(kFaceScaleX), design::scale(kFaceScaleY));
    return sprite;
}

}  // namespace

std::string dressItemImage(int category, int n) {
    return format("DressupMainItem_%d_%d.png", category, n);
}

std::string dressBackImage(int n) {
    return format("DressupMainItem_2_%d_1.png", n);
}

DressedCharacter compose(Node& layer, const Outfit& outfit) {
    DressedCharacter girl;
    girl.dressBack =
        frame::addDesignSprite(layer, dressBackImage(outfit.dressBack), kDressBackAt, 2, "dressBack");
    girl.body = frame::addDesignSprite(layer, "DressupBody.png", kBodyAt, 2, "body");
    girl.eyeBack = addFaceSprite(layer, "Makeup_EyeBackPart.png");
    girl.eyeballs = addFaceSprite(layer, format("MakeupItem_2_%d.png", MakeupEyeBall));
    girl.face = addFaceSprite(layer, "Makeup_Face.png");
    // Pairs index by index with kFaceLayerTools: EyeBrow, second here, goes with tool 22, so a
    // value of 3 loads "MakeupItem_22_3.png". Reorder both together.
    const int choices[kFaceLayerCount] = {EyeSedowInt, EyeBrow, EyeLessInt, BlushInt, FacePaint, LipInt};
    for (int i = 0; i < kFaceLayerCount; ++i)
        girl.faceLayers[i] =
            addFaceSprite(layer, format("MakeupItem_%d_%d.png", kFaceLayerTools[i], choices[i]));
    // Starts at 1, so dressItems[0] stays null.
    for (int c = 1; c <= kCategoryCount; ++c) {
        girl.dressItems[c] =
            frame::addDesignSprite(layer, dressItemImage(c, outfit.items[c]), kDressItemAt[c], kDressItemZ[c],
                                   format("dressItem%d", c));
    }
    girl.hair = frame::addSavedHair(layer, frame::kDressupHair);
    if (outfit.hairRing) {
        girl.hairRing = frame::addDesignSprite(
            layer, format("HairDecorationUseItem_4_%d.png", selectedHairRing), kHairRingAt, 3, "hairRing");
        // The band takes separate width and height factors, unlike the face sprites, which use
        // design::scale on both axes.
        girl.hairRing->setScale(kHairRingScaleX * design::widthFactor(),
                                kHairRingScaleY * design::heightFactor());
    }
    girl.hand = frame::addDesignSprite(layer, "DressUpHand.png", kHandAt, 2, "hand");
    girl.rightHand = frame::addDesignSprite(layer, "DressUpRHand.png", kRightHandAt, 3, "rightHand");
    girl.leftHand = frame::addDesignSprite(layer, "DressUpLHand.png", kHandAt, 3, "leftHand");
    return girl;
}

}  // namespace character
