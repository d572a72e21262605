// Level 1, the hair spa: its sprites, tools and the work of each tool on the activity frame.
//
// Sections: creation · tap tools (candles, bath) · taking, using and putting back the drag tools ·
// bubbles · shampoo under the cover · dryer and towel · page changes.
#include "scenes/levels/HairSpa.h"

#include "engine/action/actions.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "graphics/BrushStroke.h"
#include "graphics/Capture.h"
#include "graphics/Progress.h"
#include "scenes/frame/Bubbles.h"
#include "scenes/frame/LevelParts.h"
#include "scenes/frame/SettingPanel.h"
#include "state/DesignSpace.h"
#include "state/SharedState.h"
#include "state/SoundNames.h"

using namespace petal;

RefPtr<Scene> HairSpa::createScene() {
    return createActivityScene<HairSpa>();
}

// --- Creation ------------------------------------------------------------------------------------------

bool HairSpa::init() {
    ActivitySetup setup;
    setup.eventNumber = 1;
    setup.mapLevel = 1;
    setup.hintTarget = {306, 720};
    setup.analyticsName = "HairSpa";
    setup.backgroundImage = "HairSpa_Bg.png";
    setup.hitProbeImage = "Bubble_Color_8.png";
    setup.toolPanelImage = "HairSpaDownPenal.png";
    setup.hitProbeZ = 100;
    setup.lastPage = kLastPage;
    setup.toolPositions.assign(std::begin(kToolPositions), std::end(kToolPositions));
    setup.iconPattern = "HairSpaPenalTool_%d.png";
    setup.inHandPattern = "HairSpaUseTool_%d.png";
    setup.inHandImage.assign(std::begin(kInHandImage), std::end(kInHandImage));
    // Everything after this point works on gameLayer(), so a failed frame setup ends init() here,
    // before any sprite is made.
    if (!initActivity(setup)) return false;
    bubbles.setLayer(gameLayer());

    Node& game = *gameLayer();
    smallCandle = frame::addDesignSprite(game, "Candal_Use_3.png", kSmallCandleAt, 0, "smallCandle");
    // What is not chosen yet stays in the tree at opacity 0. The tools only change opacity and
    // texture and never add or remove these sprites, so the member pointers stay valid while the
    // scene lives.
    smallCandle->setOpacity(0);
    // 0 stands for no choice. It cannot clash with a real one, since candles 1 to 3 store 10, 20
    // or 30.
    smallCandle->setTag(0);
    for (int i = 0; i < 2; ++i) {
        brushSparkles[i] =
            frame::addParticles(game, "brush_effect.plist", design::point(kSparkleAt[i]), 0, false);
        brushSparkles[i]->setScale(design::scale(1));
    }
    waterBloom =
        frame::addParticles(game, "WaterFlowerPartical.plist", design::point(kWaterBloomAt), 0, false);
    waterBloom->setScale(design::scale(1));
    bathWaterTop = frame::addDesignSprite(game, "SpaWaterColor_5.png", kBathAt, 0, "bathWaterTop");
    bathWaterTop->setOpacity(0);
    body = frame::addDesignSprite(game, "HairSpa_Body.png", kHairAt, 0, "body");
    emptyBath = frame::addDesignSprite(game, "SpaWaterColor_0.png", kBathAt, 0, "emptyBath");
    bathWater = frame::addDesignSprite(game, "SpaWaterColor_0.png", kBathAt, 0, "bathWater");
    bathWater->setOpacity(0);
    // This tag also speaks for bathWaterTop, which carries none of its own; chooseBath() changes
    // the two sprites together.
    bathWater->setTag(0);
    bigCandle = frame::addDesignSprite(game, "Candal_Use_4.png", kBigCandleAt, 0, "bigCandle");
    bigCandle->setOpacity(0);
    bigCandle->setTag(0);
    towel = frame::addDesignSprite(game, "HairSpaTowelInHair.png", kTowelAt, 0, "towel");
    towel->setOpacity(0);
    // Wet hair is the one hair state left visible at the start. RemoveAllTool() returns to the
    // same state: wet hair 255, dry hair and towel 0.
    wetHair = frame::addDesignSprite(game, "HairSpa_DHair.png", kHairAt, 0, "wetHair");
    dryHair = frame::addDesignSprite(game, "HairSpa_Dry_Hair.png", kHairAt, 0, "dryHair");
    dryHair->setOpacity(0);
    shampooLayer = frame::addDesignSprite(game, "hair_ShmpooLayer.png", kHairAt, 0, "shampooLayer");
    shampooLayer->setOpacity(0);

    // The cover lies on the scene layer above gameLayer; the shampoo shows where it is rubbed away.
    // Without a render target (the driver refused one) the level plays on without the cover.
    coverTarget = frame::addEraseCover(*gameLayer(), *this, 0, design::viewPoint(kCoverAt));

    // The local RefPtr ends with init(). addChild() keeps the stamp alive, so the plain pointer
    // brushStamp can still be used for rubbing later.
    RefPtr<Sprite> stamp = graphics::makeBrushStamp();
    stamp->setName("brushStamp");
    addChild(stamp, -500);
    brushStamp = stamp.get();

    for (const char* file : {"spa_hotAir.plist", "spa_bubble.plist"}) {
        ParticleSystem* air = frame::addParticles(*this, file, design::viewPoint(kSpaParticlesAt), 0, true);
        air->setScale(design::scale(1));
    }

    buildToolStrip();

    // Each soap, 8 to 10, carries its own foam, at scale 0 until bubbles are raised with it. The
    // array is indexed by tool number, and its entries for other tools stay null.
    for (int tool = kSoapFirst; tool <= kSoapLast; ++tool) {
        RefPtr<Sprite> foam = Sprite::create(frame::imageName("Bubble_Color_%d.png", tool));
        foam->setPosition(kFoamAt);
        foam->setScale(0);
        inHandImage(tool)->addChild(foam);
        soapFoam[tool] = foam.get();
    }
    for (int tool : {int(kShower), int(kSecondShower)})
        frame::addShowerSpray(*inHandImage(tool));
    frame::addParticles(*inHandImage(kDryer), "spa_dryer.plist", kDryerAirAt, -1, true);

    // The touch handlers use the pointers set above, mostly without a null check, so touches start
    // only when all of it is built.
    startTouches();
    return true;
}

// --- Tap tools: candles and bath colours ---------------------------------------------------------------

void HairSpa::onToolIconTouched(int tool) {
    // Tools 1 to 7 have no in-hand image and do their whole work on the tap. Tool 8 and above go
    // to the base class, which leads to the drag handlers below.
    if (tool > kBathLast) {
        ActivityLayer::onToolIconTouched(tool);
        return;
    }
    frame::playEffect(sounds::Click);
    lockInput(frame::kTurnLock);
    bounceIcon(tool);
    // Tools above 7 have already returned, so after 1 to 3 and 4 only the bath colours 5 to 7
    // reach the last branch.
    if (tool <= kCandleLast)
        chooseCandle(tool);
    else if (tool == kBigCandle)
        chooseBigCandle();
    else
        chooseBath(tool);
}

// A choice taken again puts its light out; the sprite's tag holds the choice (10 x tool) or 0.
void HairSpa::chooseCandle(int tool) {
    const int choice = 10 * tool;
    smallCandle->stopAllActions();  // a candle still fading in must not light up after being put out
    smallCandle->setOpacity(0);
    // The texture is changed while the candle is at opacity 0, so the swap itself is not seen.
    smallCandle->setTexture(frame::imageName("Candal_Use_%d.png", tool));
    // Tapping candle 2 turns the tag from 0 to 20 and lights it. A second tap finds 20, sets 0 and
    // leaves the candle dark. Tapping candle 3 instead finds 20, not 30, and goes on to light the
    // new candle.
    if (smallCandle->getTag() == choice) {
        smallCandle->setTag(0);
        return;
    }
    // The tag is set at once, not when the light appears, so a second tap during the delay already
    // counts as putting the candle out. stopAllActions() then drops the waiting sequence with its
    // sparkles and sound.
    smallCandle->setTag(choice);
    smallCandle->runAction(Sequence::create(DelayTime::create(kLightDelay), CallFunc::create([this] {
                                                for (ParticleSystem* sparkle : brushSparkles)
                                                    sparkle->resetSystem();
                                                frame::playEffect(sounds::Sparkle);
                                                settingPanel()->play_vocal();
                                            }),
                                            FadeTo::create(1, 255)));
}

// The big candle has its own sprite and tag, so it can burn together with a small one and neither
// puts the other out. It works as chooseCandle() does, without a texture to swap.
void HairSpa::chooseBigCandle() {
    const int choice = 10 * kBigCandle;
    bigCandle->stopAllActions();
    bigCandle->setOpacity(0);
    if (bigCandle->getTag() == choice) {
        bigCandle->setTag(0);
        return;
    }
    bigCandle->setTag(choice);
    bigCandle->runAction(Sequence::create(DelayTime::create(kLightDelay), CallFunc::create([this] {
                                              waterBloom->resetSystem();
                                              frame::playEffect(sounds::Sparkle);
                                              settingPanel()->play_vocal();
                                          }),
                                          FadeTo::create(1, 255)));
}

// Shows a bath colour as two sprites over one tag. Colour 6 loads SpaWaterColor_6_1.png and
// SpaWaterColor_6.png and stores 60; taking 6 again leaves both at opacity 0. emptyBath is never
// changed, so the bath itself remains.
void HairSpa::chooseBath(int tool) {
    const int choice = 10 * tool;
    // An earlier fade must be stopped as well as reset, or it would go on raising the opacity
    // after the water was taken away.
    for (Sprite* water : {bathWater, bathWaterTop}) {
        water->stopAllActions();
        water->setOpacity(0);
    }
    bathWaterTop->setTexture(frame::imageName("SpaWaterColor_%d_1.png", tool));
    bathWater->setTexture(frame::imageName("SpaWaterColor_%d.png", tool));
    if (bathWater->getTag() == choice) {
        bathWater->setTag(0);
        return;
    }
    bathWater->setTag(choice);
    for (Sprite* water : {bathWater, bathWaterTop})
        water->runAction(FadeTo::create(1, 255));
}

// --- Drag tools ------------------------------------------------------------------------------------------

void HairSpa::onToolTaken(int tool) {
    switch (tool) {
        case kShampoo:
            // Both points start at the finger. onTouchFinished() left them at the park point, and
            // a stroke begun from there would run across the cover.
            prevStampPoint = stampPoint = touch().inScene();
            // The cover is drawn only on the first taking after a shower or a page change. Putting
            // the shampoo down and taking it again keeps what was already rubbed free.
            if (!coverReady) {
                coverReady = true;
                resetTexture();
                // The shampoo becomes opaque only after the cover has been drawn over it; the
                // other way round it would not yet be hidden.
                shampooLayer->setOpacity(255);
            }
            break;
        case kDryer:
            frame::playEffect("Dryer.mp3", true);
            break;
        case kShower:
        case kSecondShower:
            // The next taking of the shampoo must draw a whole cover again and bring shampooLayer
            // back from whatever opacity the washing left.
            coverReady = false;
            frame::playEffect(frame::kShowerSound, true);
            placeInHand(tool, touch().inScene() + frame::kShowerWork.hand);
            break;
        default:
            break;
    }
}

void HairSpa::onToolMoved(int tool) {
    // In each branch the tool is placed first and its work step follows, so that the step deals
    // with the finger's present position.
    if (tool >= kSoapFirst && tool <= kSoapLast) {
        placeTool(tool, kSoapWork);
        bubbles.raiseUnder(*hitProbe(), *inHandImage(activeTool()), [this](int spot) { CreateBubbl(spot); });
    } else if (tool == kShower || tool == kSecondShower) {
        placeTool(tool, frame::kShowerWork, frame::kShowerCeiling);
        // Both showers look and move alike and differ only here: the first removes soap bubbles,
        // the second thins the shampoo.
        if (tool == kShower)
            bubbles.rinse([this](const petal::Node& b) { return probeTouches(b); });
        else
            washOffShampoo();
    } else if (tool == kShampoo) {
        placeTool(tool, kShampooWork);
        applyShampoo();
    } else if (tool == kDryer) {
        placeTool(tool, kDryerWork);
        dryHairStep();
    } else if (tool == kTowel) {
        placeTool(tool, kTowelWork);
        wrapTowel();
    }
}

// The foam goes back to scale 0 so that the soap is bare when next taken. The range check is
// needed because soapFoam is null for other tools.
void HairSpa::onToolPutBack(int tool) {
    if (tool >= kSoapFirst && tool <= kSoapLast) soapFoam[tool]->setScale(0);
}

void HairSpa::onTouchFinished() {
    prevStampPoint = stampPoint = frame::kParkPoint;
}

// --- Bubbles ---------------------------------------------------------------------------------------------

void HairSpa::CreateBubbl(int spot) {
    // Valid only while a soap is the active tool, as in onToolMoved(). With soap 9 it uses
    // Bubble_Color_9.png and soapFoam[9]; for a tool outside 8 to 10 the foam pointer would be
    // null.
    bubbles.raise(spot, frame::imageName("Bubble_Color_%d.png", activeTool()), soapFoam[activeTool()]);
}

// --- Shampoo under the cover -----------------------------------------------------------------------------

void HairSpa::resetTexture() {
    // Both callers still make shampooLayer opaque afterwards, so without a cover the shampoo is
    // visible at once instead of being rubbed free.
    if (!coverTarget) return;
    // The cover is a child of the scene layer, so the gameLayer sprites are drawn shifted to where they
    // appear.
    graphics::captureUnsqueezed([&] { graphics::drawShifted(*coverTarget, {body, wetHair}); });
}

void HairSpa::applyShampoo() {
    // The cooldown, kept on the probe, limits only how often the sound plays. The rubbing below
    // runs on every move, so the stroke does not wait for it.
    if (graphics::isArmed(*hitProbe()) && probeTouches(*shampooLayer)) {
        graphics::startCooldown(*hitProbe(), graphics::kProbeCooldownOpacity, graphics::kProbeSoundGap);
        frame::playEffect(sounds::Cream);
    }
    stampPoint = touch().inScene();
    frame::eraseCover(coverTarget, *brushStamp, prevStampPoint, stampPoint, kShampooStampOffset);
}

// Each move in contact takes one step of opacity, so full shampoo needs 255 such moves. The check
// above 0 keeps the value from going below its range.
void HairSpa::washOffShampoo() {
    if (probeTouches(*shampooLayer) && shampooLayer->getOpacity() > 0)
        shampooLayer->setOpacity(shampooLayer->getOpacity() - 1);
}

// --- Dryer and towel -------------------------------------------------------------------------------------

// One step of the cross-fade from wet to dry hair per move; nothing while the towel is on.
void HairSpa::dryHairStep() {
    if (!probeTouches(*dryHair) || towel->getOpacity() != 0) return;
    // The two opacities change together and add up to 255: after 100 steps dry hair is at 100 and
    // wet hair at 155. At 255 the fade is over, and this return keeps the value from going past
    // its limit.
    if (dryHair->getOpacity() == 255) {
        wetHair->setOpacity(0);
        return;
    }
    dryHair->setOpacity(dryHair->getOpacity() + 1);
    if (wetHair->getOpacity() > 0) wetHair->setOpacity(wetHair->getOpacity() - 1);
}

// The towel goes on as soon as it touches, without waiting for the touch to end.
void HairSpa::wrapTowel() {
    if (!probeTouches(*towel) || towel->getOpacity() != 0) return;
    // Any opacity other than 0 means the towel is on. Setting 1 now, before the fade has begun,
    // stops a second wrapping and any further dryer step during the 0.3 s.
    towel->setOpacity(1);
    inHandImage(kTowel)->setPosition(frame::kParkPoint);
    hitProbe()->setPosition(frame::kParkPoint);
    towel->runAction(FadeTo::create(0.3f, 255));
    // Both hairs are faded because the dryer may have stopped at any mixture of the two.
    wetHair->runAction(FadeTo::create(0.3f, 0));
    dryHair->runAction(FadeTo::create(0.3f, 0));
    toolIcon(kTowel)->setVisible(true);
    // The touch may still be down. With no active tool its further moves no longer drag the towel,
    // whose image and probe were parked above.
    setActiveTool(0);
}

// --- Page changes ----------------------------------------------------------------------------------------

void HairSpa::RemoveAllTool() {
    coverReady = false;
    // The cover holds a picture of the wet hair above the gameLayer sprites. Left in place, it
    // would hide the dryer's and the towel's changes on the next page.
    if (coverTarget) coverTarget->clear(0, 0, 0, 0);
    shampooLayer->setOpacity(0);
    // The dried hair and the towel are kept only on the dryer and towel page.
    if (toolPage() != kLastPage) {
        // wrapTowel() may still be fading these three, and a running fade would overwrite the
        // opacities set below.
        for (Sprite* sprite : {wetHair, towel, dryHair})
            sprite->stopAllActions();
        wetHair->setOpacity(255);
        // This also frees the dryer and the towel for use again, since both refuse to work while
        // the towel's opacity is not 0.
        towel->setOpacity(0);
        dryHair->setOpacity(0);
    }
    bubbles.removeAll(true);
    // Page 3 holds the shampoo and the second shower. The cover is drawn after the reset above, so
    // it captures the wet hair at full opacity. coverReady stays false, so the first taking of the
    // shampoo draws it once more.
    if (toolPage() == 3) {
        resetTexture();
        shampooLayer->setOpacity(255);
    }
}
