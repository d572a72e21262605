// Level 2, the face spa: its sprites, tools and the work of each tool on the activity frame.
//
// Sections: creation · taking, using and putting back the tools · bubbles and showers · masks under the
// cover · steamer, tweezers and brushes · cucumbers · page changes.
#include "scenes/levels/SpaVIew.h"

#include <string>

#include "engine/action/actions.h"
#include "engine/action/animate.h"
#include "engine/base/random.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "graphics/BrushStroke.h"
#include "graphics/Capture.h"
#include "graphics/Progress.h"
#include "scenes/frame/Bubbles.h"
#include "scenes/frame/LevelParts.h"
#include "scenes/frame/SidePanel.h"
#include "state/DesignSpace.h"
#include "state/SharedState.h"
#include "state/SoundNames.h"

using namespace petal;

RefPtr<Scene> SpaVIew::createScene() {
    return createActivityScene<SpaVIew>();
}

// --- Creation ------------------------------------------------------------------------------------------

bool SpaVIew::init() {
    ActivitySetup setup;
    setup.eventNumber = 2;
    setup.mapLevel = 2;
    setup.hintTarget = {320, 720};
    setup.analyticsName = "SpaVIew";
    setup.backgroundImage = "HairSpa_Bg.png";
    setup.hitProbeImage = "Bubble_Color_8.png";
    setup.toolPanelImage = "HairSpaDownPenal.png";
    setup.thumbPanelImage = "NailViewSidePenal.png";
    setup.hitProbeZ = -100;
    setup.lastPage = kLastPage;
    setup.toolPositions.assign(std::begin(kToolPositions), std::end(kToolPositions));
    setup.iconPattern = "SpaPenalTool_%d.png";
    setup.inHandPattern = "SpaUseTool_%d.png";
    setup.inHandImage.assign(std::begin(kInHandImage), std::end(kInHandImage));
    // Tool 9 does its work through the thumbnails, whose choices arrive in onThumbChosen, so it
    // has no case in onToolTaken, onToolMoved or onToolPutBack.
    setup.choiceTool = kCucumbers;
    for (int n = 1; n <= kThumbnailCount; ++n)
        setup.thumbnails.push_back(frame::imageName("SpaCacumber_%d.png", n));
    // Everything below builds on the frame's game layer, hit probe and in-hand images, so a failed
    // frame setup ends init at once.
    if (!initActivity(setup)) return false;
    bubbles.setLayer(gameLayer());

    Node& game = *gameLayer();
    body = frame::addDesignSprite(game, "Spa_Body.png", kBodyAt, 0, "body");
    for (int i = 0; i < 2; ++i)
        dirt[i] = frame::addDesignSprite(game, frame::imageName("Spa_Last2Tool_Dirt_%d.png", i + 1), kBodyAt,
                                         0, frame::imageName("dirt%d", i + 1));
    leftEyeDust = frame::addDesignSprite(game, "LeftEyeDust.png", kLeftEyeDustAt, 6, "leftEyeDust");
    rightEyeDust = frame::addDesignSprite(game, "RigthEyeDust.png", kRightEyeDustAt, 6, "rightEyeDust");
    // Dust 1 lies on top (z 5), dust 5 at the bottom (z 1).
    for (int i = 0; i < 5; ++i)
        dust[i] = frame::addDesignSprite(game, frame::imageName("SpaDust_%d.png", i + 1), kDustAt, 5 - i,
                                         frame::imageName("dust%d", i + 1));
    mask = frame::addDesignSprite(game, "SpaMask_1.png", kMaskAt, 6, "mask");
    // The mask starts invisible. It is raised to 255 only by RemoveAllTool on a mask page or by
    // onToolTaken, each time after resetTexture has drawn the cover over it.
    mask->setOpacity(0);
    eyebrow = frame::addDesignSprite(game, "Spa_Charcter_Eyebrow.png", kEyebrowAt, 7, "eyebrow");
    for (int i = 0; i < kBrowPieceCount; ++i) {
        // Indexes 0 to 2 are the left brow's images 1 to 3 and indexes 3 to 5 the right brow's: i
        // = 4 loads "RigthEyeBrow_2.png". The positions in kBrowPieces follow the same order.
        const std::string image = i < 3 ? frame::imageName("LeftEyeBrow_%d.png", i + 1)
                                        : frame::imageName("RigthEyeBrow_%d.png", i - 2);
        browPieces[i] =
            frame::addDesignSprite(game, image, kBrowPieces[i], 7, frame::imageName("browPiece%d", i + 1));
        // Tag 0 means the piece is still in place; pluckBrows sets kFinishedTag once it is pulled.
        browPieces[i]->setTag(0);
    }
    leftCucumber = frame::addDesignSprite(game, "SpaCacumber_0.png", kLeftCucumberAt, 6, "leftCucumber");
    rightCucumber = frame::addDesignSprite(game, "SpaCacumber_0.png", kRightCucumberAt, 6, "rightCucumber");
    leftCucumber->setTag(0);
    rightCucumber->setTag(0);

    // Over every character sprite (z <= 7, added before it): a captured face rubbed away shows the mask.
    // Without a render target (the driver refused one) the level plays on without the cover.
    coverTarget = frame::addEraseCover(*gameLayer(), game, 7);
    towel = frame::addDesignSprite(game, "HairSpaTowelInHair.png", kTowelAt, 7, "towel");

    // Waits at the park point until onThumbChosen moves it to an eye and restarts it.
    ringSparkle = frame::addParticles(game, "RingPartical.plist", frame::kParkPoint, 50, true);
    ringSparkle->setScale(design::scale(1));

    // The stamp is the shape applyMask rubs out of the cover. Adding it as a child keeps it alive
    // after this local reference ends, so the raw pointer in brushStamp stays valid.
    RefPtr<Sprite> stamp = graphics::makeBrushStamp();
    stamp->setName("brushStamp");
    addChild(stamp, -500);
    brushStamp = stamp.get();

    buildToolStrip();
    buildThumbPanel();

    for (int tool = kSoapFirst; tool <= kSoapLast; ++tool) {
        // Soap n uses bubble image n + 7, so soaps 1 to 3 take images 8 to 10. CreateBubbl uses
        // the same sum, which keeps the foam and the bubbles of one soap alike; change both
        // together.
        RefPtr<Sprite> foam = Sprite::create(frame::imageName("Bubble_Color_%d.png", tool + 7));
        foam->setPosition(kFoamAt);
        inHandImage(tool)->addChild(foam);
        soapFoam[tool] = foam.get();
    }
    for (int tool : {int(kShower), int(kMaskShower), int(kSecondMaskShower)})
        frame::addShowerSpray(*inHandImage(tool));
    addToolInsert(kFirstMask, frame::imageName("SpaPenalTool_%d_1.png", kFirstMask), kMaskInsertAt);
    addToolInsert(kSecondMask, frame::imageName("SpaPenalTool_%d_1.png", kSecondMask), kMaskInsertAt);
    addToolInsert(kFirstBrush, frame::imageName("SpaPenalTool_%d_1.png", kFirstBrush), kBrushInsertAt[0]);
    addToolInsert(kSecondBrush, frame::imageName("SpaPenalTool_%d_1.png", kSecondBrush), kBrushInsertAt[1]);
    Sprite& firstBrush = *inHandImage(kFirstBrush);
    const Size brushSize = firstBrush.getContentSize();
    brushSparkle[kFirstBrush] = frame::addParticles(firstBrush, "SpaTool12Partical.plist",
                                                    {brushSize.width / 2, brushSize.height / 2}, -1, false);
    brushSparkle[kSecondBrush] = frame::addParticles(*inHandImage(kSecondBrush), "SpaTool13Partical.plist",
                                                     kSecondBrushSparkleAt, 1, false);

    cucumberTurn = 1;
    // Touches start last because the tool handlers dereference the sprites, foam and sparkles made
    // above without checking for null.
    startTouches();
    return true;
}

// --- Taking, using and putting back ----------------------------------------------------------------------

void SpaVIew::onToolTaken(int tool) {
    switch (tool) {
        case kFirstMask:
        case kSecondMask:
            // Both ends of the stroke begin at the finger. Otherwise the first rub would run from
            // the park point, where onToolPutBack left them.
            prevStampPoint = stampPoint = touch().inGame();
            // A cover that is still ready is kept, so picking the same mask up again goes on with
            // the parts already rubbed. After a shower the flag is false: the face is drawn
            // afresh, with the dust as it now stands, and the washed mask gets its full opacity
            // back.
            if (!coverReady) {
                coverReady = true;
                resetTexture();
                mask->setOpacity(255);
            }
            break;
        case kShower:
        case kMaskShower:
        case kSecondMaskShower:
            // Rinsing fades the mask, so the next mask tool taken has to start from a new cover.
            coverReady = false;
            frame::playEffect(frame::kShowerSound, true);
            // Puts the shower at its working place already on pick-up, before the first move.
            placeInHand(tool, touch().inScene() + frame::kShowerWork.hand);
            break;
        case kSteamer:
            frame::playEffect("spa_steam machine.mp3", true);
            break;
        case kFirstBrush:
        case kSecondBrush:
            prevStampPoint = stampPoint = touch().inGame();
            break;
        default:
            break;
    }
}

// For each tool the hand and probe are placed first and the work is done after, because the work
// methods test the probe where it now stands. Swapping the two would test the place of the
// previous move.
void SpaVIew::onToolMoved(int tool) {
    switch (tool) {
        case kSoapFirst:
        case kSoapFirst + 1:
        case kSoapLast:
            placeInHand(tool, touch().inScene());
            // The soaps place the probe themselves, 70 above the finger, and leave its scale
            // alone.
            hitProbe()->setPosition(touch().inGame() + kSoapProbe);
            // The bubble helper decides which spots the probe has reached and calls back with the
            // spot's number; CreateBubbl then supplies the image and foam of the active soap.
            bubbles.raiseUnder(*hitProbe(), *inHandImage(activeTool()),
                               [this](int spot) { CreateBubbl(spot); });
            break;
        case kShower:
        case kMaskShower:
        case kSecondMaskShower:
            placeTool(tool, frame::kShowerWork, frame::kShowerCeiling);
            rinse(tool);
            break;
        case kFirstMask:
        case kSecondMask:
            placeTool(tool, kMaskWork);
            applyMask();
            break;
        case kSteamer:
            placeTool(tool, kSteamerWork);
            steamEyes();
            break;
        case kTweezers:
            placeTool(tool, kTweezersWork);
            pluckBrows();
            break;
        case kFirstBrush:
            placeInHand(tool, touch().inScene());
            // Where the brush is: the finger in gameLayer space (the scene-layer point would miss the
            // face by the frame's offset on tall and wide screens).
            placeProbe(touch().inGame(), kFirstBrushProbeScale);
            brushDirt(tool);
            break;
        case kSecondBrush:
            placeTool(tool, kSecondBrushWork);
            brushDirt(tool);
            break;
        default:
            break;
    }
}

void SpaVIew::onToolPutBack(int tool) {
    // Shrinks the foam to nothing, so the soap does not carry the old lather the next time it is
    // taken.
    if (tool >= kSoapFirst && tool <= kSoapLast) soapFoam[tool]->setScale(0);
    if (tool == kFirstMask || tool == kSecondMask || tool == kFirstBrush || tool == kSecondBrush) {
        prevStampPoint = stampPoint = frame::kParkPoint;
        // The image's tag is the sparkle latch that brushDirt uses. It has to return to 0 together
        // with the stop below, or the latch would still say the sparkle is playing at the next
        // contact.
        inHandImage(tool)->setTag(0);
        brushSparkle[kFirstBrush]->stopSystem();
        brushSparkle[kSecondBrush]->stopSystem();
    }
    if (tool == kTweezers) {
        inHandImage(tool)->stopAllActions();  // a snap still running would put the open image back
        inHandImage(tool)->setTexture("SpaUseTool_11.png");
    }
}

// --- Bubbles and showers ---------------------------------------------------------------------------------

void SpaVIew::CreateBubbl(int spot) {
    bubbles.raise(spot, frame::imageName("Bubble_Color_%d.png", activeTool() + 7), soapFoam[activeTool()]);
}

// The first shower washes dust 1 five steps a move and rinses the bubbles; the mask pages' showers wash
// dust 2 or 3 one step a move (finished one move after reaching 0) and the mask.
void SpaVIew::rinse(int tool) {
    // Reads the probe's box after onToolMoved has placed it; the first shower needs nothing else
    // and returns before the mask is touched.
    const Rect probe = hitProbe()->getBoundingBox();
    if (tool == kShower) {
        graphics::fadeOnContact(probe, *dust[0], 5, 5);
        bubbles.rinse([this](const petal::Node& b) { return probeTouches(b); });
        return;
    }
    // Tool 6 washes dust 2 and tool 8 dust 3. A layer at opacity 255 takes 255 moves in contact to
    // reach 0, and the next one tags it as finished.
    Sprite& layer = *dust[tool == kMaskShower ? 1 : 2];
    if (probeTouches(layer) && layer.getTag() != graphics::kFinishedTag) {
        if (layer.getOpacity() > 0)
            layer.setOpacity(layer.getOpacity() - 1);
        else
            layer.setTag(graphics::kFinishedTag);
    }
    // The mask fades on its own test, whether or not the dust is finished. It gets no finished
    // tag, because its opacity is set back to 255 for the next use.
    if (probeTouches(*mask) && mask->getOpacity() > 0) mask->setOpacity(mask->getOpacity() - 1);
}

// --- Masks under the cover -------------------------------------------------------------------------------

void SpaVIew::resetTexture() {
    if (!coverTarget) return;
    graphics::captureUnsqueezed([&] {
        // The list runs from back to front and repeats the z order from init: dust 5 first and
        // dust 1 last, then eye dust and brows. The mask is left out because it is what rubbing
        // must reveal. A new face sprite at or below the cover has to be added here too, or it
        // vanishes behind the cover.
        graphics::drawInto(*coverTarget, {body, dirt[0], dirt[1], dust[4], dust[3], dust[2], dust[1], dust[0],
                                          leftEyeDust, rightEyeDust, eyebrow, browPieces[0], browPieces[1],
                                          browPieces[2], browPieces[3], browPieces[4], browPieces[5]});
    });
}

void SpaVIew::applyMask() {
    // Only the sound waits for the cooldown, so it does not start again on each move; the rubbing
    // below happens on every move, over the mask or not.
    if (graphics::isArmed(*hitProbe()) && probeTouches(*mask)) {
        graphics::startCooldown(*hitProbe(), graphics::kProbeCooldownOpacity, graphics::kProbeSoundGap);
        frame::playEffect(sounds::Cream);
    }
    stampPoint = touch().inGame();
    // Rubs a stroke from the previous point to the finger out of the cover, shifted by the stamp
    // offset to lie at the tool and not under the finger. The mask shows through where the cover
    // is gone.
    frame::eraseCover(coverTarget, *brushStamp, prevStampPoint, stampPoint, kMaskStampOffset);
}

// --- Steamer, tweezers and brushes -----------------------------------------------------------------------

// One eye at a time: the left one while it is not clean.
void SpaVIew::steamEyes() {
    const Rect probe = hitProbe()->getBoundingBox();
    // A true result ends the move here, so the right eye gets its turn only once the call for the
    // left one returns false.
    if (graphics::fadeOnContact(probe, *leftEyeDust, 2, 10)) return;
    graphics::fadeOnContact(probe, *rightEyeDust, 2, 10);
}

// One piece at a time: the probe stays tagged until the plucked piece has gone, about 0.7 s.
void SpaVIew::pluckBrows() {
    for (Sprite* piece : browPieces) {
        // Tested inside the loop, so it also ends the loop right after a piece is plucked: where
        // two pieces overlap under the probe, one move takes only the first in the list.
        if (hitProbe()->getTag() == graphics::kFinishedTag) return;
        if (piece->getTag() == graphics::kFinishedTag || !probeTouches(*piece)) continue;
        // Tagged before the fall starts, so the falling piece cannot be plucked a second time.
        piece->setTag(graphics::kFinishedTag);
        hitProbe()->setTag(graphics::kFinishedTag);
        const Vec2 at = piece->getPosition();
        const float angle = float(randomInt(-200, 200));
        // The piece drops 200 while turning and fading to 150 for 0.5 s, then fades out in 0.2 s.
        // Only the callback at the end parks it and frees the probe for the next piece.
        piece->runAction(
            Sequence::create(Spawn::create(MoveTo::create(0.5f, Vec2{at.x, at.y - 200}),
                                           RotateTo::create(0.5f, angle), FadeTo::create(0.5f, 150)),
                             FadeTo::create(0.2f, 0), CallFunc::create([this, piece] {
                                 piece->setPosition(frame::kParkPoint);
                                 hitProbe()->setTag(0);
                             })));
        Sprite& tweezers = *inHandImage(kTweezers);
        // The last frame is the resting image, the same one onToolPutBack sets when it cuts the
        // snap short.
        tweezers.runAction(Animate::create({"SpaUseTool_11_1.png", "SpaUseTool_11.png"}, 0.1f));
        frame::playEffect("scissors_cut.mp3");
    }
}

// Dust 5 drives the sound and the sparkles of both brushes; tool 12 wears dust 4 and dirt 1 away, tool 13
// dust 5 and dirt 2.
void SpaVIew::brushDirt(int tool) {
    Sprite& hand = *inHandImage(tool);
    if (probeTouches(*dust[4])) {
        if (graphics::isArmed(*hitProbe())) {
            graphics::startCooldown(*hitProbe(), graphics::kProbeCooldownOpacity, graphics::kProbeSoundGap);
            frame::playEffect(sounds::Brush);
        }
        // The latch on the in-hand image's tag remembers whether the sparkle already plays from
        // one move to the next.
        frame::sparkleInContact(*brushSparkle[tool], hand, kBrushLatch);
    } else {
        frame::sparkleOutOfContact(*brushSparkle[tool], hand, kBrushLatch);
    }
    Sprite& layer = *dust[tool == kFirstBrush ? 3 : 4];
    Sprite& under = *dirt[tool == kFirstBrush ? 0 : 1];
    if (!probeTouches(layer) || layer.getTag() == graphics::kFinishedTag) return;
    // Wears one step a move down to 4, then the next contact clears the rest: a layer at 255 is
    // done after 252 moves. The dirt below fades along and is held at 0 if it gets there first.
    if (layer.getOpacity() >= 5) {
        layer.setOpacity(layer.getOpacity() - 1);
        under.setOpacity(under.getOpacity() > 0 ? under.getOpacity() - 1 : 0);
    } else {
        layer.setOpacity(0);
        // Dirt that began more opaque than the dust would still show, so both end together; the
        // tag then stops further work on this pair.
        under.setOpacity(0);
        layer.setTag(graphics::kFinishedTag);
    }
}

// --- Cucumbers -------------------------------------------------------------------------------------------

void SpaVIew::onThumbChosen(int thumb) {
    Sprite& eye = cucumberTurn == 1 ? *leftCucumber : *rightCucumber;
    // The same slice again on the eye whose turn it is does nothing and keeps the turn. Choosing 3
    // three times gives 3 to the left eye, then to the right, and the third choice is ignored.
    if (eye.getTag() == thumb) return;
    eye.setTexture(frame::imageName("SpaCacumber_%d.png", thumb));
    eye.setTag(thumb);
    cucumberTurn = cucumberTurn == 1 ? 2 : 1;
    ringSparkle->setPosition(eye.getPosition());
    // Restarts the burst after it has been moved, so the sparkles come from the eye just covered.
    ringSparkle->resetSystem();
    frame::playEffect(sounds::Ring);
}

// --- Page changes ----------------------------------------------------------------------------------------

// Wipes the page's temporary work (bubbles, cover, mask, cucumbers); the faded dust and dirt, the eyes and
// the plucked brows stay. Arriving on a mask page prepares its mask under a fresh cover.
void SpaVIew::RemoveAllTool() {
    // The mask pages get their cover at the end of this method, so onToolTaken need not draw it
    // again until a shower has been used.
    coverReady = true;
    setActiveTool(0);
    mask->setOpacity(0);
    if (coverTarget) coverTarget->clear(0, 0, 0, 0);
    frame::parkThumbPanel(*sidePanel().sprite());
    for (Sprite* cucumber : {leftCucumber, rightCucumber}) {
        cucumber->setTexture("SpaCacumber_0.png");
        // Tag 0 matches no thumbnail, as they count from 1, so any slice can be chosen again.
        cucumber->setTag(0);
    }
    bubbles.removeAll(false);  // the numbering goes on
    // Page 1 holds tools 5 and 6 and page 2 tools 7 and 8. The mask can go to full opacity at once
    // because the cover drawn just before hides it; without a render target it shows as a whole
    // straight away.
    if (toolPage() == 1 || toolPage() == 2) {
        resetTexture();
        mask->setTexture(toolPage() == 1 ? "SpaMask_1.png" : "SpaMask_2.png");
        mask->setOpacity(255);
    }
}
