// The skeleton every activity level is built on: layers, input lock, touch routing, taking and returning
// tools. It owns the parts it routes touches to: the paged tool strip (frame::ToolStrip), the side panel and
// its lists (frame::SidePanel), the Next button (frame::NextButton) and the current touch
// (frame::TouchPoints). A level derives from ActivityLayer, gives its tables in an ActivitySetup
// (scenes/frame/ActivitySetup.h) and writes only its own tool work in the hooks.
//
// How a level uses it
//   class HairSpa : public ActivityLayer {
//       bool init() override {
//           // layer, analytics, settingPanel, gameLayer, background with the 1.2 s lock, hitProbe
//           if (!initActivity(setup)) return false;
//           // ...character sprites, targets, particles (brushStamp: graphics::makeBrushStamp)...
//           buildToolStrip();   // strip (panel back, stand, toolLayer, icons, in-hand), Next, darkBar
//           buildThumbPanel();  // only when setup.thumbnails or setup.choiceLists is not empty
//           // ...inserts (addToolInsert), foam and particles on the in-hand images...
//           startTouches();     // the touch listener; the event dispatcher on
//           return true;
//       }
//       void onToolTaken(int tool) override;     // after the common take
//       void onToolMoved(int tool) override;     // every move while `tool` is in hand (y already >= 150)
//       void onToolPutBack(int tool) override;   // after the common put back, before activeTool := 0
//       void onThumbChosen(int thumb) override;  // thumbnail number from 1, after lock, sound and bounce
//       void RemoveAllTool() override;           // after a completed swipe or arrow turn (toolPage: the new
//                                                // page)
//   };
//
// Hooks with a default that a level may replace: onToolIconTouched (the default takes the tool, or opens
// the side panel for the choice tool) and onTouchFinished (after every handled touch end). The three
// handle* methods are the whole skeleton rule; a level with its own routing overrides them and calls the
// pieces: beginStripDrag, pressNext, takeTool, openChoiceTool, putBackTool, thumbTapped, chooseThumb.
//
// A level with one choice list per tool (setup.choiceLists) gets the shared list rule instead of the single
// list: a tool with neither list nor arming is taken silently; any other icon touch plays "click_btn.mp3" and
// clears the chosen entry; an armed tool (setup.armedTools, see armTool) is taken and the panel parks while
// it is in hand; any other tool with a list opens or closes it (toggleList: lock, icon bounce, the panel out
// with "Panel Exit.mp3" and back by ThumbEnteryEffect with the new list). A tap on the open list that hits an
// allowed entry runs chooseEntry: choiceFeedback(tool, entry) (sound, lock, bounce), the entry becomes the
// chosen one, onChoiceChosen at once and onChoiceBounced after the bounce. RemoveAllTool and
// ThumbEnteryEffect reset icons, inserts and lists (resetChoices); a level that overrides them calls the base
// first.
//
// Dragged items (stickers, rings: scenes/frame/DraggedItems.h) use activeTool codes above 100. The skeleton
// calls onTouchBeganAfterTools after the icon tests (pick an item there), onItemMoved while such a code is
// active and onItemReleased when its touch ends (setActiveTool picks and drops them); putBackTool ignores
// such codes.
//
// Next: pressNext (virtual) tests the visible nextButton (in toolLayer, or on the scene layer when
// setup.nextOnSceneLayer) and runs onNextPressed, whose default counts, clicks, locks 1 s and leaves through
// the loading screen after bounceNext. A level's own finish overrides onNextPressed; showNext() reveals a
// button that starts hidden (setup.nextHidden).
//
// Helpers for the tool work: placeInHand(tool, point), placeProbe(gamePoint, designScale), placeTool(tool,
// ToolWork), bounceIcon(tool), probeTouches(node), lockInput(s); frame::kParkPoint and
// frame::imageName("X_%d.png", n) (scenes/frame/LevelParts.h). A level's createScene is `return
// createActivityScene<HairSpa>();`. Design arithmetic: state/DesignSpace.h; paint, erase, capture and
// progress helpers: graphics/; the praise voice: settingPanel()->play_vocal().
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bridge/NativeBridge.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "scenes/frame/ActivitySetup.h"
#include "scenes/frame/ChoiceLists.h"
#include "scenes/frame/HintHand.h"
#include "scenes/frame/LevelParts.h"
#include "scenes/frame/NextButton.h"
#include "scenes/frame/SidePanel.h"
#include "scenes/frame/ToolStrip.h"
#include "scenes/frame/TouchPoints.h"

namespace petal {
class Sprite;
class ScrollView;
}  // namespace petal

class SettingPanel;

class ActivityLayer : public petal::Layer {
public:
    ~ActivityLayer() override;

    // The nodes every level shares, owned by this layer's node tree and valid while it lives (null before
    // the creation step that makes them).
    SettingPanel* settingPanel() const { return settingPanel_; }
    petal::Layer* gameLayer() const { return gameLayer_; }
    petal::Sprite* background() const { return background_; }  // also the carrier of the input lock
    petal::Sprite* hitProbe() const { return hitProbe_; }
    petal::Sprite* nextButton() const { return next_.sprite(); }

    // The parts this layer owns; they live as long as it does.
    frame::ToolStrip& strip() { return strip_; }
    const frame::ToolStrip& strip() const { return strip_; }
    frame::SidePanel& sidePanel() { return panel_; }
    const frame::SidePanel& sidePanel() const { return panel_; }
    const frame::TouchPoints& touch() const { return touch_; }

    // The tool in hand: a strip tool's number, 0 = none, or a dragged item's code (above 100).
    int activeTool() const { return activeTool_; }
    // The level's own pick or drop of what is in hand, without any of takeTool's or putBackTool's work.
    void setActiveTool(int code) { activeTool_ = code; }
    int toolPage() const { return strip_.page(); }        // 0 .. setup().lastPage
    int choiceTool() const { return panel_.openTool(); }  // the tool whose list is open, 0 = none

    const ActivitySetup& setup() const { return setup_; }
    // The highest tool number, and the tool numbers in strip order.
    int toolCount() const { return strip_.toolCount(); }
    const std::vector<int>& tools() const { return strip_.tools(); }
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
    // choiceLists: first resetChoices (tools disarmed, lists parked), no entry chosen, and the list of
    // choiceTool() is the one shown.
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
    // The sounds of a tool put back, before onToolPutBack; default: every effect stops.
    virtual void stopToolSounds(int tool);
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
    virtual void onItemReleased(int /*code*/) { activeTool_ = 0; }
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
    void putBackTool();
    int thumbTapped() const;  // thumbnail number under a tap that ends now, 0 = none
    void chooseThumb(int thumb);
    // The end of a strip drag: 1 s lock, the strip turns or snaps, the page's work reset when it turned.
    void endStripDrag();

    // Choice lists.
    // The open/close rule for `tool`'s list (setup.listLocks).
    void toggleList(int tool);
    // Entry number of the open list under a tap that ends now, among the entries that may be chosen
    // (entry 0 when the list allows it; the chosen one skipped when the list says so); -1 = none.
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
    // The Next press bounce (frame::NextButton::bounce), then `then`.
    void bounceNext(std::function<void()> then);
    // The Next press that ends a part of the level (frame::NextButton::pressAndHide), then `then`.
    void pressAndHideNext(petal::FiniteTimeActions then);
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
    bool isArmedTool(int tool) const;
    void markUsed(int tool);

    ActivitySetup setup_;
    SettingPanel* settingPanel_ = nullptr;
    petal::Layer* gameLayer_ = nullptr;
    petal::Sprite* background_ = nullptr;
    petal::Sprite* hitProbe_ = nullptr;
    frame::ToolStrip strip_;
    frame::SidePanel panel_;
    frame::NextButton next_;
    frame::TouchPoints touch_;
    int activeTool_ = 0;
    std::vector<bool> usedTools_;  // by tool number: taken or chosen from, for the hint
    frame::HintHand hint_;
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
