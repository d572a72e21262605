#include "scenes/levels/DressedCharacter.h"

#include <cstdio>

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "graphics/Snapshots.h"
#include "scenes/frame/DesignSpace.h"
#include "scenes/frame/LevelParts.h"
#include "state/SharedState.h"

using namespace petal;

namespace character {

namespace {

std::string format(const char* pattern, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

Sprite* addFaceSprite(Node& layer, const std::string& image) {
    Sprite* sprite = frame::addDesignSprite(layer, image, kFaceAt, 2, "");
    sprite->setScale(design::scale(kFaceScaleX), design::scale(kFaceScaleY));
    return sprite;
}

// The saved hair, or hairstyle 1 in black: the tint shape under the line drawing.
void addHair(Node& layer, DressedCharacter& girl) {
    const float w = design::widthFactor(), h = design::heightFactor();
    if (RefPtr<Sprite> saved = snapshots::load(snapshots::HairPhoto)) {
        saved->setPosition(design::point(kHairPhotoAt));
        saved->setScale(kHairPhotoScaleX * w, kHairPhotoScaleY * h);
        saved->setName("hairImage");
        girl.hairImage = saved.get();
        layer.addChild(saved, 3);
        return;
    }
    girl.hairTint =
        frame::addDesignSprite(layer, "HairDecorationUseItem_1_1_1.png", kDefaultHairAt, 3, "hairTint");
    girl.hairTint->setColor({0, 0, 0});
    girl.hairTint->setOpacity(255);
    girl.hairImage =
        frame::addDesignSprite(layer, "HairDecorationUseItem_1_1.png", kDefaultHairAt, 3, "hairImage");
    for (Sprite* part : {girl.hairTint, girl.hairImage})
        part->setScale(kDefaultHairScale * h);
}

void beat(Sprite& wings) {
    const float w = design::widthFactor(), h = design::heightFactor();
    wings.runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.5f, 0.7f * w, 0.8f * h), ScaleTo::create(0.5f, 0.8f * w, 0.8f * h)})));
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
    const int choices[kFaceLayerCount] = {EyeSedowInt, EyeBrow, EyeLessInt, BlushInt, FacePaint, LipInt};
    for (int i = 0; i < kFaceLayerCount; ++i)
        girl.faceLayers[i] =
            addFaceSprite(layer, format("MakeupItem_%d_%d.png", kFaceLayerTools[i], choices[i]));
    for (int c = 1; c <= kCategoryCount; ++c) {
        girl.dressItems[c] =
            frame::addDesignSprite(layer, dressItemImage(c, outfit.items[c]), kDressItemAt[c], kDressItemZ[c],
                                   format("dressItem%d", c));
    }
    addHair(layer, girl);
    if (outfit.hairRing) {
        girl.hairRing = frame::addDesignSprite(
            layer, format("HairDecorationUseItem_4_%d.png", selectedHairRing), kHairRingAt, 3, "hairRing");
        girl.hairRing->setScale(kHairPhotoScaleX * design::widthFactor(),
                                kHairPhotoScaleY * design::heightFactor());
    }
    girl.hand = frame::addDesignSprite(layer, "DressUpHand.png", kHandAt, 2, "hand");
    girl.rightHand = frame::addDesignSprite(layer, "DressUpRHand.png", kRightHandAt, 3, "rightHand");
    girl.leftHand = frame::addDesignSprite(layer, "DressUpLHand.png", kHandAt, 3, "leftHand");
    return girl;
}

void addPlainWings(Node& layer, DressedCharacter& girl) {
    if (girl.wingShapes[0]) {
        for (Sprite* shape : girl.wingShapes)
            shape->setVisible(true);
        return;
    }
    for (int part = 1; part <= 3; ++part) {
        Sprite* shape = frame::addDesignSprite(layer, format("Fairy_Shape_1_%d.png", part), kWingsAt, 0,
                                               format("wingShape%d", part));
        shape->setScale(design::scale(kWingsScale));
        beat(*shape);
        girl.wingShapes[part - 1] = shape;
    }
}

bool addSavedWings(Node& layer, DressedCharacter& girl, int wingShape) {
    RefPtr<Sprite> saved = snapshots::load(snapshots::FairyPhoto);
    if (!saved) {
        addPlainWings(layer, girl);
        return false;
    }
    saved->setPosition(design::point(kWingsAt));
    saved->setScale(design::scale(kWingsScale));
    saved->setName("photoWings");
    RefPtr<Sprite> outline = Sprite::create(format("Fairy_Shape_%d_3.png", wingShape));
    const Vec2 at = design::point(kWingOutlineAt);
    outline->setPosition(GameLayerPositionX + at.x, GameLayerPositionY + at.y);
    outline->setScale(design::scale(1));
    saved->addChild(outline);
    beat(*saved);
    if (girl.photoWings) girl.photoWings->removeFromParent();
    girl.photoWings = saved.get();
    layer.addChild(saved, 1);
    return true;
}

}  // namespace character
