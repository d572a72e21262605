// The tables a level hands the activity frame: its analytics, images, tool strip, side lists, Next and hint.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "scenes/frame/ChoiceLists.h"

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
    // Every image the frame builds is the level's own; none has a default.
    std::string backgroundImage;
    std::string hitProbeImage;
    float hitProbeScale = 0.5f;  // design scale at creation
    int hitProbeZ = 100;         // z of hitProbe in gameLayer
    std::string toolPanelImage;  // behind the strip
    int toolPanelZ = 0;          // z of toolPanelBack on the scene layer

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

    std::string thumbPanelImage;  // the side panel, when the level has thumbnails or choiceLists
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
