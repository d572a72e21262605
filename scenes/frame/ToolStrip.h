// The paged tool strip along the bottom of an activity: its nodes (panel back, stand with page dots, the
// sliding tool layer with the icons, the in-hand images), its page and drag, and the pure rules of where it
// slides to at the end of a drag and of its entrance from the left.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace petal {
class Layer;
class Node;
class Sprite;
}  // namespace petal

struct ActivitySetup;

namespace frame {

// A horizontal drag of at least this many units turns the page.
constexpr float kSwipeDistance = 150;

struct StripSnap {
    int page = 0;         // the page after the drag
    float x = 0;          // where the strip moves over 1 s
    bool swiped = false;  // a completed swipe (also at either end): the scene resets the page's work
    bool turned = false;  // the page changed: the strip's running actions are stopped first
};

// The end of a strip drag. `stripX` is the strip's x now, `startX`, `lastX` and `endX` the scene-layer x
// where the drag began, was last applied to the strip, and ended.
StripSnap snapStrip(int page, int lastPage, float pageWidth, float stripX, float startX, float lastX,
                    float endX);

// The stand's arrow under a point of the stand's parent: -1 its left end, 1 its right end, 0 neither.
int standArrowAt(const petal::Node& stand, petal::Vec2 point);

// One dot per page over the middle of the stand (owned by it); showPage lights the current one.
std::vector<petal::Sprite*> addPageDots(petal::Node& stand, int pages);
void showPage(const std::vector<petal::Sprite*>& dots, int page);

// Puts the strip at x = -lastPage * its content width and slides it to x = 0 after 1 s, over 2 s.
void slideStripIn(petal::Node& toolLayer, int lastPage);

// The strip of an activity. Its nodes are children of the scene layer given to build(), which owns them:
// every pointer handed out is valid while that layer lives. Vectors are indexed by tool number; numbers
// without a tool give null.
class ToolStrip {
public:
    // Adds to `sceneLayer`: the panel back "toolPanelBack", the stand "stripStand" with its dots, the tool
    // layer "toolLayer" sliding in from setup.startPage (or the last page), the icons in it and the in-hand
    // images, parked. Page 0 is current.
    void build(petal::Node& sceneLayer, const ActivitySetup& setup);
    // A second image on tool n's icon, at `position` inside the icon (its home).
    petal::Sprite* addInsert(int tool, const std::string& image, petal::Vec2 position);

    // The tool numbers in strip order, and the highest of them.
    const std::vector<int>& tools() const { return tools_; }
    int toolCount() const { return int(icons_.size()) - 1; }
    // A number of a tool on the strip (not 0, not a dragged-item code).
    bool isTool(int code) const;
    petal::Sprite* icon(int tool) const;
    petal::Sprite* insert(int tool) const;
    petal::Sprite* inHand(int tool) const;
    // Where tool n's icon rests in the tool layer (already × the view ratio); home(0) is the Next button's.
    petal::Vec2 home(int tool) const;
    petal::Vec2 insertHome(int tool) const;  // where tool n's insert rests in its icon
    petal::Layer* layer() const { return layer_; }
    petal::Sprite* stand() const { return stand_; }
    const std::vector<petal::Sprite*>& pageDots() const { return dots_; }
    int page() const { return page_; }

    // The stand holds `scenePoint` and the strip can be dragged: a drag starts.
    bool beginDrag(petal::Vec2 scenePoint);
    bool isDragging() const { return dragging_; }
    // The strip follows the finger.
    void dragTo(petal::Vec2 scenePoint);
    // The drag ends: a tap on an arrow turns one page, any other drag snaps (1 s). True when the page's
    // work is to be reset (a completed swipe or a turn).
    bool endDrag(petal::Vec2 scenePoint);
    // One page that way (-1, 1) over 1 s; past the ends the strip only settles back. True when it turned.
    bool turnByArrow(int direction);
    // Moves the strip to `page` over `seconds` (pages turned by the level, not by a drag).
    void turnTo(int page, float seconds);
    // Puts the strip on `page` at once.
    void jumpTo(int page);

private:
    void setPage(int page);

    petal::Sprite* stand_ = nullptr;  // its box is the handle of the strip
    std::vector<petal::Sprite*> dots_;
    petal::Layer* layer_ = nullptr;
    std::vector<int> tools_;
    std::vector<petal::Vec2> homes_;
    std::vector<petal::Sprite*> icons_;
    std::vector<petal::Sprite*> inserts_;
    std::vector<petal::Vec2> insertHomes_;
    std::vector<petal::Sprite*> inHand_;
    int page_ = 0;
    int lastPage_ = 0;
    bool draggable_ = true;
    bool dragging_ = false;
    petal::Vec2 dragStart_, dragLast_;  // scene-layer space
};

}  // namespace frame
