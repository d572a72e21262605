// Levels 6 and 7, the dress-up: the girl, the wings button and its workshop (level 6), the category buttons,
// their lists and the flying items (level 7).
//
// Sections: creation · level 6, the wings · level 7, categories and choices · the side panel.
#include "scenes/levels/Dressup.h"

#include "engine/action/actions.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/LevelParts.h"
#include "scenes/frame/SettingPanel.h"
#include "scenes/frame/SidePanel.h"
#include "scenes/levels/FairyDacoration.h"
#include "scenes/menu/MenuParts.h"
#include "state/DesignSpace.h"
#include "state/SharedState.h"
#include "state/SoundNames.h"

using namespace petal;

namespace {

// Tagging it lets the pulse be stopped alone, without cutting a button's slide-in that may still
// be running.
constexpr int kPulseTag = 7;  // the endless pulse of the open category's button

}  // namespace

RefPtr<Scene> Dressup::createScene() {
    return createActivityScene<Dressup>();
}

// --- Creation ------------------------------------------------------------------------------------------

bool Dressup::init() {
    ActivitySetup setup;
    setup.eventNumber = 7;
    setup.mapLevel = FairyViewOpen ? 6 : 7;
    setup.analyticsName = "Dressup";
    setup.backgroundImage = "DressupBg.png";
    setup.hitProbeImage = "Bubble_Color_8.png";
    setup.thumbPanelImage = "DressupSidePenal.png";
    for (int c = 1; c <= kCategoryCount; ++c) {
        ChoiceList list;
        list.tool = c;
        list.images = choiceImages("DressupSubThumb_%d_%d.png", c, 1, kEntryCount - 1);
        // The take-off picture goes in front, so a picture's position in the list equals its entry
        // number, and 0 means nothing worn.
        list.images.insert(list.images.begin(), "makeupThumb_10_0.png");
        setup.choiceLists.push_back(std::move(list));
    }
    // The code below hangs its nodes on gameLayer(), so a failed setup has to stop here.
    if (!initActivity(setup)) return false;
    keepBackgroundStill();  // the category zoom moves the girl, not the curtains
    // Copied once: the rest of the scene asks wingsLevel, so a later change of the shared flag
    // cannot switch this scene between its two levels.
    wingsLevel = FairyViewOpen;
    FairyReturn = false;

    // The default outfit has item 0 in each category, for example "DressupMainItem_1_0.png" for
    // the first, with dress back 1 and the hair band.
    girl = character::compose(*gameLayer(), character::Outfit{});
    if (wingsLevel) {
        girl.wings = frame::addPlainWings(*gameLayer());
    } else {
        FairyCreate();
    }
    // One emitter per table row, not per category: rows 2 and 3 both load "DressPartical_3.plist"
    // and differ only in position.
    for (int i = 0; i < kSparkleCount; ++i) {
        dressSparkles[i] = frame::addParticles(
            *gameLayer(), ("DressPartical_" + std::to_string(kSparkles[i].category) + ".plist").c_str(),
            design::point(kSparkles[i].at), 10, false);
        dressSparkles[i]->setScale(design::scale(1));
    }

    if (wingsLevel) {
        buildWingsControls();
    } else {
        buildCategoryControls();
    }
    buildThumbPanel();
    if (!wingsLevel) {
        // Level 7 opens with the first category's list.
        sidePanel().setOpenTool(dressCategory);
        // The callback comes at 1 + 0.3 + 1.5 = 2.8 s. The sixth category button also lands then
        // (1.3 + 1.2 + 0.3), so the pulse starts on buttons that are in place, still inside the
        // 3.5 s input lock.
        sidePanel().sprite()->runAction(
            Sequence::create({DelayTime::create(1), MoveTo::create(0.3f, frame::thumbPanelShownPosition()),
                              DelayTime::create(1.5f), CallFunc::create([this] { ThumbEnteryEffect(); })}));
    }

    menu::addDarkBar(this, design::viewPoint(320, 0).x);

    startTouches();
    lockInput(wingsLevel ? kWingsOpeningLock : kDressOpeningLock);
    return true;
}

void Dressup::buildWingsControls() {
    // The bar goes in first: at the same z the button drawn after it stays in sight on top of it.
    RefPtr<Sprite> bar = Sprite::create("HairSpaDownPenal.png");
    bar->setName("toolBar");
    bar->setPosition(design::viewPoint(kToolBarAt));
    bar->setScale(design::scale(1));
    // The member is a bare pointer; addChild below gives the node tree its own hold on the sprite
    // before the local RefPtr goes.
    toolBar = bar.get();
    addChild(bar, 10);

    RefPtr<Sprite> button = Sprite::create("DressupMainThumb_0.png");
    button->setName("wingsButton");
    button->setPosition(design::viewPoint(kWingsButtonAt));
    button->setScale(design::scale(1));
    wingsButton = button.get();
    addChild(button, 10);
}

void Dressup::buildCategoryControls() {
    const Vec2 r = design::viewRatio();
    for (int i = 1; i <= kCategoryCount; ++i) {
        RefPtr<Sprite> button = Sprite::create(frame::imageName("DressupMainThumb_%d.png", i));
        button->setName("categoryButton" + std::to_string(i));
        // The top is scaled and cut to a whole number, the step is not scaled: with r.y = 1.5 the
        // first button stands at 1297 and the second at 1202.
        const float y = float(int(kCategoryTopY * r.y)) - kCategoryStep * float(i - 1);
        // Starts to the right of its shown place, 1000 against 480 design units, and waits there
        // for its turn.
        button->setPosition(1000 * r.x, y);
        button->setScale(design::scale(1));
        // They slide in one after another.
        button->runAction(
            Sequence::create({DelayTime::create(1.3f + 0.2f * float(i)),
                              MoveTo::create(0.3f, {kCategoryShownX * r.x + 1.5f * LongdeviceScaleXDiff,
                                                    y - LongdeviceScaleYDiff})}));
        categoryButtons[i] = button.get();
        // Over the side panel (z 10), whose left edge reaches under them on every screen shape.
        addChild(button, kCategoryButtonZ);
    }
}

// --- Touches -------------------------------------------------------------------------------------------

void Dressup::handleTouchBegan() {
    if (wingsLevel) {
        // In level 6 dressCategory serves as a flag: it starts at 1 and drops to 0 when the button
        // is used.
        if (dressCategory != 0 && wingsButton->getBoundingBox().containsPoint(touch().inScene()))
            pressWingsButton();
        return;
    }
    for (int n = 1; n <= kCategoryCount; ++n) {
        // The open category is skipped, so pressing its button again neither restarts the zoom nor
        // reloads the list.
        if (n != dressCategory && categoryButtons[n]->getBoundingBox().containsPoint(touch().inScene())) {
            pressCategory(n);
            return;
        }
    }
}

void Dressup::handleTouchEnded() {
    const int entry = entryTapped();
    // Entry 0 is a real choice (take off); a negative number means that no entry was hit.
    if (entry >= 0) chooseEntry(entry);
}

// --- Level 6: the wings --------------------------------------------------------------------------------

void Dressup::pressWingsButton() {
    lockInput(frame::kCategoryPressLock);
    dressCategory = 0;  // the button works once per visit
    wingsButton->stopAllActions();
    wingsButton->setScale(design::scale(1));
    frame::pressCategoryButton(*wingsButton, [this] {
        // Cleared before the poll is scheduled, so a value left from earlier cannot pass for the
        // workshop's return.
        FairyReturn = false;
        schedule([this](float) { ChackViewReturn(); }, 0.1f, "ChackViewReturn");
        engine().director().pushScene(FairyDacoration::createScene());
        // Runs once the workshop has returned: this scene is paused
        // under it.
        sidePanel().sprite()->runAction(
            Sequence::create({DelayTime::create(frame::kPanelSlide),
                              MoveTo::create(frame::kPanelSlide, frame::thumbPanelShownPosition())}));
    });
}

void Dressup::ChackViewReturn() {
    if (!FairyReturn) return;
    // Stops the poll first, so the new wings are put on once for this visit.
    unschedule("ChackViewReturn");
    FairyReturn = false;
    // The plain shapes must be hidden before FairyCreate, which overwrites girl.wings and with it
    // the pointers to them. They stay in the layer, unseen.
    for (Sprite* shape : girl.wings.shapes)
        if (shape) shape->setVisible(false);
    FairyCreate();
    settingPanel()->OpenSettingPanel();
    settingPanel()->HighLightButton();
    frame::playEffect(sounds::ListChoice);
}

void Dressup::FairyCreate() {
    girl.wings = frame::addSavedWings(*gameLayer(), FairySelect);
}

// --- Level 7: categories and choices -------------------------------------------------------------------

void Dressup::pressCategory(int category) {
    // The button of the category being left gets its full size back, as a pulse can be stopped
    // anywhere between 0.9 and 1. Slot 0 is null, hence the check.
    if (Sprite* old = categoryButtons[dressCategory]) {
        old->stopActionByTag(kPulseTag);
        old->setScale(design::scale(1));
    }
    lockInput(frame::kCategoryPressLock);
    // Has to be set before the button's callback runs, because ThumbEnteryEffect reads it to pick
    // the list and the button to pulse.
    dressCategory = category;

    const Zoom& zoom = kZoom[category];
    const Vec2 shift = design::point(zoom.shift);
    // A zoom still waiting or running from the previous category would otherwise pull the layer
    // against the new one.
    gameLayer()->stopAllActions();
    // The target is counted from the layer's rest place, not from where it is now, so moves do not
    // add up. Going from category 4 to 6 ends at scale 1.5 and shift (100, -100), the same as
    // going there from category 2.
    gameLayer()->runAction(Sequence::create(
        {DelayTime::create(1), Spawn::create({ScaleTo::create(0.5f, design::scale(zoom.scale)),
                                              MoveTo::create(0.5f, {GameLayerPositionX + shift.x,
                                                                    GameLayerPositionY + shift.y})})}));

    Sprite* button = categoryButtons[category];
    button->stopActionByTag(kPulseTag);
    button->setScale(design::scale(1));
    frame::pressCategoryButton(*button, [this] { ThumbEnteryEffect(); });
}

ChoiceFeedback Dressup::choiceFeedback(int, int) const {
    return frame::categoryChoiceFeedback();
}

void Dressup::onChoiceChosen(int category, int entry) {
    // The choice is stored in the shared table at once, before the item has flown in.
    DressupItemSelect[category] = entry;
    // Kept because the flight starts in onChoiceBounced, where the current touch may already be
    // another one.
    choiceTouch_ = touch().inScene();
}

void Dressup::onChoiceBounced(int category, int entry) {
    // The flight and the cheer delay start together; ParticalRun, which marks the item as worn,
    // comes at the end of the delay.
    putOn(category, entry, choiceTouch_);
    // On the layer, so that a list closing under the entry cannot cut the chain.
    runAction(Sequence::create(
        {DelayTime::create(frame::kCheerDelay), CallFunc::create([=] { ParticalRun(category, entry); })}));
}

void Dressup::putOn(int category, int entry, Vec2 from) {
    // Headwear takes the place of the band, and entry 0 brings it back. The pointer is null for an
    // outfit without one.
    if (category == 1 && girl.hairRing) girl.hairRing->setVisible(entry == 0);
    // Taking off shows the bare look at once; a dress always flies in, also the plain one.
    if (entry == 0 && category != 2) {
        // Returns without a flight. For category 2, entry 0 goes on to flyIn and lands as
        // "DressupMainItem_2_0.png".
        girl.dressItems[category]->setTexture(character::dressItemImage(category, 0));
        return;
    }
    flyIn(category, entry, from);
}

void Dressup::flyIn(int category, int entry, Vec2 from) {
    Sprite* item = girl.dressItems[category];
    const std::string image = character::dressItemImage(category, entry);
    // A temporary copy makes the flight while the real item keeps its old picture, so she is not
    // left bare on the way.
    RefPtr<Sprite> copy = Sprite::create(image);
    copy->setPosition(from);
    copy->setScale(design::scale(0.5f));
    // The item lives in the zoomed gameLayer and the copy in this layer, so the target goes
    // through world space. It is worked out once, at the start.
    const Vec2 to = convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition()));
    // The callback comes before RemoveSelf, so the real item already has the new picture when the
    // copy goes. It captures by value because flyIn has long returned by then.
    copy->runAction(
        Sequence::create({Spawn::create({MoveTo::create(0.3f, to), ScaleTo::create(0.3f, design::scale(1))}),
                          CallFunc::create([this, category, entry, image] {
                              girl.dressItems[category]->setTexture(image);
                              // The back part of a dress is a sprite of its own and must change in
                              // the same step as the front.
                              if (category == 2) girl.dressBack->setTexture(character::dressBackImage(entry));
                          }),
                          RemoveSelf::create()}));
    addChild(copy, 10);
}

void Dressup::ParticalRun(int category, int entry) {
    // Entry 0 leaves before the tag is set, so taking an item off gives no sparkles and does not
    // alter the dressed mark.
    if (wingsLevel || entry == 0) return;
    // The tag on the sprite is the record of progress; allDressed and hintPath read it, and no
    // separate flag is kept.
    girl.dressItems[category]->setTag(kDressedTag);
    for (int i = 0; i < kSparkleCount; ++i)
        if (kSparkles[i].category == category) dressSparkles[i]->resetSystem();
    settingPanel()->play_vocal();
    frame::playEffect(sounds::PutOn);
    if (!allDressed()) return;
    // Every later choice counts again once she is fully dressed.
    countLevelDone();
    settingPanel()->OpenSettingPanel();
    settingPanel()->HighLightButton();
    frame::playEffect(sounds::ListChoice);
}

std::optional<frame::HintHand::Path> Dressup::hintPath() const {
    if (wingsLevel) {
        if (dressCategory == 0 || !wingsButton) return std::nullopt;
        return tapAt(inLayer(*wingsButton));
    }
    for (int c = 1; c <= kCategoryCount; ++c) {
        // Goes by category number, not by the open list. With 1 and 2 dressed, the hint is entry 1
        // of list 3 if that is open, but button 3 if list 5 is.
        if (girl.dressItems[c]->getTag() == kDressedTag) continue;
        // Points to entry 1, since entry 0 would not count as dressed.
        if (const ChoiceListView* list = listOf(c); list && choiceTool() == c && list->entry(1))
            return tapAt(inLayer(*list->entry(1)));
        return tapAt(inLayer(*categoryButtons[c]));
    }
    return std::nullopt;
}

bool Dressup::allDressed() const {
    for (int c = 1; c <= kCategoryCount; ++c)
        if (girl.dressItems[c]->getTag() != kDressedTag) return false;
    return true;
}

// --- The side panel ------------------------------------------------------------------------------------

void Dressup::ThumbEnteryEffect() {
    // Slot 0 is null, and in level 6 the whole array is, so this loop does nothing there.
    for (Sprite* button : categoryButtons) {
        if (!button) continue;
        button->stopActionByTag(kPulseTag);
        button->setScale(design::scale(1));
    }
    // 0 means that the wings button was used, and there is no category list to open.
    if (dressCategory < 1) return;
    // The open tool is set before the base class brings the panel in.
    sidePanel().setOpenTool(dressCategory);
    ActivityLayer::ThumbEnteryEffect();
    if (wingsLevel) return;
    // The open category's button pulses once its list has come in.
    RefPtr<Action> pulse = RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.3f, design::scale(0.9f)), ScaleTo::create(0.3f, design::scale(1))}));
    // Without the tag the stopActionByTag calls would not find this endless action, and a button
    // would go on pulsing after its category was left.
    pulse->setTag(kPulseTag);
    categoryButtons[dressCategory]->runAction(pulse);
}
