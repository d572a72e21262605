// The skeleton every activity level is built on: layers, input lock, touch routing, the paged tool strip,
// taking and returning tools, the side panel, the Next button. A level derives from ActivityLayer, gives
// its tables in an ActivitySetup and writes only its own tool work in the hooks.
//
// How a level uses it
//   class HairSpa : public ActivityLayer {
//       bool init() override {
//           // layer, analytics, settingPanel, gameLayer, background with the 1.2 s lock, hitProbe
//           if (!initActivity(setup)) return false;
//           // ...character sprites, targets, particles (brushStamp: graphics::makeBrushStamp)...
//           buildToolStrip();   // panel back, stand, sliding toolLayer, icons, useTools, Next, darkBar
//           buildThumbPanel();  // only when setup.thumbnails is not empty
//           // ...inserts (addToolInsert), foam and particles on the in-hand images...
//           startTouches();     // the touch listener; the event dispatcher on
//           return true;
//       }
//       void onToolTaken(int tool) override;     // after the common take
//       void onToolMoved(int tool) override;     // every move while `tool` is in hand (y already >= 150)
//       void onToolPutBack(int tool) override;   // after the common put back, before activeTool := 0
//       void onThumbChosen(int thumb) override;  // thumbnail number from 1, after lock, sound and bounce
//       void RemoveAllTool() override;           // after every completed swipe or arrow turn (toolPage: the
//       new page)
//   };
//
// Hooks with a default that a level may replace: onToolIconTouched (the default takes the tool, or opens
// the side panel for the choice tool) and onTouchFinished (after every handled touch end). The three
// handle* methods are the whole skeleton rule; a level with its own routing overrides them and calls the
// pieces: beginStripDrag, pressNext, takeTool, openChoiceTool, putBackTool, thumbTapped, chooseThumb.
//
// A level with one choice list per tool (setup.choiceLists) gets the shared list rule instead of the single
// list: a tool with neither list nor arming is taken silently; any other icon touch plays "click_btn.mp3" and
// clears choiceIndex; an armed tool (setup.armedTools, see armTool) is taken and the panel parks while it is
// in hand; any other tool with a list opens or closes it
// (toggleList: lock, icon bounce, the panel out with "Panel Exit.mp3" and back by ThumbEnteryEffect with
// the new list). A tap on the open list that hits an allowed entry runs chooseEntry: choiceFeedback(tool,
// entry) (sound, lock, bounce), choiceIndex := entry, onChoiceChosen at once and onChoiceBounced after the
// bounce. RemoveAllTool and ThumbEnteryEffect reset icons, inserts and lists (resetChoices); a level that
// overrides them calls the base first.
//
// Dragged items (stickers, rings: scenes/frame/DraggedItems.h) use activeTool codes above 100. The skeleton
// calls onTouchBeganAfterTools after the icon tests (pick an item there), onItemMoved while such a code is
// active and onItemReleased when its touch ends; putBackTool ignores such codes.
//
// Next: pressNext (virtual) tests the visible nextButton (in toolLayer, or on the scene layer when
// setup.nextOnSceneLayer) and runs onNextPressed, whose default counts, clicks, locks 1 s and leaves through
// the loading screen after bounceNext. A level's own finish overrides onNextPressed; showNext() reveals a
// button that starts hidden (setup.nextHidden).
//
// Helpers for the tool work: placeInHand(tool, point), placeProbe(gamePoint, designScale), placeTool(tool,
// ToolWork), bounceIcon(tool), probeTouches(node), lockInput(s), parkPoint (100000, 100000),
// imageName("X_%d.png", n). A level's createScene is `return createActivityScene<HairSpa>();`. Design
// arithmetic: state/DesignSpace.h; paint, erase, capture and progress helpers: graphics/; the praise
// voice: settingPanel->play_vocal().
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bridge/NativeBridge.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "scenes/frame/ChoiceLists.h"
#include "scenes/frame/HintHand.h"

namespace petal {
class Sprite;
class ScrollView;
}  // namespace petal

class SettingPanel;

// Where a tool in hand works: its image at the finger (scene layer) plus `hand`, the probe at the finger
// (game layer) plus `probe` with the design scale `probeScale`.
struct ToolWork {
    petal::Vec2 hand;
    petal::Vec2 probe;
    float probeScale;
};

// A tool that stops rising: above the finger height `fingerY` its image stays at y `handY` (scene layer)
// and its probe at y `probeY` (game layer).
struct ToolCeiling {
    float fingerY;
    float handY;
    float probeY;
};

// A level's tables.
struct ActivitySetup {
    int eventNumber = 0;        // analytics event "Level<n>" with item id "LId<n>" (the scene's number)
    int mapLevel = 0;           // the level's number on the map (1..8): its badge and celebration
    std::string analyticsName;  // analytics item name ("HairSpa")
    std::string backgroundImage = "HairSpa_Bg.png";
    std::string hitProbeImage = "Bubble_Color_8.png";
    float hitProbeScale = 0.5f;  // design scale at creation
    int hitProbeZ = 100;         // z of hitProbe in gameLayer
    std::string toolPanelImage = "HairSpaDownPenal.png";
    int toolPanelZ = 0;  // z of toolPanelBack on the scene layer

    int lastPage = 0;            // K: the strip has pages 0 .. K
    int startPage = -1;          // the strip slides in from this page to page 0; -1 = from lastPage
    bool stripDraggable = true;  // false: the stand is only a picture, pages change by the level alone
    // Design points; [0] the Next button, [i] the icon of the i-th tool (toolNumbers[i - 1], or i).
    std::vector<petal::Vec2> toolPositions;
    // The tool numbers in strip order when they have gaps ({1, 2, 4, 10, 16, 22, 28, 30}); empty: 1, 2, ...
    // The member vectors are indexed by tool number (entries of missing numbers stay null).
    std::vector<int> toolNumbers;
    std::string iconPattern;    // "%d" formatted with the tool number: "HairSpaPenalTool_%d.png"
    std::string inHandPattern;  // "%d" formatted with inHandImage[n]: "HairSpaUseTool_%d.png"
    // Per tool number (index 0 unused): the number formatted into inHandPattern, 0 = the tool has no
    // in-hand image. Empty: tool n uses n.
    std::vector<int> inHandImage;
    int inHandZ = 10;                     // z of the in-hand images on the scene layer
    float inHandRotation = 0;             // degrees, clockwise
    int choiceTool = 0;                   // the tool that opens the single side-panel list (0 = none)
    std::vector<std::string> thumbnails;  // that single list's images, top-down

    std::string thumbPanelImage = "NailViewSidePenal.png";
    // One list per tool or category (replaces choiceTool/thumbnails when not empty).
    std::vector<ChoiceList> choiceLists;
    ListLocks listLocks;
    // Tools taken only while armed (a choice made in their list); their other touches open their list.
    std::vector<int> armedTools;

    // Next: hidden until the level calls showNext(); on the scene layer at toolPositions[0] (× view ratio)
    // at z nextZ instead of in the strip; its pulse steps (scale 1.2 and 1.3, `nextPulseStep` s each).
    bool nextHidden = false;
    bool nextOnSceneLayer = false;
    int nextZ = 50;
    float nextPulseStep = 0.2f;

    // The hint's hand glides from a strip tool to this design point of gameLayer (where tools work).
    petal::Vec2 hintTarget{320, 650};
};

class ActivityLayer : public petal::Layer {
public:
    ~ActivityLayer() override;

    // Sprites not in use are parked here.
    static constexpr petal::Vec2 parkPoint{100000, 100000};

    // Members every level shares. Nodes are owned by this layer's node tree and valid while it lives;
    // entries for tools without such a node are null. Vectors are indexed by tool number (entry 0 unused).
    SettingPanel* settingPanel = nullptr;
    petal::Layer* gameLayer = nullptr;
    petal::Sprite* background = nullptr;  // also the carrier of the input lock
    petal::Sprite* hitProbe = nullptr;
    petal::Sprite* toolPanelBack = nullptr;
    petal::Sprite* stripStand = nullptr;   // its box is the handle of the strip
    std::vector<petal::Sprite*> pageDots;  // over the stand, one per page
    petal::Layer* toolLayer = nullptr;
    std::vector<petal::Vec2> toolPositions;  // already multiplied by the view ratio
    std::vector<petal::Sprite*> toolIcons;
    std::vector<petal::Sprite*> toolIconInserts;
    std::vector<petal::Sprite*> useTools;
    petal::Sprite* nextButton = nullptr;
    petal::Sprite* darkBar = nullptr;
    petal::Sprite* thumbPanel = nullptr;
    // The single list; with choiceLists the list shown last (null before the first).
    petal::ScrollView* thumbScroll = nullptr;
    std::vector<petal::Sprite*> thumbnails;    // the single list's, index = thumbnail number - 1
    std::vector<ChoiceListView> choiceLists;   // as setup().choiceLists, in the same order
    std::vector<petal::Vec2> toolInsertHomes;  // by tool number: where each insert sits in its icon

    int activeTool = 0;    // the tool in hand, 0 = none
    int toolPage = 0;      // 0 .. lastPage
    int choiceTool = 0;    // the tool whose list is open, 0 = none
    int choiceIndex = -1;  // the last chosen entry of that list, -1 = none since it opened
    bool isStripDrag = false;
    petal::Vec2 stripDragStart, stripDragLast;            // scene-layer space
    petal::Vec2 touchInTools, touchInGame, touchInScene;  // the current touch in the three spaces
    petal::Vec2 touchStartInScene;                        // where the current touch began

    const ActivitySetup& setup() const { return setup_; }
    // An image name from a "%d" pattern.
    static std::string imageName(const std::string& pattern, int n);
    // The highest tool number (the member vectors have toolCount() + 1 entries).
    int toolCount() const { return int(toolIcons.size()) - 1; }
    // The tool numbers in strip order.
    const std::vector<int>& tools() const { return tools_; }
    // True for a number of a tool on the strip (not 0, not a dragged-item code).
    bool isStripTool(int code) const;
    // Null for numbers that have no such node (out of range included).
    petal::Sprite* toolIcon(int tool) const;
    petal::Sprite* toolInsert(int tool) const;
    petal::Sprite* inHandImage(int tool) const;
    // The list of a tool or category, null when it has none.
    const ChoiceListView* listOf(int tool) const;

    // The touch entry points the listener calls with world points; tests drive them directly.
    bool touchBegan(petal::Vec2 world);
    void touchMoved(petal::Vec2 world);
    void touchEnded(petal::Vec2 world);

    // Slides thumbPanel in (0.3 s delay, 0.3 s move, "Panel Entry.mp3", then the scroll hint). With
    // choiceLists: first resetChoices (tools disarmed, lists parked), choiceIndex := -1, and the list of
    // choiceTool is the one shown.
    virtual void ThumbEnteryEffect();
    // Resets the work of the page the strip has just left. Default: with choiceLists, resetChoices(),
    // choiceTool := 0 and the panel parked at once; otherwise nothing.
    virtual void RemoveAllTool();

protected:
    // Creation steps, in the order a level calls them (see the top of this file).
    [[nodiscard]] bool initActivity(ActivitySetup setup);
    void buildToolStrip();
    void buildThumbPanel();
    void startTouches();
    // The background leaves gameLayer for the scene layer (behind it, at the visible centre), so moving or
    // zooming gameLayer leaves the backdrop where it is.
    void keepBackgroundStill();
    // A second image on tool n's icon, at `position` inside the icon (its home); hidden instead of the icon
    // while the tool is in hand.
    petal::Sprite* addToolInsert(int tool, const std::string& image, petal::Vec2 position);

    // Per-tool work.
    virtual bool isChoiceTool(int tool) const;  // default: tool == setup().choiceTool
    virtual void onToolIconTouched(int tool);
    virtual void onToolTaken(int /*tool*/) {}
    virtual void onToolMoved(int /*tool*/) {}
    virtual void onToolPutBack(int /*tool*/) {}
    virtual void onThumbChosen(int /*thumb*/) {}
    virtual void onTouchFinished() {}
    // With choiceLists: the feedback of entry `entry` of `tool`'s list (default: the ChoiceFeedback
    // defaults), the choice applied at once, and after the entry's bounce.
    virtual ChoiceFeedback choiceFeedback(int tool, int entry) const;
    virtual void onChoiceChosen(int /*tool*/, int /*entry*/) {}
    virtual void onChoiceBounced(int /*tool*/, int /*entry*/) {}
    // After the icon tests of a touch begin (strip drag and Next did not take it): pick a dragged item.
    virtual void onTouchBeganAfterTools() {}
    // While activeTool is a dragged-item code: each move, and the end of the touch.
    virtual void onItemMoved(int /*code*/) {}
    virtual void onItemReleased(int /*code*/) { activeTool = 0; }
    // The Next press after pressNext's test; default: count, "click_btn.mp3", lock 1 s, bounceNext, then the
    // loading screen.
    virtual void onNextPressed();

    // The skeleton rule of each phase, run after the lock test and the conversion.
    virtual void handleTouchBegan();
    virtual void handleTouchMoved();
    virtual void handleTouchEnded();

    // Pieces of the rule.
    bool beginStripDrag();  // the stand holds the touch (and the strip can be dragged): the drag starts
    // The visible nextButton holds the touch: onNextPressed. False when it does not.
    virtual bool pressNext();
    // "click_btn.mp3" unless !withSound, activeTool := tool, its in-hand image at the finger, the insert (or
    // the icon) hidden, then onToolTaken. An armed tool (setup.armedTools) parks the panel while in hand.
    void takeTool(int tool, bool withSound = true);
    void openChoiceTool(int tool);  // bounce the icon, then (re)open the side panel
    // The common put back of the tool in hand, then onToolPutBack; a code that is no strip tool (dragged
    // items) touches no tool node. A panel parked by takeTool comes back to its shown place.
    virtual void putBackTool();
    int thumbTapped() const;  // thumbnail number under a tap that ends now, 0 = none
    void chooseThumb(int thumb);
    void endStripDrag();

    // Choice lists.
    // The open/close rule for `tool`'s list (setup.listLocks).
    void toggleList(int tool);
    // Entry number of the open list under a tap that ends now, among the entries that may be chosen
    // (entry 0 when the list allows it; choiceIndex skipped when the list says so); -1 = none.
    int entryTapped() const;
    void chooseEntry(int entry);
    // Every icon: tag 0, stopped, back at its strip place; every insert: stopped, tag 0, at its home;
    // every list parked with its entries at rest.
    void resetChoices();

    // Armed tools: the mark is carried by the tool's insert, or by its icon when it has none.
    petal::Sprite* armCarrier(int tool) const;
    bool isToolArmed(int tool) const;
    void armTool(int tool);
    void disarmTool(int tool);

    // The hint's way now (layer space): by default the first tool of the shown page not done yet (hintSkips
    // aside) from its icon to setup().hintTarget, a tap on its icon for a tool with a list or without an
    // in-hand image (on the list's first entry when it is open); with every tool used, a tap on the stand's
    // right arrow, or on a visible Next on the last page.
    virtual std::optional<frame::HintHand::Path> hintPath() const;
    // Tools the hint never points at (locked ones), and tools whose work is done (default: used).
    virtual bool hintSkips(int /*tool*/) const { return false; }
    virtual bool hintDone(int tool) const { return isToolUsed(tool); }
    // Whether she has used tool n (taken it, or chosen from its list) since the level began.
    bool isToolUsed(int tool) const;
    // A tap gesture ending on `at` (layer space), from below on the side nearer the middle.
    static frame::HintHand::Path tapAt(petal::Vec2 at);
    // A node's centre in this layer's space.
    petal::Vec2 inLayer(const petal::Node& node) const;

    // The level is finished once more: countViewDone rises and the celebration plays over the scene.
    void countLevelDone();

    // Next.
    void showNext();
    // The Next press bounce (1.2 × w, 1.3 × h), (1.3, 1.2), (1.3, 1.3), 0.2 s each, then `then`.
    void bounceNext(std::function<void()> then);
    static void goToLoadingScreen();
    // Moves the strip to page `page` over `seconds` (pages turned by the level, not by a drag).
    void turnStripTo(int page, float seconds);
    // A tap on the stand's arrow: one page that way (-1, 1) as a completed swipe turns it; none past the
    // ends.
    void turnStripByArrow(int direction);

    // Helpers for the tool work.
    void placeInHand(int tool, petal::Vec2 scenePoint);
    void placeProbe(petal::Vec2 gamePoint, float designScale);
    // Both of the above for the current touch.
    void placeTool(int tool, const ToolWork& work);
    void placeTool(int tool, const ToolWork& work, const ToolCeiling& ceiling);
    // The press bounce of tool n's icon: (0.9, 1), (1, 0.9), (1, 1) times the width and height factors.
    void bounceIcon(int tool);
    // The probe's box meets the node's box (both in gameLayer, or wherever the node's box is compared).
    bool probeTouches(const petal::Node& target) const;
    void lockInput(float seconds);
    bool isInputLocked() const;

private:
    void convertTouch(petal::Vec2 world);
    void setToolPage(int page);
    void buildChoiceLists();
    bool hasChoiceLists() const { return !choiceLists.empty(); }
    bool isArmedTool(int tool) const;

    ActivitySetup setup_;
    std::vector<int> tools_;
    petal::Vec2 touchWorld_;  // the current touch in world space
    bool panelParkedForTool_ = false;
    std::vector<bool> usedTools_;  // by tool number: taken or chosen from, for the hint
    frame::HintHand hint_;
    void markUsed(int tool);
};

// A level's createScene: a new scene holding a new Level layer, squeezed above the banner when one shows; a
// layer whose creation fails is dropped and the scene stays empty.
template <typename Level>
petal::RefPtr<petal::Scene> createActivityScene() {
    petal::RefPtr<petal::Scene> scene = petal::Scene::create();
    NativeBridge::applyStoredSqueeze(*scene);
    if (petal::RefPtr<Level> layer = petal::createNode<Level>()) scene->addChild(layer);
    return scene;
}
