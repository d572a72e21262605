// Level 4, the hair decoration: its sprites, lists, hair band, stickers and the finishing sequence on the
// activity frame; the colouring itself is HairColouring's.
//
// Sections: creation · icons and lists · paint tools in hand · stickers · finishing.
#include "scenes/levels/HairView.h"

#include "engine/action/actions.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "graphics/Capture.h"
#include "graphics/CollisionDetection.h"
#include "graphics/Progress.h"
#include "scenes/frame/ArmedTools.h"
#include "scenes/frame/ContactSparkle.h"
#include "scenes/frame/LevelParts.h"
#include "state/DesignSpace.h"
#include "state/SharedState.h"
#include "state/SoundNames.h"

using namespace petal;

namespace {

// A design point on the scene layer where the design frame is shown (its offset added).
Vec2 onScreen(Vec2 design) {
    return design::point(design) + graphics::gameLayerOffset();
}

}  // namespace

RefPtr<Scene> HairView::createScene() {
    return createActivityScene<HairView>();
}

// --- Creation ------------------------------------------------------------------------------------------

bool HairView::init() {
    ActivitySetup setup;
    setup.eventNumber = 4;
    setup.mapLevel = 4;
    setup.hintTarget = kHairMaskAt;
    setup.analyticsName = "HairDecoration";
    setup.backgroundImage = "HairView_Bg.png";
    setup.hitProbeImage = "DOT.png";
    setup.toolPanelImage = "HairSpaDownPenal.png";
    setup.thumbPanelImage = "NailViewSidePenal.png";
    setup.hitProbeScale = kProbeScale;
    setup.hitProbeZ = 100;
    setup.lastPage = kLastPage;
    setup.toolPositions.assign(std::begin(kToolPositions), std::end(kToolPositions));
    setup.iconPattern = "HairDecorationMainTool_%d.png";
    setup.inHandPattern = "HairDecorationUseTool_%d.png";
    // Indexed by tool number, with slot 0 for the Next button. Only the brush and the spray are
    // held in the hand; the other three tools work through their lists alone.
    setup.inHandImage = {0, 0, kBrush, kSpray, 0, 0};
    setup.inHandZ = 20;
    for (int tool = kHairstyle; tool <= kStickers; ++tool) {
        ChoiceList list;
        list.tool = tool;
        list.first = tool == kStickers ? 1 : 0;
        list.images = choiceImages("HairDecorationThumb_%d_%d.png", tool, list.first, kChoiceCount);
        list.entryZeroChosen = false;
        // The hairstyle and the colours already chosen are not chosen again; the band replays.
        list.skipChosen = tool != kBand && tool != kStickers;
        setup.choiceLists.push_back(list);
    }
    setup.listLocks = {1, 2};
    // The brush and the spray must be armed before use, which onChoiceChosen() does when a colour
    // is picked.
    setup.armedTools = {kBrush, kSpray};
    if (!initActivity(setup)) return false;

    // The scene always opens on hairstyle 1 without a band, and the globals say so, so that a visit
    // finished without changes saves what it showed.
    selectedHair = 1;
    selectedHairRing = 0;

    addHair();
    addHairDrawing();
    // Image 0 goes with selectedHairRing 0, so the sprite exists from the start and chooseBand()
    // only has to change its texture.
    hairRing = frame::addDesignSprite(*gameLayer(), frame::imageName("HairDecorationUseItem_4_%d.png", 0),
                                      kHairRingAt, 2, "hairRing");
    // The mask is the shape that stickers are tested against. It lies on the scene layer, as they
    // do, and is placed through onScreen() like them, so both share one coordinate space.
    RefPtr<Sprite> mask = Sprite::create(frame::imageName("DummyHairWhitePart_%d.png", 1));
    mask->setName("hairMask");
    mask->setPosition(onScreen(kHairMaskAt));
    mask->setScale(design::scale(1));
    addChild(mask, -200);
    hairMask = mask.get();
    handHint = frame::addDragHint(*this);
    stickerTool.setHint(handHint);
    stickers.setParent(this);

    buildToolStrip();
    buildThumbPanel();
    sidePanel().setOpenTool(0);
    addStamps();

    sprayParticle = frame::addParticles(*inHandImage(kSpray), "SprayPartical.plist", kSprayMistAt, 0, true);
    // The position is taken from hairRing, which must therefore be placed first.
    ringSparkle = frame::addParticles(*gameLayer(), "BarstaltePartical.plist",
                                      hairRing->getPosition() - Vec2{0, 30}, 50, false);
    addBrushSparkle();
    // On the scene layer with the stickers, so it bursts where they appear on every screen shape.
    stickerSparkle = frame::addParticles(*this, "RingPartical.plist", frame::kParkPoint, 50, false);

    startTouches();
    return true;
}

// --- Icons and lists -----------------------------------------------------------------------------------

void HairView::onToolIconTouched(int tool) {
    // Touching the icon of an armed brush or spray leaves isDirty as it is.
    if (!isToolArmed(tool)) isDirty = true;  // a list opens or closes: the next colour choice bakes
    ActivityLayer::onToolIconTouched(tool);
}

ChoiceFeedback HairView::choiceFeedback(int tool, int /*entry*/) const {
    ChoiceFeedback feedback;
    feedback.bounceStep = tool == kBrush || tool == kSpray ? 0.2f : frame::kQuickBounceStep;
    // A sticker choice makes no sound of its own and holds no lock, so the new sticker can be
    // dragged without a wait.
    if (tool == kStickers) {
        feedback.sounds.clear();
        feedback.lock = 0;
    }
    return feedback;
}

void HairView::onChoiceChosen(int tool, int entry) {
    switch (tool) {
        case kHairstyle:
            chooseHairstyle(entry);
            break;
        case kBrush:
        case kSpray:
            chooseColour(tool, entry);
            // Arming follows every colour choice, so the tool can be taken from its icon once it
            // has a colour.
            armTool(tool);
            break;
        case kBand:
            // Only the number is stored here. The band's picture, sparkle and sound follow in
            // onChoiceBounced(), after the entry's bounce.
            selectedHairRing = entry;
            break;
        case kStickers:
            StikerCreate(entry);
            break;
        default:
            break;
    }
}

void HairView::onChoiceBounced(int tool, int entry) {
    if (tool == kBand) chooseBand(entry);
}

// All the hair sprites must move to the same style together, or colour, outline and sticker shape
// would no longer match. Style 3 uses HairDecorationUseItem_1_3_1.png for the masked colour and
// the tint, DummyHairWhitePart_3.png for the mask and HairDecorationUseItem_1_3.png for the lines.
void HairView::chooseHairstyle(int style) {
    selectedHair = style;
    MaskSprite(frame::imageName("HairDecorationUseItem_1_%d_1.png", style), kHairAt);
    hairMask->setTexture(frame::imageName("DummyHairWhitePart_%d.png", style));
    hairTint->setTexture(frame::imageName("HairDecorationUseItem_1_%d_1.png", style));
    hairLines->setTexture(frame::imageName("HairDecorationUseItem_1_%d.png", style));
    // This comes last because it tests the stickers against hairMask, which must already have the
    // new style's texture.
    ChackStikerCollition();
}

void HairView::chooseBand(int band) {
    ringSparkle->resetSystem();
    hairRing->setTexture(frame::imageName("HairDecorationUseItem_4_%d.png", band));
    frame::playEffect(sounds::Brush);
}

// --- Paint tools in hand -------------------------------------------------------------------------------

void HairView::onToolTaken(int tool) {
    placeInHand(tool, touch().inScene() + kTakenPaintToolHand);
    // Starts from the present touch, in game layer space, so that the end of an earlier stroke is
    // not left in the point.
    prevStampPoint = touch().inGame();
}

void HairView::onToolMoved(int tool) {
    paintStroke(tool);
}

void HairView::onToolPutBack(int /*tool*/) {
    frame::parkBrushSparkle(*brushSparkle);
}

// --- Stickers ------------------------------------------------------------------------------------------

void HairView::StikerCreate(int kind) {
    // The spot counts from 1, hence the - 1 at each table. Spot 2 puts the sticker at {366, 810}
    // and runs the hint from {367, 764} to {343, 811}; one index for all three tables keeps the
    // hand beside its sticker.
    const int spot = frame::randomSpot(kSpotCount);
    Sprite* sticker = stickers.add(frame::imageName("HairDecorationUseItem_5_%d.png", kind),
                                   onScreen(stickerSpots[spot - 1]), design::scale(1), 15, stickerSparkle);
    // add() may return null, so the name is set only on a sticker that was made.
    if (sticker) sticker->setName("sticker");
    frame::startDragHint(*handHint, onScreen(hintStarts[spot - 1]), onScreen(hintEnds[spot - 1]));
}

void HairView::onTouchBeganAfterTools() {
    // take() gives 0 when no sticker is picked up. Otherwise the code, 103 for sticker 3, becomes
    // the active tool, and the drag continues through onItemMoved() and onItemReleased().
    if (const int code = stickerTool.take(touch().inScene())) setActiveTool(code);
}

void HairView::onItemMoved(int code) {
    stickerTool.move(code, touch().inScene());
}

void HairView::onItemReleased(int code) {
    lockInput(frame::kItemDropLock);
    // The active tool is cleared through the callback, so the sticker's code stays active until
    // release() calls it.
    stickerTool.release(code, touch().inScene(), [this] { setActiveTool(0); });
}

// Decides whether a dropped sticker stays. It tests hairMask rather than the visible hair sprites,
// and chooseHairstyle() keeps that mask on the current style.
bool HairView::touchesHair(Sprite& sticker) const {
    return CollisionDetection::getInstance()->collidesWithSprite(&sticker, hairMask);
}

void HairView::ChackStikerCollition() {
    // Input is held only if at least one sticker has to go; a style change that keeps them all
    // adds no wait.
    if (stickers.removeRefused(frame::touchesShape(*hairMask)) > 0) lockInput(frame::kItemDropLock);
}

std::vector<Node*> HairView::photoStickers() const {
    // Sticker numbers are not closed up after a removal, so empty places are skipped. With three
    // made and the second removed, the list holds 1 and 3, in that order.
    std::vector<Node*> lying;
    for (int k = 1; k <= stickers.count(); ++k)
        if (Sprite* sticker = stickers.item(k)) lying.push_back(sticker);
    return lying;
}

// --- Finishing -----------------------------------------------------------------------------------------

void HairView::onNextPressed() {
    isDone = true;
    isDirty = true;  // "HGS.png" is always written before MaskSprite1 reads it
    // The colour is written before the bounce starts, while MaskSprite1() runs in the bounce's
    // callback, so the picture is there when it is needed.
    RenderCreate();
    countLevelDone();
    lockInput(frame::kFinishLock);
    frame::playEffect(sounds::Click);
    bounceNext([this] {
        // The button disappears before the hair is saved, so Next cannot be pressed a second time
        // while the level waits to leave.
        nextButton()->setVisible(false);
        MaskSprite1(frame::imageName("HairDecorationUseItem_1_%d_1.png", selectedHair), kHairAt);
        // The change of screen waits until after MaskSprite1(), with a delay that leaves time for
        // the save.
        runAction(Sequence::create(DelayTime::create(frame::kLeaveAfterSave),
                                   CallFunc::create([] { goToLoadingScreen(); })));
    });
}
