// Index: creation steps; touch entry points; the skeleton rule per phase; pieces of the rule; helpers.
#include "scenes/frame/ActivityLayer.h"

#include <cstdio>

#include "bridge/AdNetwork.h"
#include "engine/action/actions.h"
#include "engine/platform/audio_engine.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/runtime/event_listener_touch_one_by_one.h"
#include "engine/runtime/touch.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/DesignSpace.h"
#include "scenes/frame/InputLock.h"
#include "scenes/frame/LevelParts.h"
#include "scenes/frame/SettingPanel.h"
#include "scenes/frame/SidePanel.h"
#include "scenes/frame/ToolStrip.h"
#include "scenes/menu/Loding_Screen.h"
#include "state/SharedState.h"

using namespace petal;

namespace {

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

    RefPtr<Sprite> probe = Sprite::create("Bubble_Color_8.png");
    probe->setName("hitProbe");
    probe->setVisible(false);
    probe->setScale(design::scale(0.5f));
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
    addChild(panelBack, 0);

    RefPtr<Sprite> stand = Sprite::create("DummyStand.png");
    stand->setName("stripStand");
    stand->setPosition(float(320.0 * r.x - 1.4 * LongdeviceScaleXDiff),
                       float(77.0 * r.y - 0.9 * LongdeviceScaleYDiff));
    stand->setScale(unit);
    stripStand = stand.get();
    addChild(stand, 0);

    RefPtr<Layer> strip = Layer::create();
    strip->setName("toolLayer");
    strip->setScale(unit);
    strip->setPosition(GameLayerPositionX, GameLayerPositionY - 2.3f * LongdeviceScaleYDiff);
    toolLayer = strip.get();
    addChild(strip, 10);
    frame::slideStripIn(*toolLayer, setup_.lastPage);
    toolPage = 0;

    toolPositions.clear();
    for (Vec2 p : setup_.toolPositions)
        toolPositions.push_back(design::viewPoint(p));
    const int count = toolCount();
    toolIcons.assign(count + 1, nullptr);
    toolIconInserts.assign(count + 1, nullptr);
    useTools.assign(count + 1, nullptr);
    for (int n = 1; n <= count; ++n) {
        RefPtr<Sprite> icon = Sprite::create(imageName(setup_.iconPattern, n));
        icon->setPosition(toolPositions[n]);
        icon->setScale(unit);
        toolIcons[n] = icon.get();
        toolLayer->addChild(icon);

        const int image = setup_.inHandImage.empty() ? n : setup_.inHandImage[n];
        if (image == 0 || setup_.inHandPattern.empty()) continue;
        RefPtr<Sprite> inHand = Sprite::create(imageName(setup_.inHandPattern, image));
        inHand->setPosition(parkPoint);
        inHand->setScale(unit);
        useTools[n] = inHand.get();
        addChild(inHand, 10);
    }

    RefPtr<Sprite> next = Sprite::create("ViewNextBtn.png");
    next->setName("nextButton");
    next->setPosition(toolPositions.empty() ? Vec2{} : toolPositions[0]);
    next->setScale(design::scale(1.3f));
    next->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.2f, design::scale(1.2f)), ScaleTo::create(0.2f, design::scale(1.3f))})));
    nextButton = next.get();
    toolLayer->addChild(next);

    RefPtr<Sprite> bar = Sprite::create("DDBlack_Part.png");
    bar->setName("darkBar");
    bar->setPosition(320 * r.x, 0);
    bar->setAnchorPoint({0.5f, 1});
    darkBar = bar.get();
    addChild(bar, 10);
}

void ActivityLayer::buildThumbPanel() {
    if (setup_.thumbnails.empty()) return;
    RefPtr<Sprite> panel = Sprite::create("NailViewSidePenal.png");
    panel->setName("thumbPanel");
    panel->setPosition(frame::thumbPanelParkedPosition());
    panel->setScale(design::scale(1));
    thumbPanel = panel.get();
    addChild(panel, 10);

    RefPtr<ScrollView> scroll = ScrollView::create(thumbPanel->getContentSize());
    scroll->setName("thumbScroll");
    thumbScroll = scroll.get();
    thumbPanel->addChild(scroll);
    thumbnails = frame::layoutThumbnails(*thumbPanel, *thumbScroll, setup_.thumbnails);
}

void ActivityLayer::startTouches() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t->getLocation()); };
    listener->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t->getLocation()); };
    listener->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t->getLocation()); };
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(listener, this);
    dispatcher.setEnabled(true);
}

Sprite* ActivityLayer::addToolInsert(int tool, const std::string& image, Vec2 position) {
    Sprite* icon = toolIcons.at(tool);
    RefPtr<Sprite> insert = Sprite::create(image);
    insert->setPosition(position);
    icon->addChild(insert);
    toolIconInserts[tool] = insert.get();
    return insert.get();
}

// --- Touch entry points
// ----------------------------------------------------------------------------------------

bool ActivityLayer::touchBegan(Vec2 world) {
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
    if (isInputLocked()) return;
    convertTouch(world);
    handleTouchEnded();
    onTouchFinished();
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
}

void ActivityLayer::handleTouchMoved() {
    if (isStripDrag) {
        toolLayer->setPositionX(toolLayer->getPositionX() - (stripDragLast.x - touchInScene.x));
        stripDragLast = touchInScene;
        return;
    }
    if (activeTool != 0) onToolMoved(activeTool);
}

void ActivityLayer::handleTouchEnded() {
    if (isStripDrag) {
        endStripDrag();
    } else if (activeTool != 0 && !isChoiceTool(activeTool)) {
        putBackTool();
    } else if (int thumb = thumbTapped()) {
        chooseThumb(thumb);
    }
}

void ActivityLayer::onToolIconTouched(int tool) {
    if (isChoiceTool(tool)) {
        openChoiceTool(tool);
    } else {
        takeTool(tool);
    }
}

// --- Pieces of the rule
// --------------------------------------------------------------------------------------------

bool ActivityLayer::beginStripDrag() {
    if (!stripStand || !stripStand->getBoundingBox().containsPoint(touchInScene)) return false;
    isStripDrag = true;
    stripDragStart = stripDragLast = touchInScene;
    return true;
}

void ActivityLayer::endStripDrag() {
    isStripDrag = false;
    lockInput(1);
    const frame::StripSnap snap =
        frame::snapStrip(toolPage, setup_.lastPage, toolLayer->getContentSize().width,
                         toolLayer->getPositionX(), stripDragStart.x, stripDragLast.x, touchInScene.x);
    if (snap.turned) toolLayer->stopAllActions();
    toolLayer->runAction(MoveTo::create(1, {snap.x, toolLayer->getPositionY()}));
    toolPage = snap.page;
    if (snap.swiped) RemoveAllTool();
}

bool ActivityLayer::pressNext() {
    if (!nextButton || !nextButton->getBoundingBox().containsPoint(touchInTools)) return false;
    ++countViewDone;
    frame::playEffect("click_btn.mp3");
    lockInput(1);
    const float w = design::widthFactor(), h = design::heightFactor();
    nextButton->runAction(Sequence::create(
        {ScaleTo::create(0.2f, 1.2f * w, 1.3f * h), ScaleTo::create(0.2f, 1.3f * w, 1.2f * h),
         ScaleTo::create(0.2f, 1.3f * w, 1.3f * h),
         CallFunc::create([] { Director::getInstance().replaceScene(Loding_Screen::createScene()); })}));
    return true;
}

void ActivityLayer::takeTool(int tool) {
    frame::playEffect("click_btn.mp3");
    activeTool = tool;
    placeInHand(tool, touchInScene);
    if (Sprite* insert = toolIconInserts[tool]) {
        insert->setVisible(false);
    } else if (toolIcons[tool]) {
        toolIcons[tool]->setVisible(false);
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
    if (useTools[tool]) useTools[tool]->setPosition(parkPoint);
    if (toolIcons[tool]) toolIcons[tool]->setVisible(true);
    if (toolIconInserts[tool]) toolIconInserts[tool]->setVisible(true);
    AudioEngine::getInstance()->stopAllEffects();
    lockInput(0.3f);
    hitProbe->setPosition(parkPoint);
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
    onThumbChosen(thumb);
}

void ActivityLayer::ThumbEnteryEffect() {
    if (thumbPanel && thumbScroll) frame::ThumbEnteryEffect(*thumbPanel, *thumbScroll);
}

// --- Helpers
// -------------------------------------------------------------------------------------------------------

bool ActivityLayer::isChoiceTool(int tool) const {
    return tool != 0 && tool == setup_.choiceTool;
}

void ActivityLayer::placeInHand(int tool, Vec2 scenePoint) {
    if (Sprite* inHand = useTools.at(tool)) inHand->setPosition(scenePoint);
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
    if (touchInScene.y > ceiling.fingerY)
        placeInHand(tool, {touchInScene.x, ceiling.handY});
    else
        placeInHand(tool, touchInScene + work.hand);
    if (touchInGame.y > ceiling.fingerY)
        placeProbe({touchInGame.x + work.probe.x, ceiling.probeY}, work.probeScale);
    else
        placeProbe(touchInGame + work.probe, work.probeScale);
}

void ActivityLayer::bounceIcon(int tool) {
    toolIcons[tool]->runAction(squashBounce());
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
