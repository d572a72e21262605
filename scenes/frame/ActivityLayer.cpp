// Index: creation steps; touch entry points; the skeleton rule per phase; pieces of the rule; helpers;
// the hint's way.
#include "scenes/frame/ActivityLayer.h"

#include <algorithm>
#include <cstdio>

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
#include "scenes/frame/DesignSpace.h"
#include "scenes/frame/DraggedItems.h"
#include "scenes/frame/InputLock.h"
#include "scenes/frame/LevelParts.h"
#include "scenes/frame/SettingPanel.h"
#include "scenes/frame/SidePanel.h"
#include "scenes/frame/ToolStrip.h"
#include "scenes/menu/Loding_Screen.h"
#include "state/SharedState.h"

using namespace petal;

namespace {

constexpr int kHintZ = 60;  // over the strip, the panels, the overlay and a scene-layer Next

// The press bounce of icons and thumbnails: (0.9, 1), (1, 0.9), (1, 1) times the width and height factors.
RefPtr<FiniteTimeAction> squashBounce() {
    const float w = design::widthFactor(), h = design::heightFactor();
    return Sequence::create({ScaleTo::create(0.2f, 0.9f * w, h), ScaleTo::create(0.2f, w, 0.9f * h),
                             ScaleTo::create(0.2f, w, h)});
}

}  // namespace

ActivityLayer::~ActivityLayer() = default;

std::string ActivityLayer::imageName(const std::string& pattern, int n) {
    char name[256];
    std::snprintf(name, sizeof name, pattern.c_str(), n);
    return name;
}

// --- Creation
// ------------------------------------------------------------------------------------------------

bool ActivityLayer::initActivity(ActivitySetup setup) {
    if (!Layer::init()) return false;
    setup_ = std::move(setup);
    const std::string number = std::to_string(setup_.eventNumber);
    AdNetwork::logScreenEvent("Level" + number, "LId" + number, setup_.analyticsName);

    RefPtr<SettingPanel> panel = SettingPanel::create();
    panel->setName("settingPanel");
    settingPanel = panel.get();
    addChild(panel, 20);

    RefPtr<Layer> game = Layer::create();
    game->setName("gameLayer");
    game->setScale(design::uniformFactor());
    game->setPosition(GameLayerPositionX, GameLayerPositionY);
    gameLayer = game.get();
    addChild(game, 0);

    RefPtr<Sprite> back = Sprite::create(setup_.backgroundImage);
    back->setName("background");
    back->setPosition(design::point(320, 568));
    back->setScale(design::scale(1));
    background = back.get();
    gameLayer->addChild(back);
    frame::lockInput(*background, 1.2f);

    RefPtr<Sprite> probe = Sprite::create(setup_.hitProbeImage);
    probe->setName("hitProbe");
    probe->setVisible(false);
    probe->setScale(design::scale(setup_.hitProbeScale));
    probe->setPosition(parkPoint);
    hitProbe = probe.get();
    gameLayer->addChild(probe, setup_.hitProbeZ);
    return true;
}

void ActivityLayer::buildToolStrip() {
    const Vec2 r = design::viewRatio();
    const float unit = design::scale(1);

    RefPtr<Sprite> panelBack = Sprite::create(setup_.toolPanelImage);
    panelBack->setName("toolPanelBack");
    panelBack->setPosition(design::viewPoint(320, 140));
    panelBack->setScale(unit);
    toolPanelBack = panelBack.get();
    addChild(panelBack, setup_.toolPanelZ);

    RefPtr<Sprite> stand = Sprite::create("DummyStand.png");
    stand->setName("stripStand");
    stand->setPosition(float(320.0 * r.x - 1.4 * LongdeviceScaleXDiff),
                       float(77.0 * r.y - 0.9 * LongdeviceScaleYDiff));
    stand->setScale(unit);
    stripStand = stand.get();
    addChild(stand, 0);
    pageDots = frame::addPageDots(*stripStand, setup_.lastPage + 1);

    RefPtr<Layer> strip = Layer::create();
    strip->setName("toolLayer");
    strip->setScale(unit);
    strip->setPosition(GameLayerPositionX, GameLayerPositionY - 2.3f * LongdeviceScaleYDiff);
    toolLayer = strip.get();
    addChild(strip, 10);
    frame::slideStripIn(*toolLayer, setup_.startPage < 0 ? setup_.lastPage : setup_.startPage);
    setToolPage(0);

    const int slots = int(setup_.toolPositions.size()) - 1;
    tools_.clear();
    for (int i = 1; i <= slots; ++i) {
        const bool numbered = i <= int(setup_.toolNumbers.size());
        tools_.push_back(numbered ? setup_.toolNumbers[size_t(i - 1)] : i);
    }
    int count = 0;
    for (int n : tools_)
        count = std::max(count, n);
    toolPositions.assign(size_t(count + 1), Vec2{});
    if (slots >= 0) toolPositions[0] = design::viewPoint(setup_.toolPositions[0]);
    toolIcons.assign(size_t(count + 1), nullptr);
    toolIconInserts.assign(size_t(count + 1), nullptr);
    toolInsertHomes.assign(size_t(count + 1), Vec2{});
    useTools.assign(size_t(count + 1), nullptr);
    for (int i = 1; i <= slots; ++i) {
        const int n = tools_[size_t(i - 1)];
        toolPositions[size_t(n)] = design::viewPoint(setup_.toolPositions[size_t(i)]);
        RefPtr<Sprite> icon = Sprite::create(imageName(setup_.iconPattern, n));
        icon->setPosition(toolPositions[size_t(n)]);
        icon->setScale(unit);
        toolIcons[size_t(n)] = icon.get();
        toolLayer->addChild(icon);

        const bool listed = n < int(setup_.inHandImage.size());
        const int image = setup_.inHandImage.empty() ? n : listed ? setup_.inHandImage[size_t(n)] : 0;
        if (image == 0 || setup_.inHandPattern.empty()) continue;
        RefPtr<Sprite> inHand = Sprite::create(imageName(setup_.inHandPattern, image));
        inHand->setPosition(parkPoint);
        inHand->setScale(unit);
        inHand->setRotation(setup_.inHandRotation);
        useTools[size_t(n)] = inHand.get();
        addChild(inHand, setup_.inHandZ);
    }

    RefPtr<Sprite> next = Sprite::create("ViewNextBtn.png");
    next->setName("nextButton");
    next->setPosition(toolPositions.empty() ? Vec2{} : toolPositions[0]);
    next->setScale(design::scale(1.3f));
    const float pulse = setup_.nextPulseStep;
    next->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(pulse, design::scale(1.2f)), ScaleTo::create(pulse, design::scale(1.3f))})));
    next->setVisible(!setup_.nextHidden);
    nextButton = next.get();
    if (setup_.nextOnSceneLayer)
        addChild(next, setup_.nextZ);
    else
        toolLayer->addChild(next);

    RefPtr<Sprite> bar = Sprite::create("DDBlack_Part.png");
    bar->setName("darkBar");
    bar->setPosition(320 * r.x, 0);
    bar->setAnchorPoint({0.5f, 1});
    darkBar = bar.get();
    addChild(bar, 10);
}

void ActivityLayer::buildThumbPanel() {
    if (setup_.thumbnails.empty() && setup_.choiceLists.empty()) return;
    RefPtr<Sprite> panel = Sprite::create(setup_.thumbPanelImage);
    panel->setName("thumbPanel");
    panel->setPosition(frame::thumbPanelParkedPosition());
    panel->setScale(design::scale(1));
    thumbPanel = panel.get();
    addChild(panel, 10);
    if (!setup_.choiceLists.empty()) {
        buildChoiceLists();
        return;
    }

    RefPtr<ScrollView> scroll = ScrollView::create(thumbPanel->getContentSize());
    scroll->setName("thumbScroll");
    thumbScroll = scroll.get();
    thumbPanel->addChild(scroll);
    thumbnails = frame::layoutThumbnails(*thumbPanel, *thumbScroll, setup_.thumbnails);
}

void ActivityLayer::buildChoiceLists() {
    choiceLists.clear();
    for (const ChoiceList& list : setup_.choiceLists) {
        RefPtr<ScrollView> scroll = ScrollView::create(thumbPanel->getContentSize());
        scroll->setName("thumbScroll");
        thumbPanel->addChild(scroll);
        ChoiceListView view;
        view.tool = list.tool;
        view.first = list.first;
        view.scroll = scroll.get();
        view.entries = frame::layoutThumbnails(*thumbPanel, *scroll, list.images);
        choiceLists.push_back(std::move(view));
    }
}

void ActivityLayer::startTouches() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t->getLocation()); };
    listener->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t->getLocation()); };
    listener->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t->getLocation()); };
    EventDispatcher& dispatcher = engine().director().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(listener, this);
    dispatcher.setEnabled(true);
    hint_.attach(*this, kHintZ, [this] { return hintPath(); });
}

void ActivityLayer::keepBackgroundStill() {
    RefPtr<Sprite> back(background);
    back->removeFromParent();
    back->setPosition(design::viewPoint(320, 568));
    addChild(back, -1);
}

Sprite* ActivityLayer::addToolInsert(int tool, const std::string& image, Vec2 position) {
    Sprite* icon = toolIcons.at(tool);
    RefPtr<Sprite> insert = Sprite::create(image);
    insert->setPosition(position);
    icon->addChild(insert);
    toolIconInserts[tool] = insert.get();
    toolInsertHomes[tool] = position;
    return insert.get();
}

// --- Touch entry points
// ----------------------------------------------------------------------------------------

bool ActivityLayer::touchBegan(Vec2 world) {
    hint_.touchBegan();
    touchStartInScene = convertToNodeSpace(world);
    if (isInputLocked()) return true;  // claimed anyway, so the moves and the end still arrive
    convertTouch(world);
    handleTouchBegan();
    return true;
}

void ActivityLayer::touchMoved(Vec2 world) {
    if (isInputLocked()) return;
    convertTouch(world);
    // A tool never goes down into the strip.
    if (touchInScene.y < 150) touchInScene.y = touchInTools.y = touchInGame.y = 150;
    handleTouchMoved();
}

void ActivityLayer::touchEnded(Vec2 world) {
    hint_.touchEnded();
    if (isInputLocked()) return;
    convertTouch(world);
    handleTouchEnded();
    onTouchFinished();
}

void ActivityLayer::setToolPage(int page) {
    toolPage = page;
    frame::showPage(pageDots, page);
}

void ActivityLayer::convertTouch(Vec2 world) {
    touchWorld_ = world;
    touchInScene = convertToNodeSpace(world);
    if (toolLayer) touchInTools = toolLayer->convertToNodeSpace(world);
    if (gameLayer) touchInGame = gameLayer->convertToNodeSpace(world);
}

// --- The skeleton rule
// -------------------------------------------------------------------------------------------

void ActivityLayer::handleTouchBegan() {
    if (beginStripDrag()) return;
    if (pressNext()) return;
    for (int n = 1; n < int(toolIcons.size()); ++n) {
        if (toolIcons[n] && toolIcons[n]->getBoundingBox().containsPoint(touchInTools)) onToolIconTouched(n);
    }
    onTouchBeganAfterTools();
}

void ActivityLayer::handleTouchMoved() {
    if (isStripDrag) {
        toolLayer->setPositionX(toolLayer->getPositionX() - (stripDragLast.x - touchInScene.x));
        stripDragLast = touchInScene;
        return;
    }
    if (frame::isDraggedItem(activeTool)) {
        onItemMoved(activeTool);
    } else if (activeTool != 0) {
        onToolMoved(activeTool);
    }
}

void ActivityLayer::handleTouchEnded() {
    if (isStripDrag) {
        endStripDrag();
    } else if (frame::isDraggedItem(activeTool)) {
        onItemReleased(activeTool);
    } else if (activeTool != 0 && !isChoiceTool(activeTool)) {
        putBackTool();
    } else if (hasChoiceLists()) {
        if (int entry = entryTapped(); entry >= 0) chooseEntry(entry);
    } else if (int thumb = thumbTapped()) {
        chooseThumb(thumb);
    }
}

void ActivityLayer::onToolIconTouched(int tool) {
    if (hasChoiceLists()) {
        if (!isArmedTool(tool) && !listOf(tool)) {
            takeTool(tool, false);  // a plain tool among list tools is taken silently
            return;
        }
        choiceIndex = -1;
        frame::playEffect("click_btn.mp3");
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
    if (!setup_.stripDraggable || !stripStand) return false;
    if (!stripStand->getBoundingBox().containsPoint(touchInScene)) return false;
    isStripDrag = true;
    stripDragStart = stripDragLast = touchInScene;
    return true;
}

void ActivityLayer::endStripDrag() {
    isStripDrag = false;
    if (frame::isTap(stripDragStart, touchInScene)) {
        if (const int arrow = frame::standArrowAt(*stripStand, touchInScene)) {
            turnStripByArrow(arrow);
            return;
        }
    }
    lockInput(1);
    const frame::StripSnap snap =
        frame::snapStrip(toolPage, setup_.lastPage, toolLayer->getContentSize().width,
                         toolLayer->getPositionX(), stripDragStart.x, stripDragLast.x, touchInScene.x);
    if (snap.turned) toolLayer->stopAllActions();
    toolLayer->runAction(MoveTo::create(1, {snap.x, toolLayer->getPositionY()}));
    setToolPage(snap.page);
    if (snap.swiped) RemoveAllTool();
}

void ActivityLayer::turnStripByArrow(int direction) {
    lockInput(1);
    const int page = toolPage + direction;
    const float width = toolLayer->getContentSize().width;
    if (page < 0 || page > setup_.lastPage) {
        // Past an end nothing turns; the strip only settles back from the tap's few units.
        toolLayer->runAction(MoveTo::create(1, {-width * toolPage, toolLayer->getPositionY()}));
        return;
    }
    toolLayer->stopAllActions();
    toolLayer->runAction(MoveTo::create(1, {-width * page, toolLayer->getPositionY()}));
    setToolPage(page);
    RemoveAllTool();
}

bool ActivityLayer::pressNext() {
    if (!nextButton || !nextButton->isVisible()) return false;
    const Vec2 touch = setup_.nextOnSceneLayer ? touchInScene : touchInTools;
    if (!nextButton->getBoundingBox().containsPoint(touch)) return false;
    onNextPressed();
    return true;
}

void ActivityLayer::countLevelDone() {
    ++countViewDone;
    frame::celebrateLevel(setup_.mapLevel);
}

void ActivityLayer::onNextPressed() {
    countLevelDone();
    frame::playEffect("click_btn.mp3");
    lockInput(1);
    bounceNext(goToLoadingScreen);
}

void ActivityLayer::bounceNext(std::function<void()> then) {
    const float w = design::widthFactor(), h = design::heightFactor();
    nextButton->runAction(Sequence::create(
        {ScaleTo::create(0.2f, 1.2f * w, 1.3f * h), ScaleTo::create(0.2f, 1.3f * w, 1.2f * h),
         ScaleTo::create(0.2f, 1.3f * w, 1.3f * h), CallFunc::create([then = std::move(then)] {
             if (then) then();
         })}));
}

void ActivityLayer::goToLoadingScreen() {
    petal::engine().director().replaceScene(Loding_Screen::createScene());
}

void ActivityLayer::showNext() {
    if (nextButton) nextButton->setVisible(true);
}

void ActivityLayer::turnStripTo(int page, float seconds) {
    setToolPage(page);
    toolLayer->runAction(
        MoveTo::create(seconds, {-page * toolLayer->getContentSize().width, toolLayer->getPositionY()}));
}

void ActivityLayer::takeTool(int tool, bool withSound) {
    if (!isStripTool(tool)) return;
    if (withSound) frame::playEffect("click_btn.mp3");
    activeTool = tool;
    markUsed(tool);
    placeInHand(tool, touchInScene);
    if (Sprite* insert = toolInsert(tool)) {
        insert->setVisible(false);
    } else if (Sprite* icon = toolIcon(tool)) {
        icon->setVisible(false);
    }
    if (isArmedTool(tool) && thumbPanel) {
        frame::parkThumbPanel(*thumbPanel);
        panelParkedForTool_ = true;
    }
    onToolTaken(tool);
}

void ActivityLayer::openChoiceTool(int tool) {
    if (activeTool == tool) return;
    frame::playEffect("click_btn.mp3");
    activeTool = tool;
    choiceTool = tool;
    choiceIndex = -1;
    toolIcons[tool]->runAction(Sequence::create({squashBounce(), CallFunc::create([this] {
                                                     if (thumbPanel)
                                                         frame::reopenThumbPanel(*thumbPanel, *thumbScroll);
                                                 })}));
}

void ActivityLayer::putBackTool() {
    const int tool = activeTool;
    if (!isStripTool(tool)) return;  // dragged items are the level's to drop
    if (Sprite* inHand = inHandImage(tool)) inHand->setPosition(parkPoint);
    if (Sprite* icon = toolIcon(tool)) icon->setVisible(true);
    if (Sprite* insert = toolInsert(tool)) insert->setVisible(true);
    engine().audio().stopAllEffects();
    lockInput(0.3f);
    hitProbe->setPosition(parkPoint);
    if (panelParkedForTool_ && thumbPanel) {
        thumbPanel->setPosition(frame::thumbPanelShownPosition());
        panelParkedForTool_ = false;
    }
    onToolPutBack(tool);
    activeTool = 0;
}

int ActivityLayer::thumbTapped() const {
    if (!thumbPanel || !thumbScroll || !frame::isTap(touchStartInScene, touchInScene)) return 0;
    return frame::thumbnailAt(*thumbPanel, *thumbScroll, thumbnails, touchWorld_) + 1;
}

void ActivityLayer::chooseThumb(int thumb) {
    lockInput(0.5f);
    frame::playEffect("Tap Button.mp3");
    thumbnails.at(thumb - 1)->runAction(squashBounce());
    markUsed(setup_.choiceTool);
    onThumbChosen(thumb);
}

void ActivityLayer::ThumbEnteryEffect() {
    if (hasChoiceLists()) {
        resetChoices();
        choiceIndex = -1;
        const ChoiceListView* list = listOf(choiceTool);
        thumbScroll = list ? list->scroll : nullptr;
    }
    if (thumbPanel && thumbScroll) frame::ThumbEnteryEffect(*thumbPanel, *thumbScroll);
}

void ActivityLayer::RemoveAllTool() {
    if (!hasChoiceLists()) return;
    resetChoices();
    choiceTool = 0;
    if (thumbPanel) frame::parkThumbPanel(*thumbPanel);
}

// --- Choice lists
// -------------------------------------------------------------------------------------------

void ActivityLayer::toggleList(int tool) {
    Sprite* icon = toolIcon(tool);
    if (choiceTool == tool) {
        lockInput(setup_.listLocks.close);
        choiceTool = 0;
        Sprite* panel = thumbPanel;
        if (!icon) return;
        icon->runAction(Sequence::create({squashBounce(), CallFunc::create([panel] {
                                              if (panel)
                                                  panel->runAction(MoveTo::create(
                                                      0.3f, frame::thumbPanelParkedPosition()));
                                          })}));
        return;
    }
    lockInput(setup_.listLocks.open);
    choiceTool = tool;
    auto reopen = [this] {
        if (!thumbPanel) return;
        thumbPanel->runAction(
            Spawn::create({MoveTo::create(0.3f, frame::thumbPanelParkedPosition()), CallFunc::create([this] {
                               if (choiceTool != 0) frame::playEffect("Panel Exit.mp3");
                           })}));
        ThumbEnteryEffect();
    };
    if (icon)
        icon->runAction(Sequence::create({squashBounce(), CallFunc::create(reopen)}));
    else
        reopen();
}

ChoiceFeedback ActivityLayer::choiceFeedback(int /*tool*/, int /*entry*/) const {
    return {};
}

int ActivityLayer::entryTapped() const {
    if (choiceTool == 0 || !thumbPanel || !frame::isTap(touchStartInScene, touchInScene)) return -1;
    const ChoiceListView* view = listOf(choiceTool);
    if (!view) return -1;
    const ChoiceList* list = nullptr;
    for (const ChoiceList& l : setup_.choiceLists)
        if (l.tool == choiceTool) list = &l;
    if (!list) return -1;
    return frame::entryAt(*thumbPanel, *view, touchWorld_, [&](int entry) {
        if (entry == 0 && !list->entryZeroChosen) return false;
        return !(list->skipChosen && entry == choiceIndex);
    });
}

void ActivityLayer::chooseEntry(int entry) {
    const int tool = choiceTool;
    const ChoiceListView* list = listOf(tool);
    if (!list) return;
    markUsed(tool);
    const ChoiceFeedback feedback = choiceFeedback(tool, entry);
    if (feedback.resetEntries) frame::resetEntries(*list);
    if (feedback.lock > 0) lockInput(feedback.lock);
    for (const std::string& sound : feedback.sounds)
        frame::playEffect(sound.c_str());
    choiceIndex = entry;
    if (Sprite* sprite = list->entry(entry)) {
        const float step = std::max(feedback.bounceStep, 0.f);
        if (step > 0) frame::bounceEntry(*sprite, step);
        sprite->runAction(
            Sequence::create({DelayTime::create(3 * step),
                              CallFunc::create([this, tool, entry] { onChoiceBounced(tool, entry); })}));
    }
    onChoiceChosen(tool, entry);
}

void ActivityLayer::resetChoices() {
    for (int n : tools_) {
        if (Sprite* icon = toolIcon(n)) frame::disarm(*icon, toolPositions[size_t(n)]);
        if (Sprite* insert = toolInsert(n)) frame::disarm(*insert, toolInsertHomes[size_t(n)]);
    }
    for (const ChoiceListView& list : choiceLists)
        frame::parkList(list);
}

const ChoiceListView* ActivityLayer::listOf(int tool) const {
    if (tool == 0) return nullptr;
    for (const ChoiceListView& list : choiceLists)
        if (list.tool == tool) return &list;
    return nullptr;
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
    if (Sprite* insert = toolInsert(tool))
        frame::arm(*insert, toolInsertHomes[size_t(tool)]);
    else if (Sprite* icon = toolIcon(tool))
        frame::arm(*icon, toolPositions[size_t(tool)]);
}

void ActivityLayer::disarmTool(int tool) {
    if (Sprite* insert = toolInsert(tool))
        frame::disarm(*insert, toolInsertHomes[size_t(tool)]);
    else if (Sprite* icon = toolIcon(tool))
        frame::disarm(*icon, toolPositions[size_t(tool)]);
}

// --- Helpers
// -------------------------------------------------------------------------------------------------------

bool ActivityLayer::isStripTool(int code) const {
    return code > 0 && code < int(toolIcons.size()) && toolIcons[size_t(code)];
}

Sprite* ActivityLayer::toolIcon(int tool) const {
    return tool > 0 && tool < int(toolIcons.size()) ? toolIcons[size_t(tool)] : nullptr;
}

Sprite* ActivityLayer::toolInsert(int tool) const {
    return tool > 0 && tool < int(toolIconInserts.size()) ? toolIconInserts[size_t(tool)] : nullptr;
}

Sprite* ActivityLayer::inHandImage(int tool) const {
    return tool > 0 && tool < int(useTools.size()) ? useTools[size_t(tool)] : nullptr;
}

bool ActivityLayer::isChoiceTool(int tool) const {
    return tool != 0 && tool == setup_.choiceTool;
}

void ActivityLayer::placeInHand(int tool, Vec2 scenePoint) {
    if (Sprite* inHand = inHandImage(tool)) inHand->setPosition(scenePoint);
}

void ActivityLayer::placeProbe(Vec2 gamePoint, float designScale) {
    hitProbe->setPosition(gamePoint);
    hitProbe->setScale(design::scale(designScale));
}

void ActivityLayer::placeTool(int tool, const ToolWork& work) {
    placeInHand(tool, touchInScene + work.hand);
    placeProbe(touchInGame + work.probe, work.probeScale);
}

void ActivityLayer::placeTool(int tool, const ToolWork& work, const ToolCeiling& ceiling) {
    // One finger height decides for both, so image and probe stop rising together on every screen.
    const bool aboveCeiling = touchInScene.y > ceiling.fingerY;
    if (aboveCeiling)
        placeInHand(tool, {touchInScene.x, ceiling.handY});
    else
        placeInHand(tool, touchInScene + work.hand);
    if (aboveCeiling)
        placeProbe({touchInGame.x + work.probe.x, ceiling.probeY}, work.probeScale);
    else
        placeProbe(touchInGame + work.probe, work.probeScale);
}

void ActivityLayer::bounceIcon(int tool) {
    if (Sprite* icon = toolIcon(tool)) icon->runAction(squashBounce());
}

bool ActivityLayer::probeTouches(const Node& target) const {
    return hitProbe->getBoundingBox().intersectsRect(target.getBoundingBox());
}

void ActivityLayer::lockInput(float seconds) {
    frame::lockInput(*background, seconds);
}

bool ActivityLayer::isInputLocked() const {
    return background && frame::isInputLocked(*background);
}

// --- The hint's way
// ---------------------------------------------------------------------------------------------

void ActivityLayer::markUsed(int tool) {
    if (tool <= 0 || tool > 100) return;
    if (size_t(tool) >= usedTools_.size()) usedTools_.resize(size_t(tool) + 1, false);
    usedTools_[size_t(tool)] = true;
}

bool ActivityLayer::isToolUsed(int tool) const {
    return tool > 0 && size_t(tool) < usedTools_.size() && usedTools_[size_t(tool)];
}

Vec2 ActivityLayer::inLayer(const Node& node) const {
    const Node* parent = node.getParent();
    return parent ? convertToNodeSpace(parent->convertToWorldSpace(node.getPosition())) : node.getPosition();
}

frame::HintHand::Path ActivityLayer::tapAt(Vec2 at) {
    // From below, on the side that keeps the hand on the screen.
    const float side = at.x > petal::engine().director().getVisibleSize().width / 2 ? -50.f : 50.f;
    return {at + Vec2{side, -70}, at};
}

std::optional<frame::HintHand::Path> ActivityLayer::hintPath() const {
    const float width = engine().director().getVisibleSize().width;
    auto onScreen = [width](Vec2 p) { return p.x >= 0 && p.x <= width; };
    // A list open: its first entry that may be chosen.
    if (activeTool != 0 && activeTool == setup_.choiceTool && !thumbnails.empty())
        return tapAt(inLayer(*thumbnails.front()));
    if (const ChoiceListView* list = listOf(choiceTool);
        list && !hintDone(choiceTool) && !hintSkips(choiceTool)) {
        const Sprite* entry = list->entry(list->first == 0 ? 1 : list->first);
        if (entry) return tapAt(inLayer(*entry));
    }
    if (activeTool != 0) return std::nullopt;
    for (int tool : tools_) {
        const Sprite* icon = toolIcon(tool);
        if (!icon || !icon->isVisible() || hintDone(tool) || hintSkips(tool)) continue;
        const Vec2 at = inLayer(*icon);
        if (!onScreen(at)) continue;
        // A tool with a list, or one that works where it lies (no in-hand image), is tapped.
        if (listOf(tool) || tool == setup_.choiceTool || !inHandImage(tool)) return tapAt(at);
        const Vec2 target =
            convertToNodeSpace(gameLayer->convertToWorldSpace(design::point(setup_.hintTarget)));
        return frame::HintHand::Path{at, target};
    }
    if (stripStand && setup_.stripDraggable && toolPage < setup_.lastPage) {
        const Rect box = stripStand->getBoundingBox();
        return tapAt({box.maxX() - box.size.width / 6, box.midY()});
    }
    if (nextButton && nextButton->isVisible()) {
        const Vec2 at = inLayer(*nextButton);
        if (onScreen(at)) return tapAt(at);
    }
    return std::nullopt;
}
