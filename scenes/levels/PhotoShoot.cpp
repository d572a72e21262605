// Level 8, the photo shoot: the girl, the backdrop and effect lists, the camera and its flash, the photo and
// the popup that frames it.
//
// Sections: creation · touches · choices · the photo · the popup.
#include "scenes/levels/PhotoShoot.h"

#include "bridge/NativeBridge.h"
#include "engine/action/actions.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "graphics/Gallery.h"
#include "graphics/Snapshots.h"
#include "scenes/frame/LevelParts.h"
#include "scenes/frame/SettingPanel.h"
#include "scenes/frame/SidePanel.h"
#include "scenes/menu/MenuParts.h"
#include "state/DesignSpace.h"
#include "state/SettingsKeys.h"
#include "state/SharedState.h"
#include "state/SoundNames.h"

using namespace petal;

namespace {

// A turn about the vertical axis and back.
RefPtr<FiniteTimeAction> turnAndBack() {
    // One second in all: half a second round and half a second back. The 0.6 s delay in
    // ThumbEnteryEffect is timed against this length.
    RefPtr<TurnAroundY> turn = TurnAroundY::create(0.5f, 0, 360);
    return Sequence::create({turn, turn->reverse()});
}

// Tag of a thumbnail's first turn, which the open list's second turn takes over.
constexpr int kFirstTurnTag = 361;

}  // namespace

RefPtr<Scene> PhotoShoot::createScene() {
    return createActivityScene<PhotoShoot>();
}

// --- Creation ------------------------------------------------------------------------------------------

bool PhotoShoot::init() {
    ActivitySetup setup;
    setup.eventNumber = 8;
    setup.mapLevel = 8;
    setup.analyticsName = "PhotoShoot";
    setup.backgroundImage = "PhotoSchoot_Bg_1.png";
    setup.hitProbeImage = "Bubble_Color_8.png";
    setup.thumbPanelImage = "DressupSidePenal.png";
    // The category number doubles as the list's tool number, so photoCategory can be handed
    // straight to listOf and setOpenTool. Entries count from 1, like the numbers in the image
    // names.
    for (int c = 1; c <= kCategoryCount; ++c) {
        ChoiceList list;
        list.tool = c;
        list.first = 1;
        list.images = choiceImages("PhotoShoot_Sub_Thumb_%d_%d.png", c, 1, kEntryCount[c]);
        setup.choiceLists.push_back(std::move(list));
    }
    // The code below uses the background, the game layer and the side panel, so it must not run
    // when the base setup has failed.
    if (!initActivity(setup)) return false;

    // The backdrop stays put while the girl stands a little right and down of centre.
    keepBackgroundStill();
    const Vec2 shift = design::point(kGameLayerShift);
    gameLayer()->setPosition(GameLayerPositionX + shift.x, GameLayerPositionY + shift.y);
    bgSparkle = frame::addParticles(*this, "BgPartical.plist", background()->getPosition(), -1, false);

    character::Outfit outfit;
    // character::kCategoryCount counts the parts of the outfit; the kCategoryCount used for the
    // lists and icons is this scene's own. The back of the dress takes the number saved for
    // category 2, so it matches items[2].
    for (int c = 1; c <= character::kCategoryCount; ++c)
        outfit.items[c] = DressupItemSelect[c];
    outfit.dressBack = DressupItemSelect[2];
    outfit.hairRing = false;
    // The whole girl is assigned here, so FairyCreate has to come afterwards: it fills in
    // girl.wings, which this assignment would overwrite.
    girl = character::compose(*gameLayer(), outfit);
    FairyCreate();

    RefPtr<Sprite> camera = Sprite::create("CamarBtn.png");
    camera->setName("cameraButton");
    camera->setPosition(design::viewPoint(kCameraAt));
    camera->setScale(design::scale(1));
    // The pulse runs from the start, but the button stays hidden until ParticalRun shows it.
    // handleTouchBegan checks the visibility, so a hidden camera takes no taps.
    camera->setVisible(false);
    camera->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.2f, design::scale(0.9f)), ScaleTo::create(0.2f, design::scale(1))})));
    cameraButton = camera.get();
    addChild(camera, 10);

    buildPanels();

    for (int i = 1; i <= kEffectCount; ++i) {
        // Effect i belongs to entry i of category 2. A rising effect starts at the bottom edge of
        // the design area (y = 0), the others at the top (y = 1136), both in the middle at x =
        // 320.
        ParticleSystem* effect =
            frame::addParticles(*gameLayer(), ("PhotoShootPartical_" + std::to_string(i) + ".plist").c_str(),
                                design::point(320, kEffectRises[i] ? 0 : 1136), 10, false);
        effect->setVisible(false);
        // The tag holds the on/off state that ParticalRun toggles: 0 is off, kOnTag is on.
        effect->setTag(0);
        photoEffects[i] = effect;
    }

    RefPtr<Sprite> flash = Sprite::create("PhotoShoot_Camera_Flash.png");
    flash->setName("cameraFlash");
    flash->setPosition(design::viewPoint(design::kCentre));
    flash->setScale(design::scale(2));
    // The flash stays in the tree at zero opacity; pressCamera raises it to 255 and lets it fade.
    flash->setOpacity(0);
    cameraFlash = flash.get();
    addChild(flash, 10);

    menu::addDarkBar(this, design::viewPoint(320, 0).x);

    startTouches();
    lockInput(kStartLock);
    return true;
}

void PhotoShoot::buildPanels() {
    const Vec2 r = design::viewRatio();
    RefPtr<Sprite> panel = Sprite::create("PhotoSchootPenal.png");
    panel->setName("categoryPanel");
    // The panel waits 600 units to the left of its place, then slides in after one second. The
    // Spawn below starts the sound together with the slide, not after it.
    panel->setPosition(kCategoryPanelAt.x * design::widthFactor() - 600,
                       kCategoryPanelAt.y * design::heightFactor());
    panel->setScale(design::scale(1));
    panel->runAction(Sequence::create(
        {DelayTime::create(1),
         Spawn::create({MoveTo::create(0.3f, {kCategoryPanelAt.x * r.x, kCategoryPanelAt.y * r.y}),
                        CallFunc::create([] { frame::playEffect(sounds::PanelEntry); })})}));
    categoryPanel = panel.get();
    addChild(panel, 10);
    for (int n = 1; n <= kCategoryCount; ++n) {
        RefPtr<Sprite> icon = Sprite::create(frame::imageName("PhotoShoottIcon_%d.png", n));
        // Icon positions are in the panel's space: the icons travel with the panel, and touches
        // must be converted with touchIn before they are compared.
        icon->setPosition(kCategoryIconAt[n]);
        categoryIcons[n] = icon.get();
        categoryPanel->addChild(icon, 10);
    }

    buildThumbPanel();
}

void PhotoShoot::FairyCreate() {
    girl.wings = frame::addSavedWings(*gameLayer(), NativeBridge::GetUserDefaultInt(keys::FairySelect));
}

// --- Touches -------------------------------------------------------------------------------------------

Vec2 PhotoShoot::touchIn(const Node& node) const {
    // Bounding boxes are given in the parent's space, so pass the parent of the nodes to be
    // tested: categoryPanel for the icons, photoPopup for its buttons. Going through world space
    // keeps the test right while that parent is moved or scaled.
    return node.convertToNodeSpace(convertToWorldSpace(touch().inScene()));
}

void PhotoShoot::handleTouchBegan() {
    // An open popup swallows every touch, even while it is busy, so nothing behind it can react.
    if (isPlayAreaPopupOpen) {
        if (!popupBusy && photoPopup) pressPopup();
        return;
    }
    // The camera is a direct child of this layer, so its box is compared with the scene point
    // unconverted. It is tested before the icons and wins where they overlap.
    if (cameraButton->isVisible() && cameraButton->getBoundingBox().containsPoint(touch().inScene())) {
        pressCamera();
        return;
    }
    const Vec2 inPanel = touchIn(*categoryPanel);
    for (int n = 1; n <= kCategoryCount; ++n) {
        // The icon of the open category is skipped, so tapping it again does not replay the
        // panel's entry.
        if (n != photoCategory && categoryIcons[n]->getBoundingBox().containsPoint(inPanel)) {
            pressCategory(n);
            return;
        }
    }
}

void PhotoShoot::handleTouchEnded() {
    // While the popup is open only its buttons react.
    if (photoCategory < 1 || isPlayAreaPopupOpen) return;
    const int entry = entryTapped();
    if (entry >= 1) chooseEntry(entry);
}

void PhotoShoot::pressCategory(int category) {
    // photoCategory is below 1 until the first press, so there may be no earlier icon. The one
    // being left is stopped and reset, or it would keep whatever size its animation had reached.
    if (photoCategory >= 1) {
        categoryIcons[photoCategory]->stopAllActions();
        categoryIcons[photoCategory]->setScale(1);
    }
    lockInput(frame::kCategoryPressLock);
    // This must be set before the callback runs, because ThumbEnteryEffect reads it to decide
    // which list to open.
    photoCategory = category;
    Sprite* icon = categoryIcons[category];
    icon->stopAllActions();
    icon->setScale(1);
    frame::pressCategoryButton(*icon, [this] { ThumbEnteryEffect(); });
}

void PhotoShoot::ThumbEnteryEffect() {
    sidePanel().setOpenTool(photoCategory);
    ActivityLayer::ThumbEnteryEffect();  // both lists parked, their thumbnails at rest, the panel coming in
    for (const ChoiceListView& list : sidePanel().lists()) {
        for (Sprite* thumb : list.entries) {
            thumb->setRotation(0);
            RefPtr<FiniteTimeAction> turn = turnAndBack();
            turn->setTag(kFirstTurnTag);
            thumb->runAction(turn);
        }
    }
    // Once the panel is in, the open list's thumbnails turn once more and settle upright. The first turn
    // is still under way then: it stops and the second starts face-on, or the second would take the
    // half-turned width for the thumbnail's own and leave it squashed.
    for (Sprite* thumb : listOf(photoCategory)->entries)
        thumb->runAction(Sequence::create({DelayTime::create(0.6f), CallFunc::create([thumb] {
                                               // At 0.6 s the one-second first turn is 0.1 s into
                                               // its way back. The tag picks out that turn alone,
                                               // so this sequence carries on. A turn about the
                                               // vertical axis leaves the vertical scale untouched,
                                               // which makes it a sound source for the full width;
                                               // this relies on thumbnails being scaled evenly.
                                               thumb->stopActionByTag(kFirstTurnTag);
                                               thumb->setScaleX(thumb->getScaleY());
                                           }),
                                           turnAndBack(), RotateTo::create(0.5f, 0)}));
}

// --- Choices -------------------------------------------------------------------------------------------

ChoiceFeedback PhotoShoot::choiceFeedback(int, int) const {
    return frame::categoryChoiceFeedback();
}

void PhotoShoot::onChoiceChosen(int category, int entry) {
    // Repeated taps on the same entry count too. ParticalRun reads the total only after the delay.
    ++choiceCount;
    if (category == 1) {
        bgSparkle->resetSystem();
        background()->setTexture(frame::imageName("PhotoSchoot_Bg_%d.png", entry));
    }
    // Category and entry are captured by value, so each delayed call handles its own tap even if
    // another choice is made in the meantime. Only the backdrop changes at once.
    runAction(
        Sequence::create({DelayTime::create(frame::kCheerDelay),
                          CallFunc::create([this, category, entry] { ParticalRun(category, entry); })}));
}

void PhotoShoot::ParticalRun(int category, int entry) {
    // From the second choice on; quick taps may have made a third before this runs.
    if (choiceCount >= 2) cameraButton->setVisible(true);
    if (category == 2) {
        ParticleSystem* effect = photoEffects[entry];
        // A second tap on an effect switches it off. Tapping entry 3 twice, for example, sets its
        // tag to kOnTag and then back to 0; the second time the function returns before the voice
        // and the sound. Other effects are left alone, so several can run together.
        if (effect->getTag() == kOnTag) {
            effect->setTag(0);
            effect->stopSystem();
            effect->setVisible(false);
            return;
        }
        effect->setTag(kOnTag);
        effect->setVisible(true);
        effect->resetSystem();
    }
    settingPanel()->play_vocal();
    frame::playEffect("PhotoViewSound.mp3");
}

// --- The photo -----------------------------------------------------------------------------------------

void PhotoShoot::pressCamera() {
    const float w = design::widthFactor(), h = design::heightFactor();
    // The pulse has to end first, or it would go on changing the scale against the squash below.
    cameraButton->stopAllActions();
    cameraButton->setScale(design::scale(1));
    frame::playEffect("CamaraTap.mp3");
    lockInput(kCameraLock);
    // The steps take 0.2 s each, so the flash fires at 0.2 s and PhotoChapture runs at 0.6 s. The
    // width and height factors are applied separately here, squashing first the width and then the
    // height.
    cameraButton->runAction(Sequence::create({ScaleTo::create(0.2f, 0.9f * w, h), CallFunc::create([this] {
                                                  cameraFlash->setOpacity(255);
                                                  cameraFlash->runAction(FadeTo::create(1, 0));
                                              }),
                                              ScaleTo::create(0.2f, w, 0.9f * h), ScaleTo::create(0.2f, w, h),
                                              CallFunc::create([this] { PhotoChapture(); })}));
}

void PhotoShoot::PhotoChapture() {
    // The flash is 0.4 s into its one-second fade at this point, still at about 60% opacity, and
    // is listed here along with the controls. The popup loads the same snapshot, so the save must
    // come first.
    snapshots::savePhoto(*this, *gameLayer(), design::viewPoint(design::kCentre), snapshots::Velmora_PS,
                         {settingPanel(), cameraButton, categoryPanel, sidePanel().sprite(), cameraFlash});
    runAction(Sequence::create({DelayTime::create(0.4f), CallFunc::create([this] { PhotoFreamCreate(); })}));
}

// --- The popup -----------------------------------------------------------------------------------------

void PhotoShoot::PhotoFreamCreate() {
    const float w = design::widthFactor(), h = design::heightFactor(), u = design::uniformFactor();
    // Two flags work together: isPlayAreaPopupOpen holds until closePopup and keeps touches from
    // the scene, while popupBusy blocks the popup's own buttons during an animation.
    popupBusy = true;
    isPlayAreaPopupOpen = true;
    // closePopup only shrinks the popup, so the one from the previous photo is still in the tree
    // and is removed here.
    if (photoPopup) photoPopup->removeFromParent();
    if (popupShade) popupShade->removeFromParent();
    runAction(Sequence::create(
        {DelayTime::create(0.3f), CallFunc::create([] { frame::playEffect(sounds::PopupOpen); })}));

    RefPtr<LayerColor> shade = LayerColor::create({10, 10, 10, 210});
    shade->setName("popupShade");
    popupShade = shade.get();
    addChild(shade, 100);
    RefPtr<Layer> popup = Layer::create();
    popup->setName("photoPopup");
    // This is the game layer's position without the shift applied in init, so the popup does not
    // follow the girl's offset.
    popup->setPosition(GameLayerPositionX, GameLayerPositionY);
    popup->setScale(0);
    photoPopup = popup.get();
    addChild(popup, 100);

    // The popup owns each sprite it is given, so the returned raw pointers last only as long as
    // the popup. Every sprite starts at scale 0 and appears through its own action below.
    auto add = [&](RefPtr<Sprite> sprite, Vec2 at, const char* name) {
        sprite->setPosition(at);
        sprite->setScale(0);
        sprite->setName(name);
        photoPopup->addChild(sprite);
        return sprite.get();
    };
    photoFrame = add(Sprite::create("PhotoFream.png"), design::point(kPhotoAt), "photoFrame");
    RefPtr<Sprite> photo = snapshots::load(snapshots::Velmora_PS, gameLayer()->getContentSize());
    // Loading can give nothing; photoImage is then null and the frame is sized from its own image
    // instead.
    photoImage = photo ? add(photo, design::point(kPhotoAt), "photoImage") : nullptr;
    shareButton =
        add(Sprite::create("ShareBtn.png"),
            {kShareX * w - GameLayerPositionX, GameLayerPositionY + kPopupButtonsY * h}, "shareButton");
    rateButton =
        add(Sprite::create("RateUsBtn.png"),
            {kRateX * w - GameLayerPositionX, GameLayerPositionY + kPopupButtonsY * h}, "rateButton");
    keepButton =
        add(Sprite::create("KeepPhotoBtn.png"),
            {kKeepX * w - GameLayerPositionX, GameLayerPositionY + kPopupButtonsY * h}, "keepButton");
    closeButton =
        add(Sprite::create("ClosePopupButton.png"),
            {GameLayerPositionX + kCloseAt.x * w, GameLayerPositionY + kCloseAt.y * h}, "closeButton");

    const Size photoSize = photoImage ? photoImage->getContentSize() : photoFrame->getContentSize();
    // The frame is fitted to the photo on each axis. With factors of 1, a 720 by 1120 photo gives
    // 720 / 900 - 0.1 = 0.7 and 1120 / 1400 - 0.1 = 0.7. Two full turns leave it upright.
    photoFrame->runAction(Sequence::create(
        {DelayTime::create(0.5f),
         Spawn::create({RotateTo::create(0.5f, 720), ScaleTo::create(0.5f, photoSize.width / 900 * w - 0.1f,
                                                                     photoSize.height / 1400 * h - 0.1f)})}));
    if (photoImage) {
        photoImage->runAction(Sequence::create(
            {DelayTime::create(0.5f),
             Spawn::create({RotateTo::create(0.5f, 720), ScaleTo::create(0.5f, u - 0.15f)})}));
    }
    // The frame and the photo finish at 1 s (0.5 s wait, 0.5 s spin), which is when these three
    // start; the close button follows 0.2 s later.
    for (Sprite* button : {shareButton, rateButton, keepButton})
        button->runAction(Sequence::create({DelayTime::create(1), frame::squashBounce(0.2f)}));
    closeButton->runAction(
        Sequence::create({DelayTime::create(1.2f), frame::squashBounce(0.2f, 0.7f, 0.8f)}));
    photoPopup->runAction(
        Sequence::create({EaseElasticInOut::create(ScaleTo::create(0.5f, u), 0.3f), CallFunc::create([this] {
                              // The level counts as done once the popup has fully grown, not when
                              // the camera is pressed. Event dispatch is switched on as popupBusy
                              // drops, so from here taps can reach pressPopup.
                              countLevelDone();
                              popupBusy = false;
                              engine().director().getEventDispatcher().setEnabled(true);
                              settingPanel()->OpenSettingPanel();
                              settingPanel()->HighLightButton();
                          })}));
}

// The hint follows the order of play backwards: the camera if it is showing, else the first entry
// of the open list, else the first category icon. There is no hint while the popup is open or
// busy.
std::optional<frame::HintHand::Path> PhotoShoot::hintPath() const {
    if (isPlayAreaPopupOpen || popupBusy) return std::nullopt;
    if (cameraButton && cameraButton->isVisible()) return tapAt(inLayer(*cameraButton));
    if (const ChoiceListView* list = listOf(photoCategory); list && list->entry(1))
        return tapAt(inLayer(*list->entry(1)));
    if (categoryIcons[1]) return tapAt(inLayer(*categoryIcons[1]));
    return std::nullopt;
}

// The caller has already checked that the popup exists and is not busy. The close button is tested
// first, so it wins any overlap.
void PhotoShoot::pressPopup() {
    const Vec2 p = touchIn(*photoPopup);
    if (closeButton->getBoundingBox().containsPoint(p)) {
        pressPopupButton(closeButton, 0.7f, 0.8f, [this] { closePopup(); });
    } else if (shareButton->getBoundingBox().containsPoint(p)) {
        pressPopupButton(shareButton, 0.9f, 1, [] { NativeBridge::callShare(); });
    } else if (rateButton->getBoundingBox().containsPoint(p)) {
        pressPopupButton(rateButton, 0.9f, 1, [] { menu::openPage(VELMORA_STORE_PAGE_URL); });
    } else if (keepButton->getBoundingBox().containsPoint(p)) {
        pressPopupButton(keepButton, 0.9f, 1, [] {
            // An empty result ends it here: no sound, and the native side is not called.
            if (gallery::keepPhoto().empty()) return;
            frame::playEffect(sounds::Ring);
            NativeBridge::keepPhoto();
        });
    }
}

// The up scale must be the button's resting size, since the button is left at it: 0.8 for the
// close button, 1 for the others. The action runs after the 0.4 s press, and popupBusy stays set
// until it returns, so a second tap cannot start another.
void PhotoShoot::pressPopupButton(Sprite* button, float down, float up, std::function<void()> after) {
    popupBusy = true;
    frame::playEffect(sounds::Click);
    button->runAction(
        Sequence::create({ScaleTo::create(0.2f, design::scale(down)),
                          ScaleTo::create(0.2f, design::scale(up)), CallFunc::create([this, after] {
                              after();
                              popupBusy = false;
                          })}));
}

void PhotoShoot::closePopup() {
    frame::playEffect(sounds::PopupClose);
    // The popup stays in the tree at scale 0. This runs inside the close button's own action, and
    // the button is a child of the popup.
    photoPopup->runAction(EaseElasticInOut::create(ScaleTo::create(0.3f, 0), 0.3f));
    popupShade->runAction(Sequence::create({DelayTime::create(0.3f), RemoveSelf::create()}));
    // The shade deletes itself after 0.3 s, so the pointer is dropped now; otherwise the next
    // PhotoFreamCreate would call removeFromParent on a dead node.
    popupShade = nullptr;
    // The scene accepts touches again from this moment, while the popup is still shrinking.
    isPlayAreaPopupOpen = false;
}
