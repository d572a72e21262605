/*
 * Puts the saved hair and wings on a game layer, falling back to stock images when no snapshot
 * loads. A saved look is a single photo sprite, with a top part added for wings, while a fallback
 * is several sprites laid over each other. Wings of either kind get an endless beat here; hair
 * stays still.
 */
#include "scenes/frame/SavedLooks.h"

#include <string>

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "graphics/Snapshots.h"
#include "scenes/frame/LevelParts.h"
#include "state/DesignSpace.h"
#include "state/SharedState.h"

using namespace petal;

namespace frame {

// Returns one sprite for a photo and two for the default hair, so callers must handle the whole
// vector.
std::vector<Sprite*> addSavedHair(Node& gameLayer, const HairPlacement& at) {
    const float w = design::widthFactor(), h = design::heightFactor();
    if (RefPtr<Sprite> photo = snapshots::load(snapshots::HairPhoto, gameLayer.getContentSize())) {
        photo->setName("hairImage");
        photo->setPosition(design::point(at.photoAt));
        photo->setScale(at.photoScale.x * w, at.photoScale.y * h);
        gameLayer.addChild(photo, at.z);
        return {photo.get()};
    }
    // Hairstyle 1 in black, as the hair decoration saves it when nothing was changed.
    std::vector<Sprite*> hair;
    for (const char* image : {"HairDecorationUseItem_1_1_1.png", "HairDecorationUseItem_1_1.png"}) {
        RefPtr<Sprite> part = Sprite::create(image);
        part->setName("hairImage");
        part->setPosition(design::point(at.defaultAt));
        // The height factor is used for both axes, unlike the photo's, so these images keep their
        // proportions when the two factors differ.
        part->setScale(at.defaultScale * h);
        gameLayer.addChild(part, at.z);
        hair.push_back(part.get());
    }
    // Only the first image is tinted; the second keeps its own colours.
    hair.front()->setColor({0, 0, 0});
    hair.front()->setOpacity(255);
    return hair;
}

void beatWings(Node& wing) {
    const float w = design::widthFactor(), h = design::heightFactor();
    // Only the width changes, between 0.7 and 0.8, and one beat takes 1 s. The targets are
    // absolute and replace the scale set before.
    wing.runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.5f, 0.7f * w, 0.8f * h), ScaleTo::create(0.5f, 0.8f * w, 0.8f * h)})));
}

Wings addPlainWings(Node& gameLayer) {
    Wings wings;
    for (int part = 1; part <= 3; ++part) {
        RefPtr<Sprite> shape = Sprite::create(imageName("Fairy_Shape_1_%d.png", part));
        shape->setName("wingShape");
        shape->setPosition(design::point(kWingsAt));
        shape->setScale(design::scale(0.8f));
        gameLayer.addChild(shape, 0);
        // Each part runs its own beat; equal values and a common start keep the three in step.
        beatWings(*shape);
        wings.shapes[part - 1] = shape.get();
    }
    return wings;
}

Wings addSavedWings(Node& gameLayer, int design) {
    RefPtr<Sprite> photo = snapshots::load(snapshots::FairyPhoto, gameLayer.getContentSize());
    // The fallback does not use design: it shows the images of shape 1.
    if (!photo) return addPlainWings(gameLayer);
    photo->setName("photoWings");
    photo->setPosition(design::point(kWingsAt));
    photo->setScale(design::scale(0.8f));
    gameLayer.addChild(photo, 1);
    // The saved image holds the coloured wings and stickers; the top part is drawn again over them.
    RefPtr<Sprite> top = Sprite::create(imageName("Fairy_Shape_%d_3.png", design));
    top->setPosition(GameLayerPositionX + 326 * design::widthFactor(),
                     GameLayerPositionY + 597 * design::heightFactor());
    top->setScale(design::scale(1));
    // As a child of the photo, the top part follows its beat and takes on its scale as well, so
    // one action moves both.
    photo->addChild(top);
    beatWings(*photo);
    Wings wings;
    wings.photo = photo.get();
    return wings;
}

}  // namespace frame
