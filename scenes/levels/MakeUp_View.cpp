// Level 5, the make-up: its sprites, the dirt wipe, the seven choice lists and the page steps.
//
// Sections: creation · touches · the dirt wipe · choices · Next, page steps and resets.
#include "scenes/levels/MakeUp_View.h"

#include <algorithm>
#include <string>

#include "engine/action/actions.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "graphics/Progress.h"
#include "scenes/frame/LevelParts.h"
#include "scenes/frame/SavedLooks.h"
#include "scenes/frame/SettingPanel.h"
#include "state/DesignSpace.h"
#include "state/SoundNames.h"

using namespace petal;

// Takes the player through the make-up page by page, with an array of ready flags as the gate:
// tool n answers a touch only while flag n - 1 is set. init stacks the sprites from back to front
// and opens the first gate. Moves of the wipe thin the dirt until dirtWiped sets flag 1. After
// that a choice swaps the texture of its face layer, and ParticalRun writes the global, sets flags
// and shows Next once both tools of the page are done. A press of Next raises the button's tag,
// from which pageStep turns the strip or leaves the level.
RefPtr<Scene> MakeUp_View::createScene() {
    return createActivityScene<MakeUp_View>();
}

// The result points into the static table, so it stays valid. The wipe has no row and gives null,
// which callers must test for.
const MakeUp_View::Category* MakeUp_View::category(int tool) {
    for (const Category& c : kCategories)
        if (c.tool == tool) return &c;
    return nullptr;
}

// --- Creation ------------------------------------------------------------------------------------------

namespace {

// Item k of a category on the face: "MakeupItem_<tool>_<k>.png".
std::string itemImage(int tool, int k) {
    return "MakeupItem_" + std::to_string(tool) + "_" + std::to_string(k) + ".png";
}

Sprite* addFaceLayer(Node& game, const std::string& image, const std::string& name) {
    Sprite* layer = frame::addDesignSprite(game, image, MakeUp_View::kFaceAt, 0, name);
    layer->setScale(design::scale(MakeUp_View::kFaceScale));
    return layer;
}

ActivitySetup makeUpSetup() {
    ActivitySetup setup;
    setup.eventNumber = 6;
    setup.mapLevel = 5;
    setup.hintTarget = MakeUp_View::kFaceAt;
    setup.analyticsName = "MakeUpView";
    setup.backgroundImage = "MakeUp_Bg.png";
    setup.hitProbeImage = "DOT.png";
    setup.toolPanelImage = "HairSpaDownPenal.png";
    setup.thumbPanelImage = "NailViewSidePenal.png";
    setup.hitProbeScale = 0.3f;
    setup.hitProbeZ = -100;
    setup.toolPanelZ = 10;
    setup.lastPage = MakeUp_View::kLastPage;
    setup.startPage = MakeUp_View::kStripStartPages;
    setup.stripDraggable = false;
    setup.toolPositions.assign(std::begin(MakeUp_View::kToolPositions),
                               std::end(MakeUp_View::kToolPositions));
    setup.toolNumbers.assign(std::begin(MakeUp_View::kToolNumbers), std::end(MakeUp_View::kToolNumbers));
    setup.iconPattern = "MakeupMainPenalTool_%d.png";
    setup.inHandPattern = "MakeupUseItem_%d.png";
    setup.inHandImage.assign(MakeUp_View::kLastTool + 1, 0);  // the wipe alone is taken in hand
    setup.inHandImage[MakeUp_View::kWipe] = MakeUp_View::kWipe;
    setup.inHandZ = 20;
    for (const MakeUp_View::Category& c : MakeUp_View::kCategories) {
        ChoiceList list;
        list.tool = c.tool;
        list.images = choiceImages("makeupThumb_%d_%d.png", c.tool, 0, c.lastThumb);
        setup.choiceLists.push_back(std::move(list));
    }
    setup.listLocks = {1, 2.5f};
    setup.nextHidden = true;
    setup.nextOnSceneLayer = true;
    setup.nextZ = 50;
    setup.nextPulseStep = 0.3f;
    return setup;
}

}  // namespace

// initActivity comes first because all that follows hangs on the game layer. Touches start last,
// once the sprites and flags are in place: onToolMoved dereferences dirtLayer and wipeParticle
// without a null test.
bool MakeUp_View::init() {
    if (!initActivity(makeUpSetup())) return false;

    Node& game = *gameLayer();
    body = frame::addDesignSprite(game, "Makeup_Body.png", kBodyAt, 0, "body");
    eyeWhites = addFaceLayer(game, "Makeup_EyeBackPart.png", "eyeWhites");
    // The lens shows through the face's open eyes.
    faceLayers[kEyeLens] = addFaceLayer(game, itemImage(kEyeLens, 0), "faceLayer2");
    faceSprite = addFaceLayer(game, "Makeup_Face.png", "faceSprite");
    dirtLayer = addFaceLayer(game, "MK_Tool_Dirt_1.png", "dirtLayer");
    for (int tool :
         {int(kEyeShadow), int(kEyebrows), int(kEyelashes), int(kBlush), int(kFacePaint), int(kLipstick)})
        faceLayers[tool] = addFaceLayer(game, itemImage(tool, 0), "faceLayer" + std::to_string(tool));
    hairImage = frame::addSavedHair(game, frame::kMakeUpHair);
    hairRing =
        frame::addDesignSprite(game, frame::imageName("HairDecorationUseItem_4_%d.png", selectedHairRing),
                               kHairRingAt, 2, "hairRing");
    hairRing->setScale(kHairRingScale.x * design::widthFactor(), kHairRingScale.y * design::heightFactor());

    buildToolStrip();
    buildThumbPanel();
    nextButton()->setTag(0);  // the pages done

    wipeInPack = addToolInsert(kWipe, frame::imageName("MakeupPenalItem_%d.png", kWipe), kWipeInPackAt);
    wipeInPack->setName("wipeInPack");
    wipeInPack->setScale(design::scale(1));
    wipeInPack->setLocalZOrder(10);
    Sprite& wipe = *inHandImage(kWipe);
    // Tag 10: off the face, so the particle starts as soon as the wipe first meets the face.
    wipe.setTag(kWipeLatch.idle);
    wipeParticle = frame::addParticles(wipe, "SpaTool13Partical.plist", kWipeParticleAt, 1, false);
    wipeParticle->setScale(design::scale(1));

    // The face's position is already scaled, so only the first point goes through design::point.
    // dirtWiped restarts the second system without placing it; that works because the lens, the
    // first choice able to move it, stays locked until the dirt is gone.
    for (int i = 0; i < 2; ++i) {
        const Vec2 at = i == 0 ? design::point(kFirstSparkleAt) : faceSprite->getPosition();
        choiceSparkles[i] = frame::addParticles(game, "brush_effect.plist", at, 50, false);
        choiceSparkles[i]->setScale(design::scale(1));
    }

    std::fill(std::begin(readyFlags), std::end(readyFlags), false);
    // Nothing sets flag 0 later, so without this line the wipe (tool 1) could not be taken and no
    // page would ever be completed.
    readyFlags[0] = true;
    sidePanel().setOpenTool(0);
    startTouches();
    return true;
}

// --- Touches ---------------------------------------------------------------------------------------------

// A tool whose turn has not come ignores the touch, silently. The frame takes the wipe without a click
// and opens and closes the lists of the others.
void MakeUp_View::onToolIconTouched(int tool) {
    if (readyFlags[tool - 1]) ActivityLayer::onToolIconTouched(tool);
}

// --- The dirt wipe ---------------------------------------------------------------------------------------

void MakeUp_View::onToolMoved(int tool) {
    if (tool != kWipe) return;
    placeTool(kWipe, kWipeWork);
    Sprite& wipe = *inHandImage(kWipe);
    if (probeTouches(*faceSprite)) {
        // The clamp still counts once the dirt is gone and the wipe is used again: 0 - 2 cast to
        // uint8_t would wrap to 254. Starting from 255, the limit of 9 is reached after 123 moves
        // over the face (255 - 246 = 9).
        dirtLayer->setOpacity(uint8_t(std::max(0, dirtLayer->getOpacity() - kDirtStep)));
        if (graphics::isArmed(*hitProbe())) {
            graphics::startCooldown(*hitProbe(), graphics::kProbeCooldownOpacity, graphics::kProbeSoundGap);
            frame::playEffect(sounds::Brush);
        }
        frame::sparkleInContact(*wipeParticle, wipe, kWipeLatch);
    } else {
        frame::sparkleOutOfContact(*wipeParticle, wipe, kWipeLatch);
    }
    // The flag is tested as well because the opacity stays at 0 afterwards, and each later move
    // would repeat the reward.
    if (dirtLayer->getOpacity() <= kDirtGone && !readyFlags[kWipe]) dirtWiped();
}

// In every row flags[0] is the tool's own number. flags[1] only unlocks the second tool of the
// page, so it is not used here.
bool MakeUp_View::hintDone(int tool) const {
    if (tool == kWipe) return readyFlags[kWipe];
    const Category* c = category(tool);
    return c && readyFlags[c->flags[0]];
}

void MakeUp_View::onToolPutBack(int tool) {
    if (tool != kWipe) return;
    frame::sparkleOutOfContact(*wipeParticle, *inHandImage(kWipe), kWipeLatch);
}

void MakeUp_View::dirtWiped() {
    dirtLayer->setOpacity(0);
    dirtLayer->setVisible(false);
    readyFlags[kWipe] = true;
    putBackTool();
    choiceSparkles[1]->resetSystem();
    frame::playEffect(sounds::PutOn);
    settingPanel()->play_vocal();
    if (readyFlags[kEyeLens]) completePage(3);
}

void MakeUp_View::parkWipe() {
    inHandImage(kWipe)->setPosition(frame::kParkPoint);
    wipeInPack->setVisible(true);
}

// --- Choices ---------------------------------------------------------------------------------------------

ChoiceFeedback MakeUp_View::choiceFeedback(int /*tool*/, int /*entry*/) const {
    ChoiceFeedback feedback;
    feedback.sounds = {sounds::ListChoice, sounds::Tap};
    feedback.lock = 0;
    feedback.bounceStep = frame::kQuickBounceStep;
    return feedback;
}

// The range test protects the array index; the null test drops numbers without a layer, such as 1
// for the wipe. Entry 0 still changes the texture, which puts the plain look back, and only the
// rewards in ParticalRun are left out.
void MakeUp_View::onChoiceBounced(int tool, int entry) {
    if (tool < 0 || tool > kLastTool || !faceLayers[tool]) return;
    faceLayers[tool]->setTexture(itemImage(tool, entry));
    ParticalRun(tool, entry);
}

void MakeUp_View::ParticalRun(int tool, int k) {
    const Category* c = category(tool);
    // The flags are kept too, so going back to the plain look locks no tool again, nor does it
    // count as doing the category.
    if (k == 0 || !c) return;  // the plain look: the global keeps the last item
    *c->global = k;
    for (int i = 0; i < c->sparkleCount; ++i) {
        choiceSparkles[i]->setPosition(design::point(c->sparkles[i]));
        choiceSparkles[i]->resetSystem();
    }
    for (int flag : c->flags)
        if (flag != 0) readyFlags[flag] = true;
    // Blush sets flags 4 and 29, which opens lipstick (tool 30), but its partner flag 30 is still
    // clear, so Next stays hidden. Lipstick then sets 30, finds flag 4 set and completes the page
    // with 9, which opens eye shadow (tool 10).
    if (readyFlags[c->partnerFlag]) completePage(c->unlocks);
    frame::playEffect(sounds::PutOn);
    settingPanel()->play_vocal();
}

// The unlocked flag is one below the first tool of the next page: 3, 9 and 21 open tools 4, 10 and
// 22. Choosing again on a finished page only repeats the same two steps.
void MakeUp_View::completePage(int unlocks) {
    if (unlocks != 0) readyFlags[unlocks] = true;
    showNext();
}

// --- Next, page steps and resets -------------------------------------------------------------------------

// The button's tag counts the pages done; the fourth press ends the level.
void MakeUp_View::onNextPressed() {
    lockInput(frame::kTurnLock);
    frame::playEffect(sounds::Click);
    // Raised before the button's actions run, because pageStep is called from them and reads the
    // new count.
    nextButton()->setTag(nextButton()->getTag() + 1);
    pressAndHideNext({CallFunc::create([this] { pageStep(); })});
}

void MakeUp_View::pageStep() {
    RemoveAllTool();
    const int pagesDone = nextButton()->getTag();
    // Pages count from 0, so presses one to three turn to pages 1, 2 and 3, and a tag of 4 has no
    // page left to turn to.
    if (pagesDone == kLastPage + 1) {
        countLevelDone();
        goToLoadingScreen();
        return;
    }
    turnStripTo(pagesDone, 0.5f);
}

void MakeUp_View::ThumbEnteryEffect() {
    parkWipe();
    ActivityLayer::ThumbEnteryEffect();
}

void MakeUp_View::RemoveAllTool() {
    parkWipe();
    ActivityLayer::RemoveAllTool();
}
