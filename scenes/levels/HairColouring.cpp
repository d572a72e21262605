// The hair colouring: the black base, the clipped paint layer, the bakes, the two-pass strokes and the two
// saved images.
#include "scenes/levels/HairColouring.h"

#include "engine/action/actions.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "graphics/BrushStroke.h"
#include "graphics/Capture.h"
#include "graphics/ClippedLayer.h"
#include "graphics/Progress.h"
#include "graphics/Snapshots.h"
#include "scenes/frame/ContactSparkle.h"
#include "scenes/frame/LevelParts.h"
#include "state/DesignSpace.h"
#include "state/SharedState.h"
#include "state/SoundNames.h"

using namespace petal;

namespace {

// A sprite of a hair shape at a gameLayer design point, at the hair's scale.
RefPtr<Sprite> hairShape(const std::string& file, Vec2 at) {
    RefPtr<Sprite> shape = Sprite::create(file);
    shape->setPosition(at);
    shape->setScale(design::scale(HairColouring::kHairScale));
    return shape;
}

}  // namespace

// --- Creation ------------------------------------------------------------------------------------------

void HairColouring::addHair() {
    character = frame::addDesignSprite(*gameLayer(), "HairDecorationCharcter.png", kHairAt, 0, "character");
    character->setScale(design::scale(kHairScale));
    hairTint =
        frame::addDesignSprite(*gameLayer(), "HairDecorationUseItem_1_1_1.png", kHairAt, 0, "hairTint");
    hairTint->setScale(design::scale(kHairScale));
    hairTint->setOpacity(0);
    FirstTimeRenderCreate();
    MaskSprite("HairDecorationUseItem_1_1_1.png", kHairAt);
}

void HairColouring::addHairDrawing() {
    hairLines =
        frame::addDesignSprite(*gameLayer(), "HairDecorationUseItem_1_1.png", kHairAt, 2, "hairLines");
    hairLines->setScale(design::scale(kHairScale));
}

void HairColouring::addStamps() {
    RefPtr<Sprite> erase = graphics::makeBrushStamp(kHairScale);
    brushStamp = erase.get();
    gameLayer()->addChild(erase, 500);
    RefPtr<Sprite> colour = graphics::makeBrushStamp(kHairScale);
    colour->setName("colorStamp");
    colorStamp = colour.get();
    gameLayer()->addChild(colour, 500);
}

void HairColouring::addBrushSparkle() {
    brushSparkle = frame::addParticles(*this, "BrushPartical.plist", frame::kParkPoint, 50, false);
    brushSparkle->setTag(frame::kBrushSparkleLatch.idle);
}

// --- The paint layer and its clip ----------------------------------------------------------------------

void HairColouring::FirstTimeRenderCreate() {
    RefPtr<RenderTexture> target = graphics::makeLayerTarget(*gameLayer());
    if (!target) return;
    target->setName("paintTarget");
    gameLayer()->addChild(target, -1);  // behind the background: only its texture is ever seen
    paintTarget = target.get();

    RefPtr<Sprite> base = Sprite::create("WhitePart.png");
    base->setPosition(design::point(kWhitePartAt));
    base->setScale(design::scale(1));
    base->setColor({0, 0, 0});
    graphics::captureUnsqueezed([&] { graphics::drawInto(*paintTarget, {base.get()}); });
}

void HairColouring::MaskSprite(const std::string& file, Vec2 point) {
    hairTint->setOpacity(0);
    if (bakeIndex > 0 && bakedTarget) bakedTarget->removeFromParent();
    bakedTarget = nullptr;
    bakeIndex = 0;
    if (paintClip) paintClip->removeFromParent();
    paintClip = nullptr;
    if (!paintTarget) return;

    RefPtr<Sprite> paint = Sprite::createWithTexture(RefPtr<Texture2D>(paintTarget->getTexture()));
    paint->setPosition(paintTarget->getPosition());
    paint->setFlippedY(true);
    RefPtr<ClippingNode> clip =
        graphics::makeClippedLayer(hairShape(file, design::point(point)), false, {paint});
    clip->setName("paintClip");
    clip->setVisible(true);
    gameLayer()->addChild(clip, 0);
    paintClip = clip.get();
}

// --- The bake ------------------------------------------------------------------------------------------

void HairColouring::RenderCreate() {
    if (!isDirty) return;
    isDirty = false;
    const int k = bakeIndex;
    bakeIndex = k + 1;
    RenderTexture* previous = bakedTarget;
    // The first bake flattens the clipped paint layer; later ones the tint under the previous bake.
    Node* look = k == 0 ? static_cast<Node*>(paintClip) : static_cast<Node*>(hairTint);
    // For the saved image the nodes are drawn where they appear on screen (the design frame's offset).
    const Vec2 shift = isDone ? graphics::gameLayerOffset() : Vec2{};
    // Every bake lies at the layer centre: one lowered a little would walk the look off the hair, bake
    // after bake.
    RenderTexture* baked = nullptr;
    graphics::withNodesShifted({look, previous}, shift,
                               [&] { baked = graphics::bake(*gameLayer(), 1, {look}, previous, k == 0); });
    if (!baked) return;  // no target: the previous look stays
    bakedTarget = baked;
    bakedTarget->setName("bakedTarget");
    if (isDone) {
        snapshots::save(*bakedTarget, snapshots::HGS);
        bakedTarget->setPosition(bakedTarget->getPosition() - shift);  // still lines up on screen
    }
}

// --- Colour choice and strokes -------------------------------------------------------------------------

void HairColouring::chooseColour(int tool, int colour) {
    RenderCreate();
    const Color3B c = hairColors[colour];
    colorStamp->setColor(c);
    hairTint->setColor(c);
    hairTint->setOpacity(255);
    if (paintClip) paintClip->setVisible(false);
    // The tool's tip: the spray's mist at full size, the brush's dot at half.
    const bool spray = tool == kSpray;
    const float tip = design::scale(spray ? 1.0f : kHairScale);
    brushStamp->setTexture(spray ? "comm_brushFb.png" : "DOT.png");
    for (Sprite* stamp : {brushStamp, colorStamp})
        stamp->setScale(tip);
}

void HairColouring::paintStroke(int tool) {
    if (tool == kSpray)
        sprayStroke();
    else
        brushStroke();
}

Rect HairColouring::hairBoxInGame() const {
    const Rect box = hairMask->getBoundingBox();
    const Vec2 low = gameLayer()->convertToNodeSpace(convertToWorldSpace(box.origin));
    const Vec2 high = gameLayer()->convertToNodeSpace(convertToWorldSpace({box.maxX(), box.maxY()}));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void HairColouring::sprayStroke() {
    Sprite& can = *inHandImage(kSpray);
    placeInHand(kSpray, touch().inScene() + kSprayHand);
    hitProbe()->setPosition(touch().inGame() + kSprayProbe);
    if (hitProbe()->getBoundingBox().intersectsRect(hairBoxInGame())) {
        isDirty = true;
        if (graphics::isArmed(can)) {
            graphics::startCooldown(can, graphics::kShownCooldownOpacity, kSpraySoundPause);
            frame::playEffect("Common_spray.mp3");
        }
    }
    stampBothPasses(kSprayStamp, kSprayStamp);
}

void HairColouring::brushStroke() {
    Sprite& brush = *inHandImage(kBrush);
    placeInHand(kBrush, touch().inScene() + kBrushHand);
    hitProbe()->setPosition(touch().inGame() + kBrushProbe);
    if (hitProbe()->getBoundingBox().intersectsRect(hairBoxInGame())) {
        isDirty = true;
        frame::brushSparkleAt(*brushSparkle, touch().inScene() + kBrushProbe);
        if (graphics::isArmed(brush)) {
            graphics::startCooldown(brush, graphics::kShownCooldownOpacity, kBrushSoundPause);
            frame::playEffect(sounds::Brush);
        }
    } else {
        frame::parkBrushSparkle(*brushSparkle);
    }
    stampBothPasses(kBrushEraseStamp, kBrushColourStamp);
}

// Stamps are drawn wherever the finger goes: the baked look and the tint only hold the hair, so colour
// never shows outside it (and shows where a later, wider hairstyle reaches).
void HairColouring::stampBothPasses(Vec2 eraseOffset, Vec2 colourOffset) {
    const Vec2 from = prevStampPoint, to = touch().inGame();
    prevStampPoint = to;  // also when the move is too short to paint
    if (from.distance(to) <= graphics::kStampSkip) return;
    graphics::unsqueezeRunningScene();
    if (bakedTarget)
        graphics::stampSegment(*bakedTarget, graphics::Brush::from(*brushStamp, graphics::kEraseByBrush),
                               from, to, eraseOffset);
    if (paintTarget) {
        graphics::Brush colour = graphics::Brush::from(*brushStamp, BlendFunc::alphaPremultiplied());
        colour.color = colorStamp->getColor();
        colour.scale = colorStamp->getScale();
        graphics::stampSegment(*paintTarget, colour, from, to, colourOffset);
    }
    graphics::renderNow();
    graphics::resqueezeRunningScene();
}

// --- The finished hair ---------------------------------------------------------------------------------

void HairColouring::MaskSprite1(const std::string& file, Vec2 point) {
    RefPtr<RenderTexture> photo = graphics::makeLayerTarget(*gameLayer(), true);
    if (!photo) return;
    // "HGS.png" is laid out in scene coordinates: the shape is shifted to where the hair appears.
    RefPtr<Sprite> colour = snapshots::loadWritten(snapshots::HGS);
    colour->setAnchorPoint({0, 0});
    colour->setPosition(0, 0);
    const Vec2 shift = graphics::gameLayerOffset();
    RefPtr<ClippingNode> clip =
        graphics::makeClippedLayer(hairShape(file, design::point(point) + shift), false, {colour});
    clip->setName("photoClip");
    gameLayer()->addChild(clip);
    gameLayer()->addChild(photo, -2);

    const std::vector<Node*> stickers = photoStickers();
    graphics::captureUnsqueezed([&] {
        graphics::withNodesShifted({hairLines}, shift, [&] {
            photo->beginWithClear(0, 0, 0, 0);
            if (Renderer* renderer = engine().director().getRenderer()) {
                clip->visit(*renderer);
                hairLines->visit(*renderer);
                for (Node* sticker : stickers)
                    sticker->visit(*renderer);
            }
            photo->end();
        });
    });
    snapshots::save(*photo, snapshots::HairPhoto);
    photo->removeFromParent();  // the pending save keeps it alive until it is written
    clip->removeFromParent();
}
