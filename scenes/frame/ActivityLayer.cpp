// Index: creation steps; touch entry points; the skeleton rule per phase; pieces of the rule; helpers;
// the hint's way.
#include "scenes/frame/ActivityLayer.h"

#include <algorithm>

#include "bridge/AdNetwork.h"
#include "engine/action/actions.h"
#include "engine/platform/audio_engine.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/runtime/event_listener_touch_one_by_one.h"
#include "engine/runtime/touch.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/ArmedTools.h"
#include "scenes/frame/Celebration.h"
#include "scenes/frame/DraggedItems.h"
#include "scenes/frame/InputLock.h"
#include "scenes/frame/LevelExit.h"
#include "scenes/frame/LevelParts.h"
#include "scenes/frame/SettingPanel.h"
#include "scenes/frame/SidePanel.h"
#include "scenes/frame/ToolStrip.h"
#include "state/DesignSpace.h"
#include "state/SharedState.h"
#include "state/SoundNames.h"

using namespace petal;

namespace {

constexpr int kHintZ = 60;           // over the strip, the panels, the overlay and a scene-layer Next
constexpr float kLowestToolY = 150;  // a tool in hand never goes down into the strip
constexpr int kSettingPanelZ = 20;
constexpr int kDarkBarZ = 10;
constexpr Vec2 kTapFrom{50, -70};  // where the hint's tap starts from, beside and below its point

}  // namespace

ActivityLayer::~ActivityLayer() = default;

// --- Creation
// ------------------------------------------------------------------------------------------------

bool ActivityLayer::initActivity(ActivitySetup setup) {
    if (!Layer::init()) return false;
    // Stored before any node is made, because the steps below and the later build calls read their
    // images, scales and numbers from setup_.
    setup_ = std::move(setup);
    const std::string number = std::to_string(setup_.eventNumber);
    AdNetwork::logScreenEvent("Level" + number, "LId" + number, setup_.analyticsName);

    RefPtr<SettingPanel> panel = SettingPanel::create();
    panel->setName("settingPanel");
    // The node fields are plain pointers; the tree holds the reference once addChild has run, so
    // they stay valid after the local RefPtr is gone.
    settingPanel_ = panel.get();
    addChild(panel, kSettingPanelZ);

    RefPtr<Layer> game = Layer::create();
    game->setName("gameLayer");
    game->setScale(design::uniformFactor());
    game->setPosition(GameLayerPositionX, GameLayerPositionY);
    gameLayer_ = game.get();
    addChild(game, 0);

    RefPtr<Sprite> back = Sprite::create(setup_.backgroundImage);
    back->setName("background");
    back->setPosition(design::point(design::kCentre));
    back->setScale(design::scale(1));
    background_ = back.get();
    gameLayer_->addChild(back);
    // The background carries the lock, so it has to exist before the first lockInput.
    frame::lockInput(*background_, frame::kOpeningLock);

    RefPtr<Sprite> probe = Sprite::create(setup_.hitProbeImage);
    probe->setName("hitProbe");
    // Never drawn: only its bounding box is used, by probeTouches, and parking keeps that box away
    // from the targets until a tool places it.
    probe->setVisible(false);
    probe->setScale(design::scale(setup_.hitProbeScale));
    probe->setPosition(frame::kParkPoint);
    hitProbe_ = probe.get();
    gameLayer_->addChild(probe, setup_.hitProbeZ);
    return true;
}

void ActivityLayer::buildToolStrip() {
    strip_.build(*this, setup_);
    // Needs the built strip, since the button is given the strip's layer and the home place
    // numbered 0.
    next_.build(*this, *strip_.layer(), setup_, strip_.home(0));

    RefPtr<Sprite> bar = Sprite::create("DDBlack_Part.png");
    bar->setName("darkBar");
    bar->setPosition(320 * design::viewRatio().x, 0);
    // Anchored at its top middle on y 0, so the bar hangs below the layer's bottom edge.
    bar->setAnchorPoint({0.5f, 1});
    addChild(bar, kDarkBarZ);
}

void ActivityLayer::buildThumbPanel() {
    panel_.build(*this, setup_);
}

void ActivityLayer::startTouches() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t->getLocation()); };
    listener->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t->getLocation()); };
    listener->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t->getLocation()); };
    EventDispatcher& dispatcher = engine().director().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(listener, this);
    dispatcher.setEnabled(true);
    // The callback goes through the virtual hintPath, so a level's override decides the way from
    // the state at the time of the call.
    hint_.attach(*this, kHintZ, [this] { return hintPath(); });
}

void ActivityLayer::keepBackgroundStill() {
    // This reference keeps the sprite alive between leaving gameLayer and joining this layer;
    // background_ goes on pointing to the same node.
    RefPtr<Sprite> back(background_);
    back->removeFromParent();
    back->setPosition(design::viewPoint(design::kCentre));
    addChild(back, -1);
}

Sprite* ActivityLayer::addToolInsert(int tool, const std::string& image, Vec2 position) {
    return strip_.addInsert(tool, image, position);
}

// --- Touch entry points
// ----------------------------------------------------------------------------------------

bool ActivityLayer::touchBegan(Vec2 world) {
    // The hint and the touch's start are recorded even under the lock, so a touch that outlasts
    // the lock still has its starting point when its end is judged as a tap or not.
    hint_.touchBegan();
    touch_.begin(world, *this);
    if (isInputLocked()) return true;  // claimed anyway, so the moves and the end still arrive
    convertTouch(world);
    handleTouchBegan();
    return true;
}

void ActivityLayer::touchMoved(Vec2 world) {
    if (isInputLocked()) return;
    convertTouch(world);
    // Done after the conversion and before the rule, so the move hooks read the limited height.
    // Begin and end are not limited.
    touch_.keepAbove(kLowestToolY);
    handleTouchMoved();
}

void ActivityLayer::touchEnded(Vec2 world) {
    // Told before the lock test, so the hint gets an end for each beginning. Under the lock the
    // rest is skipped, onTouchFinished included.
    hint_.touchEnded();
    if (isInputLocked()) return;
    convertTouch(world);
    handleTouchEnded();
    onTouchFinished();
}

void ActivityLayer::convertTouch(Vec2 world) {
    // Three spaces are needed: the stand is tested in this layer, the icons in the strip's layer,
    // and the probe is placed in gameLayer.
    touch_.convert(world, *this, strip_.layer(), gameLayer_);
}

// --- The skeleton rule
// -------------------------------------------------------------------------------------------

void ActivityLayer::handleTouchBegan() {
    // The order decides who owns the touch: a strip drag or a Next press ends the search, and only
    // then are the icons tried.
    if (beginStripDrag()) return;
    if (pressNext()) return;
    for (int n = 1; n <= strip_.toolCount(); ++n) {
        // Numbers run up to the highest tool, and one without an icon gives null and is passed
        // over.
        const Sprite* icon = strip_.icon(n);
        if (icon && icon->getBoundingBox().containsPoint(touch_.inTools())) onToolIconTouched(n);
    }
    // Also runs when an icon was touched just above, so a level that picks an item here can look
    // at activeTool first.
    onTouchBeganAfterTools();
}

void ActivityLayer::handleTouchMoved() {
    // A drag under way takes every move, whatever tool is active.
    if (strip_.isDragging()) {
        strip_.dragTo(touch_.inScene());
        return;
    }
    if (frame::isDraggedItem(activeTool_)) {
        onItemMoved(activeTool_);
    } else if (activeTool_ != 0) {
        // An open choice tool is active too, so its moves also arrive here.
        onToolMoved(activeTool_);
    }
}

void ActivityLayer::handleTouchEnded() {
    if (strip_.isDragging()) {
        endStripDrag();
    } else if (frame::isDraggedItem(activeTool_)) {
        // The level's hook has to drop the item; the default sets activeTool_ to 0, and an
        // override must do so itself or the item stays in hand.
        onItemReleased(activeTool_);
    } else if (activeTool_ != 0 && !isChoiceTool(activeTool_)) {
        // Lifting the finger returns a tool in hand. The choice tool is left out: it stays active
        // so that a later tap can pick from its panel.
        putBackTool();
    } else if (panel_.hasLists()) {
        // Entry 0 can be a real choice, so "none" is -1 here, while thumbnails count from 1 and
        // use 0.
        if (int entry = entryTapped(); entry >= 0) chooseEntry(entry);
    } else if (int thumb = thumbTapped()) {
        chooseThumb(thumb);
    }
}

void ActivityLayer::onToolIconTouched(int tool) {
    if (panel_.hasLists()) {
        if (!isArmedTool(tool) && !listOf(tool)) {
            takeTool(tool, false);  // a plain tool among list tools is taken silently
            return;
        }
        panel_.setChosen(-1);
        frame::playEffect(sounds::Click);
        // isArmedTool says the setup lets the tool be armed, isToolArmed that it carries the mark
        // now. A tool that may be armed but is not yet goes to its list; once armed, the same
        // touch takes it. The click has already played, hence the silent take.
        if (isToolArmed(tool) && isArmedTool(tool)) {
            takeTool(tool, false);
        } else {
            toggleList(tool);
        }
        return;
    }
    if (isChoiceTool(tool)) {
        openChoiceTool(tool);
    } else {
        takeTool(tool);
    }
}

// --- Pieces of the rule
// --------------------------------------------------------------------------------------------

bool ActivityLayer::beginStripDrag() {
    return strip_.beginDrag(touch_.inScene());
}

void ActivityLayer::endStripDrag() {
    // Locked before the strip moves, so no touch lands on icons in motion. The page's work is
    // reset only if endDrag reports a turn, not when the strip snaps back.
    lockInput(frame::kTurnLock);
    if (strip_.endDrag(touch_.inScene())) RemoveAllTool();
}

void ActivityLayer::turnStripByArrow(int direction) {
    lockInput(frame::kTurnLock);
    if (strip_.turnByArrow(direction)) RemoveAllTool();
}

bool ActivityLayer::pressNext() {
    // The button may sit in either of two layers, so the touch is handed over in both spaces.
    if (!next_.holds(touch_.inScene(), touch_.inTools())) return false;
    onNextPressed();
    return true;
}

void ActivityLayer::countLevelDone() {
    ++countViewDone;
    frame::celebrateLevel(setup_.mapLevel);
}

void ActivityLayer::onNextPressed() {
    countLevelDone();
    frame::playEffect(sounds::Click);
    // The lock covers the bounce, so a second press cannot count the level twice before the scene
    // changes.
    lockInput(frame::kTurnLock);
    bounceNext(goToLoadingScreen);
}

void ActivityLayer::bounceNext(std::function<void()> then) {
    next_.bounce(std::move(then));
}

void ActivityLayer::pressAndHideNext(FiniteTimeActions then) {
    next_.pressAndHide(std::move(then));
}

void ActivityLayer::goToLoadingScreen() {
    // With no exit scene the current one stays. Being static, the function can be passed to
    // bounceNext without capturing this layer.
    if (RefPtr<Scene> exit = frame::makeLevelExit()) petal::engine().director().replaceScene(exit);
}

void ActivityLayer::showNext() {
    next_.show();
}

void ActivityLayer::turnStripTo(int page, float seconds) {
    strip_.turnTo(page, seconds);
}

void ActivityLayer::takeTool(int tool, bool withSound) {
    // Zero and dragged-item codes are turned away before anything changes, so activeTool_ keeps
    // its value.
    if (!isStripTool(tool)) return;
    if (withSound) frame::playEffect(sounds::Click);
    activeTool_ = tool;
    markUsed(tool);
    placeInHand(tool, touch_.inScene());
    // Only one of the two is hidden: with an insert, the icon under it stays on the strip.
    // putBackTool shows both and need not know which it was.
    if (Sprite* insert = toolInsert(tool)) {
        insert->setVisible(false);
    } else if (Sprite* icon = toolIcon(tool)) {
        icon->setVisible(false);
    }
    // Paired with returnAfterTool in putBackTool.
    if (isArmedTool(tool)) panel_.parkForTool();
    onToolTaken(tool);
}

void ActivityLayer::openChoiceTool(int tool) {
    // A second touch on the open choice tool does nothing, so the panel does not slide in again.
    if (activeTool_ == tool) return;
    frame::playEffect(sounds::Click);
    activeTool_ = tool;
    panel_.setOpenTool(tool);
    panel_.setChosen(-1);
    // The panel is reopened only when the icon's bounce has ended.
    strip_.icon(tool)->runAction(
        Sequence::create({frame::squashBounce(), CallFunc::create([this] { panel_.reopen(); })}));
}

void ActivityLayer::putBackTool() {
    // Copied so that every step below works on the same tool even if a hook changes activeTool_.
    const int tool = activeTool_;
    if (!isStripTool(tool)) return;  // dragged items are the level's to drop
    if (Sprite* inHand = inHandImage(tool)) inHand->setPosition(frame::kParkPoint);
    if (Sprite* icon = toolIcon(tool)) icon->setVisible(true);
    if (Sprite* insert = toolInsert(tool)) insert->setVisible(true);
    stopToolSounds(tool);
    lockInput(frame::kPutBackLock);
    // Parked so that a later probeTouches does not find the probe where the tool last worked.
    hitProbe_->setPosition(frame::kParkPoint);
    panel_.returnAfterTool();
    onToolPutBack(tool);
    // Cleared last, so stopToolSounds and onToolPutBack can still read the tool. A code set with
    // setActiveTool inside onToolPutBack is overwritten here.
    activeTool_ = 0;
}

void ActivityLayer::stopToolSounds(int /*tool*/) {
    // Stops every playing effect, not just this tool's; a level with other sounds to keep
    // overrides it.
    engine().audio().stopAllEffects();
}

int ActivityLayer::thumbTapped() const {
    if (!touch_.isTap()) return 0;
    return panel_.thumbAt(touch_.world());
}

void ActivityLayer::chooseThumb(int thumb) {
    lockInput(frame::kChoiceLock);
    frame::playEffect(sounds::Tap);
    // Thumbnails are numbered from 1 and stored from 0: thumb 3 is element 2. A thumb of 0 makes
    // at() throw.
    panel_.thumbnails().at(size_t(thumb - 1))->runAction(frame::squashBounce());
    // Marked here and not in openChoiceTool, so opening the panel alone does not count as using
    // the tool.
    markUsed(setup_.choiceTool);
    onThumbChosen(thumb);
}

void ActivityLayer::ThumbEnteryEffect() {
    if (panel_.hasLists()) {
        // Runs before showOpenToolsList, because it parks every list and would put away the one
        // just shown.
        resetChoices();
        panel_.setChosen(-1);
        panel_.showOpenToolsList();
    }
    panel_.enter();
}

void ActivityLayer::RemoveAllTool() {
    if (!panel_.hasLists()) return;
    resetChoices();
    panel_.setOpenTool(0);
    panel_.park();
}

// --- Choice lists
// -------------------------------------------------------------------------------------------

void ActivityLayer::toggleList(int tool) {
    Sprite* icon = toolIcon(tool);
    if (panel_.openTool() == tool) {
        lockInput(setup_.listLocks.close);
        // The list counts as closed from here on, before the icon's bounce and the slide have run.
        panel_.setOpenTool(0);
        Sprite* panel = panel_.sprite();
        if (!icon) return;
        icon->runAction(Sequence::create({frame::squashBounce(), CallFunc::create([panel] {
                                              if (panel)
                                                  panel->runAction(MoveTo::create(
                                                      frame::kPanelSlide, frame::thumbPanelParkedPosition()));
                                          })}));
        return;
    }
    lockInput(setup_.listLocks.open);
    // Set before reopen runs, since ThumbEnteryEffect shows the list of whichever tool is open by
    // then.
    panel_.setOpenTool(tool);
    auto reopen = [this] {
        if (!panel_.sprite()) return;
        // The slide out starts together with ThumbEnteryEffect, whose own delay lets the panel
        // leave before it comes back.
        panel_.sprite()->runAction(Spawn::create(
            {MoveTo::create(frame::kPanelSlide, frame::thumbPanelParkedPosition()), CallFunc::create([this] {
                 // Silent if the open tool was cleared during the bounce, as RemoveAllTool does.
                 if (panel_.openTool() != 0) frame::playEffect(sounds::PanelExit);
             })}));
        ThumbEnteryEffect();
    };
    // Without an icon there is no bounce to wait for, so the panel opens at once.
    if (icon)
        icon->runAction(Sequence::create({frame::squashBounce(), CallFunc::create(reopen)}));
    else
        reopen();
}

ChoiceFeedback ActivityLayer::choiceFeedback(int /*tool*/, int /*entry*/) const {
    return {};
}

int ActivityLayer::entryTapped() const {
    // A touch that moved too far to be a tap chooses nothing.
    if (!touch_.isTap()) return -1;
    return panel_.entryAt(touch_.world());
}

void ActivityLayer::chooseEntry(int entry) {
    const int tool = panel_.openTool();
    const ChoiceListView* list = listOf(tool);
    if (!list) return;
    markUsed(tool);
    // Asked before the choice is applied, so an override still sees the level as it was before
    // this entry.
    const ChoiceFeedback feedback = choiceFeedback(tool, entry);
    // Resets the entries first, so that the bounce started below is not undone by it.
    if (feedback.resetEntries) frame::resetEntries(*list);
    if (feedback.lock > 0) lockInput(feedback.lock);
    for (const std::string& sound : feedback.sounds)
        frame::playEffect(sound.c_str());
    panel_.setChosen(entry);
    if (Sprite* sprite = list->entry(entry)) {
        const float step = std::max(feedback.bounceStep, 0.f);
        if (step > 0) frame::bounceEntry(*sprite, step);
        // Waits for the three steps of the bounce: a bounceStep of 0.1 gives 0.3 s. A negative
        // step counts as 0, which skips the bounce but still leads to onChoiceBounced. An entry
        // without a sprite gets onChoiceChosen alone.
        sprite->runAction(
            Sequence::create({DelayTime::create(3 * step),
                              CallFunc::create([this, tool, entry] { onChoiceBounced(tool, entry); })}));
    }
    onChoiceChosen(tool, entry);
}

void ActivityLayer::resetChoices() {
    // Icon and insert are both reset here, unlike in disarmTool, which touches only the one that
    // carries the mark.
    for (int n : strip_.tools()) {
        if (Sprite* icon = toolIcon(n)) frame::disarm(*icon, strip_.home(n));
        if (Sprite* insert = toolInsert(n)) frame::disarm(*insert, strip_.insertHome(n));
    }
    panel_.parkLists();
}

const ChoiceListView* ActivityLayer::listOf(int tool) const {
    return panel_.listOf(tool);
}

// --- Armed tools
// ---------------------------------------------------------------------------------------------

bool ActivityLayer::isArmedTool(int tool) const {
    return std::find(setup_.armedTools.begin(), setup_.armedTools.end(), tool) != setup_.armedTools.end();
}

Sprite* ActivityLayer::armCarrier(int tool) const {
    if (Sprite* insert = toolInsert(tool)) return insert;
    return toolIcon(tool);
}

bool ActivityLayer::isToolArmed(int tool) const {
    const Sprite* carrier = armCarrier(tool);
    return carrier && frame::isArmed(*carrier);
}

void ActivityLayer::armTool(int tool) {
    // Makes the same choice as armCarrier, but each carrier needs its own home: the insert's lies
    // inside the icon, the icon's on the strip.
    if (Sprite* insert = toolInsert(tool))
        frame::arm(*insert, strip_.insertHome(tool));
    else if (Sprite* icon = toolIcon(tool))
        frame::arm(*icon, strip_.home(tool));
}

void ActivityLayer::disarmTool(int tool) {
    if (Sprite* insert = toolInsert(tool))
        frame::disarm(*insert, strip_.insertHome(tool));
    else if (Sprite* icon = toolIcon(tool))
        frame::disarm(*icon, strip_.home(tool));
}

// --- Helpers
// -------------------------------------------------------------------------------------------------------

bool ActivityLayer::isStripTool(int code) const {
    return strip_.isTool(code);
}

Sprite* ActivityLayer::toolIcon(int tool) const {
    return strip_.icon(tool);
}

Sprite* ActivityLayer::toolInsert(int tool) const {
    return strip_.insert(tool);
}

Sprite* ActivityLayer::inHandImage(int tool) const {
    return strip_.inHand(tool);
}

bool ActivityLayer::isChoiceTool(int tool) const {
    // The test against 0 keeps "no tool" from matching a setup whose choiceTool is 0.
    return tool != 0 && tool == setup_.choiceTool;
}

void ActivityLayer::placeInHand(int tool, Vec2 scenePoint) {
    if (Sprite* inHand = inHandImage(tool)) inHand->setPosition(scenePoint);
}

void ActivityLayer::placeProbe(Vec2 gamePoint, float designScale) {
    // The point is in gameLayer's space, the probe's parent. The scale sets the size of the box
    // that probeTouches compares, so each tool can have its own reach.
    hitProbe_->setPosition(gamePoint);
    hitProbe_->setScale(design::scale(designScale));
}

void ActivityLayer::placeTool(int tool, const ToolWork& work) {
    placeInHand(tool, touch_.inScene() + work.hand);
    placeProbe(touch_.inGame() + work.probe, work.probeScale);
}

void ActivityLayer::placeTool(int tool, const ToolWork& work, const ToolCeiling& ceiling) {
    // One finger height decides for both, so image and probe stop rising together on every screen.
    const Vec2 scene = touch_.inScene(), game = touch_.inGame();
    // With fingerY 600, a finger at 640 holds the image at handY and the probe at probeY however
    // high it goes; at exactly 600 both still follow it.
    const bool aboveCeiling = scene.y > ceiling.fingerY;
    if (aboveCeiling)
        placeInHand(tool, {scene.x, ceiling.handY});
    else
        placeInHand(tool, scene + work.hand);
    if (aboveCeiling)
        placeProbe({game.x + work.probe.x, ceiling.probeY}, work.probeScale);
    else
        placeProbe(game + work.probe, work.probeScale);
}

void ActivityLayer::bounceIcon(int tool) {
    if (Sprite* icon = toolIcon(tool)) icon->runAction(frame::squashBounce());
}

bool ActivityLayer::probeTouches(const Node& target) const {
    // Compares boxes, not pixels, so transparent corners count as a touch.
    return hitProbe_->getBoundingBox().intersectsRect(target.getBoundingBox());
}

void ActivityLayer::lockInput(float seconds) {
    // Needs the background, so it may be called only after initActivity has made it; isInputLocked
    // accepts a null one and answers false.
    frame::lockInput(*background_, seconds);
}

bool ActivityLayer::isInputLocked() const {
    return background_ && frame::isInputLocked(*background_);
}

// --- The hint's way
// ---------------------------------------------------------------------------------------------

void ActivityLayer::markUsed(int tool) {
    if (tool <= 0 || frame::isDraggedItem(tool)) return;
    // Grows on demand: tool 5 makes six elements, 0 to 5, with the new ones false. isToolUsed
    // reads a number past the end as unused.
    if (size_t(tool) >= usedTools_.size()) usedTools_.resize(size_t(tool) + 1, false);
    usedTools_[size_t(tool)] = true;
}

bool ActivityLayer::isToolUsed(int tool) const {
    return tool > 0 && size_t(tool) < usedTools_.size() && usedTools_[size_t(tool)];
}

Vec2 ActivityLayer::inLayer(const Node& node) const {
    const Node* parent = node.getParent();
    // A position is given in the parent's space, so it goes through world space to reach this
    // layer; a node without a parent is taken as it stands.
    return parent ? convertToNodeSpace(parent->convertToWorldSpace(node.getPosition())) : node.getPosition();
}

frame::HintHand::Path ActivityLayer::tapAt(Vec2 at) {
    // From below, on the side that keeps the hand on the screen.
    const float side =
        at.x > petal::engine().director().getVisibleSize().width / 2 ? -kTapFrom.x : kTapFrom.x;
    // On a screen 640 wide, a tap at (600, 300) starts from (550, 230), and one at (100, 300) from
    // (150, 230).
    return {at + Vec2{side, kTapFrom.y}, at};
}

std::optional<frame::HintHand::Path> ActivityLayer::hintPath() const {
    const float width = engine().director().getVisibleSize().width;
    // Only x is tested, since the strip's pages lie side by side and icons of other pages are off
    // to the left or right.
    auto onScreen = [width](Vec2 p) { return p.x >= 0 && p.x <= width; };
    // A list open: its first entry that may be chosen.
    const std::vector<Sprite*>& thumbnails = panel_.thumbnails();
    if (activeTool_ != 0 && activeTool_ == setup_.choiceTool && !thumbnails.empty())
        return tapAt(inLayer(*thumbnails.front()));
    const int open = panel_.openTool();
    if (const ChoiceListView* list = listOf(open); list && !hintDone(open) && !hintSkips(open)) {
        // Entry 0 is not pointed at: a list starting at 0 gives entry 1, one starting at 4 gives
        // entry 4.
        const Sprite* entry = list->entry(list->first == 0 ? 1 : list->first);
        if (entry) return tapAt(inLayer(*entry));
    }
    // While something is in hand there is no hint; the open choice tool was dealt with above.
    if (activeTool_ != 0) return std::nullopt;
    for (int tool : strip_.tools()) {
        const Sprite* icon = toolIcon(tool);
        if (!icon || !icon->isVisible() || hintDone(tool) || hintSkips(tool)) continue;
        const Vec2 at = inLayer(*icon);
        if (!onScreen(at)) continue;
        // A tool with a list, or one that works where it lies (no in-hand image), is tapped.
        if (listOf(tool) || tool == setup_.choiceTool || !inHandImage(tool)) return tapAt(at);
        // The target is a design point in gameLayer, which is scaled and shifted, so it is carried
        // over to this layer where the icon's point already is.
        const Vec2 target =
            convertToNodeSpace(gameLayer_->convertToWorldSpace(design::point(setup_.hintTarget)));
        return frame::HintHand::Path{at, target};
    }
    const Sprite* stand = strip_.stand();
    if (stand && setup_.stripDraggable && strip_.page() < setup_.lastPage) {
        const Rect box = stand->getBoundingBox();
        // The arrow is met a sixth of the width in from the right edge: a stand from x 0 to 600
        // gives 500.
        return tapAt({box.maxX() - box.size.width / 6, box.midY()});
    }
    // Reached when no icon on this page is left to point at and the strip has no further page to
    // be dragged to.
    if (const Sprite* next = next_.sprite(); next && next->isVisible()) {
        const Vec2 at = inLayer(*next);
        if (onScreen(at)) return tapAt(at);
    }
    return std::nullopt;
}
