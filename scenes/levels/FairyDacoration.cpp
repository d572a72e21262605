// The wings workshop: its sprites and tables on the activity frame, the bake that lets a brush reveal a new
// colour over the old look, the stickers, and the finish that hands the wings back to the dress-up.
//
// Sections: creation · brushes · colours and the bake · stickers · finishing.
#include "scenes/levels/FairyDacoration.h"

#include <string>

#include "bridge/NativeBridge.h"
#include "engine/action/actions.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "graphics/BrushStroke.h"
#include "graphics/Capture.h"
#include "graphics/ClippedLayer.h"
#include "graphics/CollisionDetection.h"
#include "graphics/Progress.h"
#include "graphics/Snapshots.h"
#include "scenes/frame/ChoiceLists.h"
#include "scenes/frame/LevelParts.h"
#include "state/DesignSpace.h"
#include "state/SettingsKeys.h"
#include "state/SharedState.h"
#include "state/SoundNames.h"

using namespace petal;

namespace {

// "Fairy_Shape_<design>_<part>.png".
std::string wingPartImage(int design, int part) {
    return "Fairy_Shape_" + std::to_string(design) + "_" + std::to_string(part) + ".png";
}

// False for the sticker tool, for 0 (nothing in hand) and for the codes of dragged stickers, so
// the handlers can pass whatever is active. The two brush numbers also pick the wing part they
// colour: tool 1 works on wingParts[0], tool 2 on wingParts[1].
bool isBrush(int tool) {
    return tool == FairyDacoration::kFirstBrush || tool == FairyDacoration::kSecondBrush;
}

}  // namespace

RefPtr<Scene> FairyDacoration::createScene() {
    return createActivityScene<FairyDacoration>();
}

// --- Creation ------------------------------------------------------------------------------------------

bool FairyDacoration::init() {
    // Everything the shared activity frame needs is collected here first; initActivity reads it in
    // one go, and the sprites of this scene are added to the layers afterwards.
    ActivitySetup setup;
    setup.eventNumber = 5;
    setup.mapLevel = 6;
    setup.hintTarget = kWingsAt;
    setup.analyticsName = "FairyDacoration";
    setup.backgroundImage = "Fairy_Decoration_Bg.png";
    setup.hitProbeImage = "Bubble_Color_8.png";
    setup.toolPanelImage = "HairSpaDownPenal.png";
    setup.thumbPanelImage = "NailViewSidePenal.png";
    setup.lastPage = kLastPage;
    setup.startPage = kStripStartPage;
    setup.toolPositions.assign(std::begin(kToolPositions), std::end(kToolPositions));
    setup.iconPattern = "Fairy_Decoration_%d.png";
    setup.inHandPattern = "Fairy_Decoration_UseTool_%d.png";
    setup.inHandImage.assign(std::begin(kInHandImage), std::end(kInHandImage));
    setup.inHandRotation = kInHandRotation;
    for (int tool : {kFirstBrush, kSecondBrush}) {
        ChoiceList colours;
        colours.tool = tool;
        colours.images = choiceImages("MakeupColorThumb_%d.png", tool, 1, kChoiceCount);
        colours.first = 1;
        colours.skipChosen = true;  // the same colour twice in a row does nothing
        setup.choiceLists.push_back(colours);
    }
    ChoiceList choices;
    choices.tool = kStickers;
    choices.images = choiceImages("Fairy_DecorationThumb_3_%d.png", kStickers, 1, kChoiceCount);
    choices.first = 1;
    choices.skipChosen = false;  // every tap makes another sticker
    setup.choiceLists.push_back(choices);
    setup.listLocks = {1, 1};
    setup.armedTools = {kFirstBrush, kSecondBrush};
    // Next stays out of sight until showNextWhenDone finds the work complete.
    setup.nextHidden = true;
    if (!initActivity(setup)) return false;

    // The tall backdrop reaches further up on tall screens.
    background()->setPosition(design::point(kCentre) + Vec2{0, GameLayerPositionY});
    Node& game = *gameLayer();
    stand = frame::addDesignSprite(game, "Fairy_Stand.png", kStandAt, 0, "stand");
    // The shape of design 1 is used for the drop test whichever wings were chosen. At 0.6 scale it
    // covers only the inner area, so a sticker has to reach well into the wings to stay.
    wingSilhouette = frame::addDesignSprite(game, wingPartImage(1, 1), kWingsAt, -1, "wingSilhouette");
    wingSilhouette->setScale(design::scale(kSilhouetteScale));
    for (int part = 1; part <= 3; ++part) {
        // Parts 1 and 2 start at z 0, under the first bake (z 2); part 3 starts above it at z 3.
        wingParts[part - 1] = frame::addDesignSprite(game, wingPartImage(FairySelect, part), kWingsAt,
                                                     part == 3 ? 3 : 0, frame::imageName("wingPart%d", part));
    }

    // Never meant to be seen, hence the parking place far above the screen: brush() only reads its
    // settings through Brush::from. Adding it to the layer keeps it alive once the local reference
    // ends.
    RefPtr<Sprite> stamp = graphics::makeBrushStamp(kStampScale);
    stamp->setPosition(design::point(kStampParkedAt));
    game.addChild(stamp, 500);
    brushStamp = stamp.get();

    // An invisible carrier for a delay action: while the delay runs, brush() stays silent.
    RefPtr<Sprite> timer = Sprite::create("DOT.png");
    timer->setName("soundTimer");
    timer->setVisible(false);
    timer->setColor({0, 255, 0});
    timer->setScale(design::scale(0.3f));
    timer->setPosition(frame::kParkPoint);
    addChild(timer, 100);
    soundTimer = timer.get();

    handHint = frame::addDragHint(*this);
    stickerTool.setHint(handHint);
    stickerSparkle = frame::addParticles(*this, "RingPartical.plist", frame::kParkPoint, 50, false);
    stickerSparkle->setScale(design::scale(1));
    // Stickers are children of the scene, not of gameLayer, so their design positions need the
    // frame's offset added and touches reach them as inScene() points.
    stickers.setParent(this);

    buildToolStrip();
    buildThumbPanel();
    for (int tool : {kFirstBrush, kSecondBrush}) {
        const Size icon = toolIcon(tool)->getContentSize();
        addToolInsert(tool, frame::imageName("Fairy_Decoration_%d_1.png", tool),
                      {icon.width / 2, icon.height / 2})
            ->setTag(0);
    }

    // Comes last because the touch handlers use the sprites, the hint and the sticker parent set
    // up above.
    startTouches();
    return true;
}

// --- Brushes -------------------------------------------------------------------------------------------

void FairyDacoration::onToolTaken(int tool) {
    if (!isBrush(tool)) return;
    placeInHand(tool, touch().inScene() + kBrushInHand);
    // Both ends start at the finger, so the first move does not draw a line from where the
    // previous stroke ended.
    prevStampPoint = stampPoint = touch().inGame();
}

void FairyDacoration::onToolMoved(int tool) {
    if (isBrush(tool)) brush();
}

// Erases the live bake along the stroke, so the freshly coloured part shows through.
void FairyDacoration::brush() {
    placeInHand(activeTool(), touch().inScene() + kBrushInHand);
    stampPoint = touch().inGame();
    // Limits the sound to one start per 1.05 s of brushing: moves at 0, 0.5 and 1.1 s play it at 0
    // and 1.1.
    if (soundTimer->getNumberOfRunningActions() == 0) {
        soundTimer->runAction(DelayTime::create(kBrushSoundEvery));
        frame::playEffect(sounds::Foam);
    }
    // The live target lies offset by the frame's shift; the stamps land at the brush tip.
    const Vec2 offset = graphics::gameLayerOffset() + Vec2{0, kBrushTipAbove};
    // Before the first colour is chosen there is no bake to erase. The previous point then just
    // follows the finger, so the stroke does not later start from a stale position.
    if (liveTarget) {
        graphics::stampStroke(*liveTarget, graphics::Brush::from(*brushStamp, graphics::kEraseByBrush),
                              prevStampPoint, stampPoint, offset);
    } else {
        prevStampPoint = stampPoint;
    }
    inHandImage(activeTool())->setTag(graphics::kFinishedTag);  // this brush has been used
}

// Finishing is checked here and after each new sticker, so the brushes and the stickers may be
// used in any order.
void FairyDacoration::onToolPutBack(int tool) {
    if (!isBrush(tool)) return;
    soundTimer->setPosition(frame::kParkPoint);
    showNextWhenDone();
}

// --- Colours and the bake ------------------------------------------------------------------------------

ChoiceFeedback FairyDacoration::choiceFeedback(int tool, int /*entry*/) const {
    ChoiceFeedback feedback;
    feedback.bounceStep = frame::kQuickBounceStep;
    if (isBrush(tool)) feedback.lock = 1;
    return feedback;
}

void FairyDacoration::onChoiceChosen(int tool, int entry) {
    if (tool == kStickers) {
        StikerCreate(entry);
        return;
    }
    armTool(tool);
    // The bake has to come before the recolouring: it must capture the part in its old colour,
    // which the brush then wipes away.
    RenderCreate();
    recolour(tool, entry);
}

// The part takes its new colour once the bake's image is back and covers it.
void FairyDacoration::recolour(int tool, int colour) {
    // Tool 2 with entry 4 sets wingParts[1] to kWingColors[4]; tools count from 1 and the array
    // from 0, while the colour table keeps an unused entry 0.
    Sprite* part = wingParts[tool - 1];
    const Color3B to = kWingColors[colour];
    part->runAction(Sequence::create(DelayTime::create(kRebakeDelay),
                                     CallFunc::create([part, to] { part->setColor(to); })));
}

// Flattens the current look into a new live target. The first bake is built from the original
// sprites; each later one from the reloaded image and the parts, with the previous target on top,
// so strokes already made are carried over.
void FairyDacoration::RenderCreate() {
    ++bakeIndex;
    const Vec2 offset = graphics::gameLayerOffset();
    RenderTexture* previous = liveTarget;
    RenderTexture* target = nullptr;
    // The image is laid out as the screen shows it: every node moves by the frame's offset for the capture.
    if (bakeIndex == 1) {
        graphics::withNodesShifted({background(), stand, wingParts[0], wingParts[1]}, offset, [&] {
            target = graphics::bake(*gameLayer(), 2, {background(), stand, wingParts[0], wingParts[1]},
                                    nullptr, true);
        });
    } else {
        graphics::withNodesShifted({bakedImage, wingParts[0], wingParts[1], previous}, offset, [&] {
            target = graphics::bake(*gameLayer(), 2, {bakedImage, wingParts[0], wingParts[1]}, previous);
        });
    }
    if (!target) return;
    target->setName("liveTarget");
    // Undoes the capture shift, since the target itself lies in the shifted gameLayer. With an
    // offset of 40 upwards, a node at y 500 is captured at 540, and lowering the target by 40
    // shows it at 500 again.
    target->setPosition(target->getPosition() - offset);
    liveTarget = target;
    snapshots::save(*target, snapshots::BGS);
    // The delay gives the save time to write the file before TextureSpriteGet loads it.
    scheduleOnce([this](float) { TextureSpriteGet(); }, kRebakeDelay, "TextureSpriteGet");
}

void FairyDacoration::TextureSpriteGet() {
    // The backdrop and the stand are part of the baked image from now on, so the originals would
    // only be drawn beneath it.
    background()->setVisible(false);
    stand->setVisible(false);
    if (bakedImage) bakedImage->removeFromParent();
    RefPtr<Sprite> image = snapshots::loadWritten(snapshots::BGS);
    image->setName("bakedImage");
    image->setPosition(design::point(kCentre));
    image->setScale(design::scale(1));
    constexpr int z = 1;
    gameLayer()->addChild(image, z);
    bakedImage = image.get();

    // The part being recoloured lies between the old look and the live target that still shows it.
    Sprite* shown = choiceTool() == kFirstBrush ? wingParts[0] : wingParts[1];
    Sprite* hidden = shown == wingParts[0] ? wingParts[1] : wingParts[0];
    // Nothing is lost by hiding this part: its current look is already in the baked image.
    hidden->setVisible(false);
    shown->setVisible(true);
    shown->setLocalZOrder(z + 1);
    if (liveTarget) liveTarget->setLocalZOrder(z + 2);
    // Part 3 is not among the nodes that are baked, so it remains a live sprite and has to lie
    // above the target.
    wingParts[2]->setLocalZOrder(z + 3);
}

// --- Stickers ------------------------------------------------------------------------------------------

void FairyDacoration::StikerCreate(int n) {
    // The spot comes back as 1 to 5 and becomes index 0 to 4. The same index serves all three
    // tables: index 0 puts the sticker at (185, 695) and runs the hint from (189, 646) to (445,
    // 690).
    const int spot = frame::randomSpot(kSpotCount) - 1;
    const Vec2 offset = graphics::gameLayerOffset();
    stickers.add(frame::imageName("Fairy_DecorationStker_3_%d.png", n),
                 design::point(kStickerSpots[spot]) + offset, design::scale(1), kStickerZ, stickerSparkle);
    frame::startDragHint(*handHint, design::point(kHintStarts[spot]) + offset,
                         design::point(kHintEnds[spot]) + offset);
    showNextWhenDone();
}

void FairyDacoration::onTouchBeganAfterTools() {
    // A touch must not pick up a sticker while a brush or another sticker is already in hand.
    if (isBrush(activeTool()) || frame::isDraggedItem(activeTool())) return;
    // A code of 0 means no sticker was taken; any other becomes the active tool, so the following
    // moves and the release are handled as those of a dragged item.
    if (const int code = stickerTool.take(touch().inScene())) setActiveTool(code);
}

void FairyDacoration::onItemMoved(int code) {
    stickerTool.move(code, touch().inScene());
}

void FairyDacoration::onItemReleased(int code) {
    lockInput(frame::kItemDropLock);
    // The hand is freed only when the release calls back, not as soon as the finger lifts.
    stickerTool.release(code, touch().inScene(), [this] { setActiveTool(0); });
}

bool FairyDacoration::touchesWings(Sprite& sticker) const {
    return CollisionDetection::getInstance()->collidesWithSprite(&sticker, wingSilhouette);
}

// --- Finishing -----------------------------------------------------------------------------------------

bool FairyDacoration::canFinish() const {
    // Relies on the tag brush() sets on the in-hand image at the first move, so one short stroke
    // with each brush is enough.
    return inHandImage(kFirstBrush)->getTag() == graphics::kFinishedTag &&
           inHandImage(kSecondBrush)->getTag() == graphics::kFinishedTag && stickers.count() > 0;
}

void FairyDacoration::showNextWhenDone() {
    // The visibility test keeps further stickers or strokes from bringing the button in again.
    if (canFinish() && !nextButton()->isVisible()) showNext();
}

void FairyDacoration::onNextPressed() {
    countLevelDone();
    // A last bake, so that "BGS.png" includes the strokes made since the last colour was chosen.
    // MaskSprite reads that file, so this must stay ahead of the sequence below.
    RenderCreate();
    NativeBridge::SetUserDefaultInt(keys::FairySelect, FairySelect);
    lockInput(frame::kFinishLock);
    frame::playEffect(sounds::Click);
    nextButton()->stopAllActions();
    // The photo is composed first and FairyReturn raised; the pause then leaves time for the save
    // before the scene is popped.
    pressAndHideNext({CallFunc::create([this] {
                          MaskSprite(wingPartImage(FairySelect, 1), kWingsAt);
                          FairyReturn = true;
                      }),
                      DelayTime::create(frame::kLeaveAfterSave),
                      CallFunc::create([] { petal::engine().director().popScene(); })});
}

// The baked image still holds the backdrop and the stand; the stencil cuts both away and keeps
// what lies inside the wing shape.
void FairyDacoration::MaskSprite(const std::string& stencilImage, Vec2 stencilPos) {
    RefPtr<Sprite> stencil = Sprite::create(stencilImage);
    stencil->setPosition(design::point(stencilPos));
    stencil->setScale(design::scale(1));
    RefPtr<Sprite> content = snapshots::loadWritten(snapshots::BGS);
    content->setPosition(design::point(kCentre));
    content->setScale(design::scale(1));
    RefPtr<ClippingNode> clip = graphics::makeClippedLayer(stencil, false, {content});
    // In the layer only for the duration of the capture; it is removed at the end even if no
    // target could be made.
    gameLayer()->addChild(clip);
    RefPtr<RenderTexture> target = graphics::makeLayerTarget(*gameLayer(), true);
    if (target) {
        // The stickers already lie in scene coordinates; only the clipped wings move for the capture.
        graphics::captureUnsqueezed([&] {
            graphics::withNodesShifted({clip.get()}, graphics::gameLayerOffset(),
                                       [&] { graphics::drawInto(*target, {clip.get()}); });
            // Sticker numbers start at 1, and later stickers are drawn over earlier ones.
            for (int k = 1; k <= stickers.count(); ++k)
                graphics::drawOver(*target, {stickers.item(k)});
        });
        snapshots::save(*target, snapshots::FairyPhoto);
    }
    clip->removeFromParent();
}
