// Level 3, nail art: its sprites, tools and the work of each tool on the activity frame.
//
// Sections: creation · brushes · nail mask and covers · choices · rings · stickers.
#include "scenes/levels/NailView.h"

#include <string>

#include "engine/action/actions.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "graphics/BrushStroke.h"
#include "graphics/Capture.h"
#include "graphics/ClippedLayer.h"
#include "graphics/Progress.h"
#include "scenes/frame/ContactSparkle.h"
#include "scenes/frame/LevelParts.h"
#include "scenes/frame/SidePanel.h"
#include "state/DesignSpace.h"
#include "state/SoundNames.h"

using namespace petal;

// Decorates a hand built from stacked layers: polish is stamped into a render target, while
// glitter and pattern lie under a baked cover that their brush rubs away. A choice first reaches
// onChoiceChosen, which changes images or arms a brush, then onChoiceBounced, which shows designs,
// bracelet and sparkles. Moves of a brush go through onToolMoved to stampStroke, and one stamp
// sprite, sized when a brush is chosen, serves all three brushes. Rings and stickers are dragged
// instead: onTouchBeganAfterTools stores a drag code as the active tool, and the move and release
// handlers decode it.
RefPtr<Scene> NailView::createScene() {
    return createActivityScene<NailView>();
}

std::string NailView::itemImage(int tool, int n) {
    char name[64];
    std::snprintf(name, sizeof name, "UseNail_Item_%d_%d.png", tool, n);
    return name;
}

// --- Creation ------------------------------------------------------------------------------------------

bool NailView::init() {
    ActivitySetup setup;
    setup.eventNumber = 3;
    setup.mapLevel = 3;
    setup.hintTarget = kHandAt;
    setup.analyticsName = "NailView";
    setup.backgroundImage = "NailView_Bg.png";
    setup.hitProbeImage = "DOT.png";
    setup.toolPanelImage = "HairSpaDownPenal.png";
    setup.thumbPanelImage = "NailViewSidePenal.png";
    setup.hitProbeZ = 100;
    setup.lastPage = kLastPage;
    setup.toolPositions.assign(std::begin(kToolPositions), std::end(kToolPositions));
    setup.iconPattern = "NailView_MainTool_%d.png";
    setup.inHandPattern = "NailView_UseTool_%d.png";
    setup.inHandImage.assign(std::begin(kInHandImage), std::end(kInHandImage));
    setup.inHandZ = kInHandZ;
    for (int tool = 1; tool <= kToolCount; ++tool) {
        ChoiceList list;
        list.tool = tool;
        list.first = kFirstChoice[tool];
        list.images = choiceImages("NailView_Thumb_%d_%d.png", tool, kFirstChoice[tool], kLastChoice[tool]);
        // Stickers and rings can be taken again and again.
        list.skipChosen = tool != kStickers && tool != kRings;
        setup.choiceLists.push_back(list);
    }
    setup.listLocks = {1, 2.5f};
    setup.armedTools.assign(std::begin(kArmedTools), std::end(kArmedTools));
    // The setup must be complete by now, and what follows needs the game layer. Touches start last
    // because the handlers dereference the sprites built in between.
    if (!initActivity(setup)) return false;

    stickers_.setParent(gameLayer());
    buildHand();
    buildAccessories();
    buildToolStrip();
    addToolInserts();
    buildThumbPanel();
    startTouches();
    return true;
}

// The z values decide what the brushes can reveal. At 0, in the order added, lie hand, nail,
// polish, design A and glitter; the glitter cover goes above them at 1, and design B, shine and
// mask at 2. Upper hand and pattern share 10, with the pattern cover at 11. Changing one of these
// numbers can lift a layer above its own cover, and then the brush has nothing to uncover.
void NailView::buildHand() {
    Node& game = *gameLayer();
    hand = frame::addDesignSprite(game, "NailView_Hand.png", kHandAt, 0, "hand");
    nailBase = frame::addDesignSprite(game, itemImage(kShape, 0), kHandAt, 0, "nailBase");

    // Without the target (refused by the driver) the polish paints nothing and the rest goes on.
    if (RefPtr<RenderTexture> colour = graphics::makeLayerTarget(game, true)) {
        colour->setName("colorTarget");
        game.addChild(colour, 0);
        colorTarget = colour.get();
    }

    RefPtr<Sprite> stamp = graphics::makeBrushStamp(0.2f);
    game.addChild(stamp, 500);
    brushStamp = stamp.get();

    nailOverlay3 = frame::addDesignSprite(game, itemImage(kDesignA, 0), kHandAt, 0, "nailOverlay3");
    glitterLayer = frame::addDesignSprite(game, itemImage(kGlitter, 0), kHandAt, 0, "glitterLayer");
    nailOverlay5 = frame::addDesignSprite(game, itemImage(kDesignB, 0), kHandAt, 2, "nailOverlay5");
    frame::addDesignSprite(game, "UseNail_Item_1_00.png", kHandAt, 2, "nailShine");
    MaskSprite("UseNail_Item_1_10.png", kHandAt, "NailView_Bg.png", kBackgroundAt);
    frame::addDesignSprite(game, "UseNail_Item_1_20.png", kHandAt, 0, "nailCuticles");
    upperHand = frame::addDesignSprite(game, "NailView_Hand_1.png", kHandAt, 10, "upperHand");
    patternLayer = frame::addDesignSprite(game, itemImage(kPattern, 0), kPatternAt, 10, "patternLayer");
}

void NailView::buildAccessories() {
    Node& game = *gameLayer();
    for (int f = 0; f < 5; ++f) {
        ringSlots[f] = frame::addDesignSprite(game, itemImage(kRings, 0), kRingHomes[f], 15,
                                              frame::imageName("ringSlot%d", f + 1));
        ringSlots[f]->setRotation(kRingRotations[f]);
        // The tag is the number of the ring the finger wears, 0 for a bare one. RingSetChack,
        // pickUpRing and dropRing decide by it, so tag and texture must change together.
        ringSlots[f]->setTag(0);
        Sprite* marker = frame::addDesignSprite(game, "White_Indigator.png", kRingHomes[f], 15,
                                                frame::imageName("ringMarker%d", f + 1));
        marker->setScale(design::scale(kRingMarkerScale));
        marker->setVisible(false);
        // 720 is a whole number of turns, so going back to 0 at once keeps it turning smoothly.
        marker->runAction(
            RepeatForever::create(Sequence::create(RotateTo::create(5, 720), RotateTo::create(0, 0))));
        ringMarkers[f] = marker;
    }
    for (int f = 0; f < 5; ++f) {
        // The dots stay hidden. Their boxes are what the probe must meet for polish or glitter to
        // count as touching a nail.
        nailDots[f] =
            frame::addDesignSprite(game, "DOT.png", kNailDots[f], 15, frame::imageName("nailDot%d", f + 1));
        nailDots[f]->setScale(design::scale(kNailDotScale));
        nailDots[f]->setVisible(false);
    }
    braceletLayer = frame::addDesignSprite(game, itemImage(kBracelet, 0), kBraceletAt, 15, "braceletLayer");
    frame::addDesignSprite(game, "Hand_Down_Part.png", kWristAt, 10, "wrist");

    for (int f = 0; f < 5; ++f) {
        nailSparkles[f] =
            frame::addParticles(game, "RingPartical.plist", design::point(kNailDots[f]), 50, false);
        nailSparkles[f]->setScale(design::scale(1));
    }
    ringSparkle = frame::addParticles(game, "RingPartical.plist", design::point(kRingHomes[0]), 50, false);
    ringSparkle->setScale(design::scale(1));
    braceletSparkle =
        frame::addParticles(game, "BarstaltePartical.plist", design::point(kBraceletAt), 50, false);
    braceletSparkle->setScale(design::scale(1));
    // A child of the level itself and not of the game layer, because brushFeedback is given points
    // from touch().inScene().
    brushSparkle = frame::addParticles(*this, "BrushPartical.plist", frame::kParkPoint, 50, false);
    brushSparkle->setScale(design::scale(1));
    brushSparkle->setTag(frame::kBrushSparkleLatch.idle);
}

// The inserts are drawn on their icon's centre.
void NailView::addToolInserts() {
    for (int tool : kInsertTools) {
        const Size icon = toolIcon(tool)->getContentSize();
        addToolInsert(tool, frame::imageName("NailView_MainTool_%d_1.png", tool),
                      {icon.width / 2, icon.height / 2});
    }
}

// --- Brushes ---------------------------------------------------------------------------------------------

namespace {

// Pairs the way a brush is held with the offset of its tip. The same stamp offset places the
// sparkle and goes to stampStroke, so paint and sparkle keep to one spot.
struct BrushWork {
    ToolWork work;
    Vec2 stamp;
};

BrushWork brushWork(int tool) {
    if (tool == NailView::kPolish) return {NailView::kPolishWork, NailView::kPolishStamp};
    if (tool == NailView::kGlitter) return {NailView::kGlitterWork, NailView::kGlitterStamp};
    return {NailView::kPatternWork, NailView::kPatternStamp};
}

bool isBrush(int tool) {
    return tool == NailView::kPolish || tool == NailView::kGlitter || tool == NailView::kPattern;
}

}  // namespace

// Polish has its own target, while the other two brushes get the cover they rub away. The result
// is null until a cover has been baked or when a target could not be made, so it has to be tested.
RenderTexture* NailView::paintTarget(int tool) const {
    if (tool == kPolish) return colorTarget;
    return tool == kGlitter ? glitterCover : patternCover;
}

void NailView::onToolTaken(int tool) {
    if (!isBrush(tool)) return;
    // The glitter brush is held at the finger itself, the others at their offset.
    if (tool != kGlitter) placeInHand(tool, touch().inScene() + brushWork(tool).work.hand);
    // Both points start at the finger. Since onToolPutBack they lie at the parking point, and a
    // stroke drawn from there would run across the picture.
    prevStampPoint = stampPoint = touch().inGame();
}

void NailView::onToolMoved(int tool) {
    if (!isBrush(tool)) return;
    const BrushWork brush = brushWork(tool);
    placeTool(tool, brush.work);

    bool touching = false;
    // The pattern lies on the hand, so it is tested against its whole layer, the other two brushes
    // against the nails. The result drives only sparkle and sound.
    if (tool == kPattern) {
        touching = probeTouches(*patternLayer);
    } else {
        for (Sprite* dot : nailDots)
            touching = touching || probeTouches(*dot);
    }
    brushFeedback(*inHandImage(tool), touching, touch().inScene() + brush.stamp);

    // Stamps are drawn whether or not the probe touches a nail.
    stampPoint = touch().inGame();
    RenderTexture* target = paintTarget(tool);
    if (!target) {
        prevStampPoint = stampPoint;
        return;
    }
    // Polish adds colour to its target. Glitter and pattern already have theirs in the layer below
    // the cover, so their stroke erases: it opens a hole in the cover and the layer shows through.
    const BlendFunc blend = tool == kPolish ? BlendFunc::alphaPremultiplied() : graphics::kEraseByBrush;
    graphics::stampStroke(*target, graphics::Brush::from(*brushStamp, blend), prevStampPoint, stampPoint,
                          brush.stamp);
}

// Sparkles at the brush tip while it is over a nail (or the hand pattern); the sound at most every 3 s,
// gated by the in-hand image's opacity.
void NailView::brushFeedback(Sprite& inHand, bool touching, Vec2 sparkleAt) {
    if (!touching) {
        frame::parkBrushSparkle(*brushSparkle);
        return;
    }
    frame::brushSparkleAt(*brushSparkle, sparkleAt);
    if (graphics::isArmed(inHand)) {
        graphics::startCooldown(inHand, graphics::kShownCooldownOpacity, kBrushSoundGap);
        frame::playEffect(sounds::Brush);
    }
}

// The glitter brush leaves its sound playing; the others stop every sound.
void NailView::stopToolSounds(int tool) {
    if (tool != kGlitter) ActivityLayer::stopToolSounds(tool);
}

void NailView::onToolPutBack(int tool) {
    if (!isBrush(tool)) return;
    frame::parkBrushSparkle(*brushSparkle);
    prevStampPoint = stampPoint = frame::kParkPoint;
}

// --- Nail mask and covers --------------------------------------------------------------------------------

void NailView::MaskSprite(const std::string& stencilImage, Vec2 stencilPos, const std::string& contentImage,
                          Vec2 contentPos) {
    auto sprite = [](const std::string& image, Vec2 at) {
        RefPtr<Sprite> s = Sprite::create(image);
        s->setPosition(design::point(at));
        s->setScale(design::scale(1));
        return s;
    };
    // This runs again for each chosen shape. The old mask has to go first, or masks would pile up
    // at z 2.
    if (nailMask) gameLayer()->removeChild(nailMask);
    RefPtr<ClippingNode> clip = graphics::makeClippedLayer(
        sprite(stencilImage, stencilPos), true,
        {sprite(contentImage, contentPos), sprite("NailView_Hand-Sedow.png", kHandAt),
         sprite("NailView_Hand.png", kHandAt)});
    clip->setName("nailMask");
    nailMask = clip.get();
    gameLayer()->addChild(clip, 2);
}

// The first cover shows the bare hand with its polish; later ones also the glitter brushed so far.
void NailView::GilterRTCreate() {
    ++glitterCoverCount;
    RenderTexture* previous = glitterCover;
    if (previous)
        glitterCover = graphics::bake(*gameLayer(), 1, {colorTarget, glitterLayer, nailOverlay3}, previous);
    else
        glitterCover = graphics::bake(*gameLayer(), 1, {hand, nailBase, colorTarget, nailOverlay3}, nullptr);
    // The bake can give null, so the result is tested before it is named; paintTarget then passes
    // the null on and onToolMoved draws nothing.
    if (glitterCover) glitterCover->setName("glitterCover");
}

// Works like the glitter cover, but higher up: the cover sits at z 11 over the pattern layer at
// 10. The first one copies the upper hand alone, so a newly chosen pattern stays unseen until the
// brush rubs through to it.
void NailView::StikerRTCreate() {
    ++patternCoverCount;
    RenderTexture* previous = patternCover;
    if (previous)
        patternCover = graphics::bake(*gameLayer(), 11, {upperHand, patternLayer}, previous);
    else
        patternCover = graphics::bake(*gameLayer(), 11, {upperHand}, nullptr);
    if (patternCover) patternCover->setName("patternCover");
}

// Merges the brushed glitter into the polish target, then drops the cover. The drawing must come
// before the cover is removed and before glitterLayer changes its texture, or the strokes made so
// far would be lost. Without a cover only the counter and the texture are reset.
void NailView::ColorTextureCange() {
    if (glitterCover) {
        if (colorTarget)
            graphics::captureUnsqueezed([&] {
                graphics::drawOver(*colorTarget, {glitterLayer, glitterCover});
            });
        gameLayer()->removeChild(glitterCover);
        glitterCover = nullptr;
    }
    glitterCoverCount = 0;
    glitterLayer->setTexture(itemImage(kPolish, 0));
}

// --- Choices ---------------------------------------------------------------------------------------------

ChoiceFeedback NailView::choiceFeedback(int tool, int entry) const {
    ChoiceFeedback feedback;
    if (tool == kShape) return feedback;  // "Tap Button.mp3", 0.5 s, 0.2 s bounce
    feedback.sounds = {sounds::ListChoice};
    feedback.resetEntries = true;
    switch (tool) {
        case kPolish:
        case kPattern:
            // An armed brush's colour pulses forever instead (armWithPulse); the pattern's 0 is silent.
            feedback.bounceStep = tool == kPolish && entry == 0 ? frame::kQuickBounceStep : 0;
            break;
        case kGlitter:
            feedback.bounceStep = entry == 0 ? 0 : 0.2f;
            break;
        default:
            feedback.bounceStep = frame::kQuickBounceStep;
            break;
    }
    return feedback;
}

// First half of a choice. The designs and the bracelet only note their number here and change
// their image in onChoiceBounced; the other tools do their main work at once.
void NailView::onChoiceChosen(int tool, int n) {
    switch (tool) {
        case kShape:
            nailBase->setTexture(itemImage(kShape, n));
            // The number is appended to the stencil's name, so shape 3 loads
            // UseNail_Item_1_13.png. Shape 0 gives UseNail_Item_1_10.png, the stencil buildHand
            // starts with.
            MaskSprite(frame::imageName("UseNail_Item_1_1%d.png", n), kHandAt, "NailView_Bg.png",
                       kBackgroundAt);
            break;
        case kPolish:
            choosePolish(n);
            break;
        case kDesignA:
            designAChoice = n;
            break;
        case kGlitter:
            chooseGlitter(n);
            break;
        case kDesignB:
            designBChoice = n;
            break;
        case kPattern:
            choosePattern(n);
            break;
        case kStickers:
            StikerCreate(n);
            break;
        case kRings:
            // A cursor of 6 means the last finger has been passed. Setting it back here keeps it
            // within 1 to 6, since RingSetChack adds at most one per call.
            if (ringCursor == 6) ringCursor = 1;
            RingSetChack(n);
            break;
        case kBracelet:
            braceletChoice = n;
            break;
        default:
            break;
    }
}

void NailView::onChoiceBounced(int tool, int n) {
    switch (tool) {
        case kShape:
            for (ParticleSystem* sparkle : nailSparkles)
                sparkle->resetSystem();
            frame::playEffect(sounds::PutOn);
            break;
        case kDesignA:
        case kDesignB:
            chooseDesign(tool, n);
            break;
        case kBracelet:
            showBracelet(n);
            break;
        default:
            break;
    }
}

// A missing list or entry only costs the pulse; the tool is armed either way.
void NailView::armWithPulse(int tool, int entry) {
    if (const ChoiceListView* list = listOf(tool))
        if (Sprite* chosen = list->entry(entry)) frame::pulseForever(*chosen);
    armTool(tool);
}

void NailView::choosePolish(int n) {
    if (n == 0) {
        if (colorTarget) colorTarget->clear(0, 0, 0, 0);
        return;
    }
    brushStamp->setColor(kPolishColors[n]);
    brushStamp->setScale(design::scale(0.2f));
    nailOverlay5->setTexture(itemImage(kPolish, 0));
    // The glitter cover at z 1 lies over the polish at 0, so new strokes would be painted unseen
    // beneath it. Merging the glitter into the polish first lets them land on top.
    if (glitterCoverCount > 0) ColorTextureCange();
    armWithPulse(kPolish, n);
}

void NailView::chooseDesign(int tool, int n) {
    Sprite& overlay = tool == kDesignA ? *nailOverlay3 : *nailOverlay5;
    overlay.setTexture(itemImage(tool, n));
    if (n == 0) return;
    for (ParticleSystem* sparkle : nailSparkles)
        sparkle->resetSystem();
    frame::playEffect(sounds::PutOn);
}

void NailView::chooseGlitter(int n) {
    // Choice 0 drops the cover together with the strokes rubbed into it. The brush is disarmed as
    // well, because paintTarget would now give it null.
    if (n == 0) {
        glitterLayer->setTexture(itemImage(kGlitter, 0));
        if (glitterCover) gameLayer()->removeChild(glitterCover);
        glitterCover = nullptr;
        glitterCoverCount = 0;
        disarmTool(kGlitter);
        return;
    }
    nailOverlay5->setTexture(itemImage(kGlitter, 0));
    brushStamp->setScale(design::scale(0.3f));
    // Baked while glitterLayer still shows the old glitter, so what was brushed so far is kept in
    // the new cover. With the texture changed first, the old strokes would turn into the new
    // glitter.
    GilterRTCreate();
    glitterLayer->setTexture(itemImage(kGlitter, n));
    armTool(kGlitter);
}

// Choice 0 wipes the pattern: the new cover takes the old one away and goes itself.
void NailView::choosePattern(int n) {
    if (n > 0) {
        brushStamp->setScale(design::scale(0.2f));
        brushStamp->setColor({255, 255, 255});
    }
    // The same order as for glitter: the old pattern must be in the cover before patternLayer gets
    // its new image.
    StikerRTCreate();
    patternLayer->setTexture(itemImage(kPattern, n));
    if (n > 0) {
        armWithPulse(kPattern, n);
        return;
    }
    if (patternCover) gameLayer()->removeChild(patternCover);
    patternCover = nullptr;
    patternCoverCount = 0;
    disarmTool(kPattern);
}

void NailView::showBracelet(int n) {
    braceletLayer->setTexture(itemImage(kBracelet, n));
    if (n == 0) return;
    braceletSparkle->resetSystem();
    frame::playEffect(sounds::Brush);
}

// --- Rings -----------------------------------------------------------------------------------------------

void NailView::RingSetChack(int n) {
    // Searches twice: first for the lowest bare finger, wherever the cursor is, then from the
    // cursor on for a finger with another ring. With tags 2, 0, 5, 0, 0 and ring 5 chosen, finger
    // 2 gets it. With tags 3, 2, 2, 2, 2, cursor 2 and ring 2, both searches fail, so the cursor
    // moves to 1 and the next ring 2 goes there. When all five already wear the ring, nothing
    // changes.
    int finger = 0;
    for (int f = 1; f <= 5 && !finger; ++f)
        if (ringSlots[f - 1]->getTag() == 0) finger = f;
    for (int f = ringCursor; f <= 5 && !finger; ++f)
        if (ringSlots[f - 1]->getTag() != n) finger = f;
    if (!finger) {
        // Every finger from the cursor on wears ring n: the cursor goes to the first that does not.
        for (int f = 1; f <= 5; ++f) {
            if (ringSlots[f - 1]->getTag() != n) {
                ringCursor = f;
                break;
            }
        }
        return;
    }
    Sprite& slot = *ringSlots[finger - 1];
    slot.setOpacity(255);
    slot.setTexture(itemImage(kRings, n));
    slot.setTag(n);
    ringSparkle->setPosition(design::point(kRingHomes[finger - 1]));
    ringSparkle->resetSystem();
    frame::playEffect(sounds::Ring);
    ++ringCursor;
}

void NailView::onTouchBeganAfterTools() {
    // Nothing can be picked up while a tool or another item is active. Rings are tried before
    // stickers, so a ring wins where both lie under the finger. A 0 from take leaves the active
    // tool as it is.
    if (activeTool() != 0) return;
    if (pickUpRing()) return;
    if (const int code = stickerTool_.take(touch().inGame())) setActiveTool(code);
}

bool NailView::pickUpRing() {
    // Bare fingers are passed over, although their slots have boxes too. Where the boxes of two
    // rings overlap, the lower finger number wins.
    for (int f = 1; f <= 5; ++f) {
        Sprite& slot = *ringSlots[f - 1];
        if (slot.getTag() == 0 || !slot.getBoundingBox().containsPoint(touch().inGame())) continue;
        setActiveTool(kRingDragBase + f);
        slot.setPosition(touch().inGame());
        for (Sprite* marker : ringMarkers)
            marker->setVisible(true);
        return true;
    }
    return false;
}

void NailView::onItemMoved(int code) {
    // Ring codes run from kRingDragBase + 1 to + 5 and must not exceed kStickerDragBase, or a ring
    // would be moved as a sticker. The extra - 1 turns fingers 1 to 5 into indexes 0 to 4.
    if (code > kStickerDragBase)
        stickerTool_.move(code, touch().inGame());
    else
        ringSlots[code - kRingDragBase - 1]->setPosition(touch().inGame());
}

void NailView::onItemReleased(int code) {
    lockInput(frame::kItemDropLock);
    if (code <= kStickerDragBase) {
        dropRing(code - kRingDragBase);
        return;
    }
    // The sticker's drag ends through this callback, whereas dropRing clears the active tool
    // itself.
    stickerTool_.release(code, touch().inGame(), [this] { setActiveTool(0); });
}

bool NailView::insideKeepAreas(Vec2 at) {
    auto inDesign = [](const Rect& r) {
        const Vec2 size = design::point(r.size.width, r.size.height);
        return Rect{design::point(r.origin), Size{size.x, size.y}};
    };
    return frame::insideAny(at, {inDesign(kStickerKeep[0]), inDesign(kStickerKeep[1])});
}

// The finger a dropped ring goes to: among the markers its box meets, the one nearest the ring's centre (its
// own finger on a tie); 0 when it meets none. The box is wider than the space between two fingers, so the
// first marker it meets is often a neighbour's, and a ring let go at its place would jump there.
int NailView::dropFinger(const Sprite& dragged, int source) const {
    const Rect box = dragged.getBoundingBox();
    const Vec2 centre{box.midX(), box.midY()};
    int nearest = 0;
    float nearestDistance = 0;
    for (int f = 1; f <= 5; ++f) {
        const Sprite& marker = *ringMarkers[f - 1];
        if (!box.intersectsRect(marker.getBoundingBox())) continue;
        const float distance = centre.distance(marker.getPosition());
        // With source 3, marker 2 at distance 40 is taken first, then marker 3 at 25 replaces it.
        // If both are 30 away, the strict < would keep 2, but the tie rule gives the ring to 3;
        // with source 2 it stays at 2.
        if (!nearest || distance < nearestDistance || (distance == nearestDistance && f == source))
            nearest = f, nearestDistance = distance;
    }
    return nearest;
}

// Dropped on a marker the ring goes to that finger (replacing what it wore); dropped nowhere it is taken off.
void NailView::dropRing(int source) {
    for (Sprite* marker : ringMarkers)
        marker->setVisible(false);
    Sprite& dragged = *ringSlots[source - 1];
    const Vec2 home = design::point(kRingHomes[source - 1]);
    if (const int f = dropFinger(dragged, source)) {
        const int ring = dragged.getTag();
        Sprite& target = *ringSlots[f - 1];
        target.setTexture(itemImage(kRings, ring));
        target.setTag(ring);
        // When the ring lands on its own finger, both references name the same slot, and clearing
        // it would make the ring vanish. On another finger the ring worn there is overwritten, not
        // swapped back.
        if (f != source) {
            dragged.setTexture(itemImage(kRings, 0));
            dragged.setTag(0);
        }
        dragged.setPosition(home);
        ringSparkle->setPosition(design::point(kRingHomes[f - 1]));
        ringSparkle->resetSystem();
        frame::playEffect(sounds::Ring);
        setActiveTool(0);
        return;
    }
    Sprite* slot = &dragged;
    // The lambda runs after the fade, when this function has returned, so it captures the slot's
    // pointer and a copy of home instead of references to locals. The position is reset only at
    // the end; done sooner, the ring would jump home and fade there instead of where it was
    // dropped.
    slot->runAction(Sequence::create(FadeTo::create(0.3f, 0), CallFunc::create([slot, home] {
                                         slot->setTexture(itemImage(kRings, 0));
                                         slot->setTag(0);
                                         slot->setPosition(home);
                                         slot->setOpacity(255);
                                     })));
    setActiveTool(0);
}

// --- Stickers --------------------------------------------------------------------------------------------

void NailView::StikerCreate(int n) {
    // The random point is picked in design units and scaled afterwards, so the limits fit whatever
    // the view size. Each call adds one more sticker, even for a number already placed.
    const Vec2 at = frame::randomPoint({kStickerMinX, kStickerMinY}, {kStickerMaxX, kStickerMaxY});
    stickers_.add(itemImage(kStickers, n), design::point(at), design::scale(kStickerScale), 15, ringSparkle);
}
