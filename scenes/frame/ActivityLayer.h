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
//       void RemoveAllTool() override;           // after every completed swipe (toolPage: the new page)
//   };
//
// Hooks with a default that a level may replace: onToolIconTouched (the default takes the tool, or opens
// the side panel for the choice tool) and onTouchFinished (after every handled touch end). The three
// handle* methods are the whole skeleton rule; a level with its own routing overrides them and calls the
// pieces: beginStripDrag, pressNext, takeTool, openChoiceTool, putBackTool, thumbTapped, chooseThumb.
//
// Helpers for the tool work: placeInHand(tool, point), placeProbe(gamePoint, designScale), placeTool(tool,
// ToolWork), bounceIcon(tool), probeTouches(node), lockInput(s), parkPoint (100000, 100000),
// imageName("X_%d.png", n). A level's createScene is `return createActivityScene<HairSpa>();`. Design
// arithmetic: scenes/frame/DesignSpace.h; paint, erase, capture and progress helpers: graphics/; the praise
// voice: settingPanel->play_vocal().
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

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
    std::string analyticsName;  // analytics item name ("HairSpa")
    std::string backgroundImage = "HairSpa_Bg.png";
    int hitProbeZ = 100;  // z of hitProbe in gameLayer
    std::string toolPanelImage = "HairSpaDownPenal.png";

    int lastPage = 0;                        // K: the strip has pages 0 .. K
    std::vector<petal::Vec2> toolPositions;  // design points; [0] the Next button, [n] the icon of tool n
    std::string iconPattern;                 // "%d" formatted with the tool number: "HairSpaPenalTool_%d.png"
    std::string inHandPattern;               // "%d" formatted with inHandImage[n]: "HairSpaUseTool_%d.png"
    // Per tool (index 0 unused): the number formatted into inHandPattern, 0 = the tool has no in-hand
    // image. Empty: tool n uses n.
    std::vector<int> inHandImage;
    int choiceTool = 0;                   // the tool that opens the side panel (0 = none)
    std::vector<std::string> thumbnails;  // side-panel images, top-down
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
    petal::Sprite* stripStand = nullptr;  // its box is the handle of the strip
    petal::Layer* toolLayer = nullptr;
    std::vector<petal::Vec2> toolPositions;  // already multiplied by the view ratio
    std::vector<petal::Sprite*> toolIcons;
    std::vector<petal::Sprite*> toolIconInserts;
    std::vector<petal::Sprite*> useTools;
    petal::Sprite* nextButton = nullptr;
    petal::Sprite* darkBar = nullptr;
    petal::Sprite* thumbPanel = nullptr;
    petal::ScrollView* thumbScroll = nullptr;
    std::vector<petal::Sprite*> thumbnails;  // in thumbScroll, index = thumbnail number - 1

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
    int toolCount() const { return int(toolPositions.size()) - 1; }

    // The touch entry points the listener calls with world points; tests drive them directly.
    bool touchBegan(petal::Vec2 world);
    void touchMoved(petal::Vec2 world);
    void touchEnded(petal::Vec2 world);

    // Slides thumbPanel in (0.3 s delay, 0.3 s move, "Panel Entry.mp3", then the scroll hint).
    void ThumbEnteryEffect();
    // Resets the work of the page the strip has just left.
    virtual void RemoveAllTool() {}

protected:
    // Creation steps, in the order a level calls them (see the top of this file).
    [[nodiscard]] bool initActivity(ActivitySetup setup);
    void buildToolStrip();
    void buildThumbPanel();
    void startTouches();
    // A second image on tool n's icon, at `position` inside the icon; hidden instead of the icon while the
    // tool is in hand.
    petal::Sprite* addToolInsert(int tool, const std::string& image, petal::Vec2 position);

    // Per-tool work.
    virtual bool isChoiceTool(int tool) const;  // default: tool == setup().choiceTool
    virtual void onToolIconTouched(int tool);
    virtual void onToolTaken(int /*tool*/) {}
    virtual void onToolMoved(int /*tool*/) {}
    virtual void onToolPutBack(int /*tool*/) {}
    virtual void onThumbChosen(int /*thumb*/) {}
    virtual void onTouchFinished() {}

    // The skeleton rule of each phase, run after the lock test and the conversion.
    virtual void handleTouchBegan();
    virtual void handleTouchMoved();
    virtual void handleTouchEnded();

    // Pieces of the rule.
    bool beginStripDrag();  // the stand holds the touch: the strip drag starts
    bool pressNext();       // nextButton holds the touch: count, bounce, then the loading screen
    void takeTool(int tool);
    void openChoiceTool(int tool);  // bounce the icon, then (re)open the side panel
    void putBackTool();
    int thumbTapped() const;  // thumbnail number under a tap that ends now, 0 = none
    void chooseThumb(int thumb);
    void endStripDrag();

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

    ActivitySetup setup_;
    petal::Vec2 touchWorld_;  // the current touch in world space
};

// A level's createScene: a new scene holding a new Level layer; a layer whose creation fails is dropped and
// the scene stays empty.
template <typename Level>
petal::RefPtr<petal::Scene> createActivityScene() {
    petal::RefPtr<petal::Scene> scene = petal::Scene::create();
    if (petal::RefPtr<Level> layer = petal::createNode<Level>()) scene->addChild(layer);
    return scene;
}
