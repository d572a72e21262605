// The side panel of choices (`thumbPanel` with its scroll list `thumbScroll`, or one list per tool): the
// panel an activity owns, and its pieces: layout of the thumbnails, parking, the slide-in with its scroll
// hint, and the thumbnail tap rule.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "scenes/frame/ChoiceLists.h"

namespace petal {
class Node;
class Sprite;
class ScrollView;
}  // namespace petal

struct ActivitySetup;

namespace frame {

// A touch is a tap on the list only when it moved less than this many units between begin and end.
constexpr float kTapSlop = 10;

inline bool isTap(petal::Vec2 began, petal::Vec2 ended) {
    return began.distance(ended) < kTapSlop;
}

// The panel's slide in or out, in seconds.
constexpr float kPanelSlide = 0.3f;
// (1000 + 570 * rx, 625 * ry), out of sight to the right.
petal::Vec2 thumbPanelParkedPosition();
// Where the panel is shown, in design units (570, 625).
constexpr petal::Vec2 kThumbPanelShownAt{570, 625};
// (LongdeviceScaleXDiff / 1.5 + 570 * rx, 625 * ry).
petal::Vec2 thumbPanelShownPosition();
// The list's column, as a share of the panel's width: its middle, so that the thumbnails stay inside the
// panel and the panel inside the screen, whose right edge it reaches.
constexpr float kThumbColumnShare = 0.5f;

// Fills `thumbScroll` top-down with sprites of `images` (30 units apart), sizes the list to the panel and
// places it out of sight at (1000, 0) inside the panel, showing the top of the list. Returns the
// thumbnails in order; they are owned by the scroll list.
std::vector<petal::Sprite*> layoutThumbnails(petal::Sprite& thumbPanel, petal::ScrollView& thumbScroll,
                                             const std::vector<std::string>& images);

// Slides the panel in after 0.3 s with "Panel Entry.mp3", then the list scrolls from its top to its end.
void ThumbEnteryEffect(petal::Sprite& thumbPanel, petal::ScrollView& thumbScroll);
// A panel that is open leaves (0.3 s, "Panel Exit.mp3") and comes back; a parked one just comes in.
void reopenThumbPanel(petal::Sprite& thumbPanel, petal::ScrollView& thumbScroll);
// Parks the panel at once.
void parkThumbPanel(petal::Sprite& thumbPanel);

// Index into `thumbnails` of the thumbnail under the world point, or -1 when the point lies outside the
// visible part of the list or on no thumbnail.
int thumbnailAt(const petal::Sprite& thumbPanel, const petal::ScrollView& thumbScroll,
                const std::vector<petal::Sprite*>& thumbnails, petal::Vec2 world);

// An activity's side panel: the single list of setup.thumbnails, or one list per tool (setup.choiceLists),
// with the tool whose list is open and the entry chosen since. Its nodes are children of the scene layer
// given to build(), which owns them: every pointer handed out is valid while that layer lives.
class SidePanel {
public:
    // Adds "thumbPanel", parked, with its list or lists; nothing when the setup has neither.
    void build(petal::Node& sceneLayer, const ActivitySetup& setup);

    petal::Sprite* sprite() const { return panel_; }  // null when the level has no panel
    // The single list; with choice lists the one shown last (null before the first).
    petal::ScrollView* scroll() const { return scroll_; }
    const std::vector<petal::Sprite*>& thumbnails() const { return thumbnails_; }  // index = number - 1
    const std::vector<ChoiceListView>& lists() const { return lists_; }            // as setup.choiceLists
    bool hasLists() const { return !lists_.empty(); }
    // The list of a tool or category, null when it has none.
    const ChoiceListView* listOf(int tool) const;

    // The tool whose list is open (0 = none), and the entry chosen last since it opened (-1 = none).
    int openTool() const { return openTool_; }
    void setOpenTool(int tool) { openTool_ = tool; }
    int chosen() const { return chosen_; }
    void setChosen(int entry) { chosen_ = entry; }

    // Thumbnail number (from 1) of the single list under the world point, 0 = none.
    int thumbAt(petal::Vec2 world) const;
    // Entry of the open list under the world point among those that may be chosen (entry 0 when the list
    // allows it, the chosen one skipped when it says so); -1 = none.
    int entryAt(petal::Vec2 world) const;

    // The open tool's list becomes the one shown (none when it has no list).
    void showOpenToolsList();
    // Slides the panel in with the shown list (ThumbEnteryEffect above); nothing without both.
    void enter();
    // The panel leaves and comes back with the single list (reopenThumbPanel above).
    void reopen();
    // Parks the panel at once.
    void park();
    // Every list parked with its entries at rest.
    void parkLists();
    // While a tool is in hand the panel is parked; it comes back to its shown place when the tool is put
    // down.
    void parkForTool();
    void returnAfterTool();

private:
    petal::Sprite* panel_ = nullptr;
    petal::ScrollView* scroll_ = nullptr;
    std::vector<petal::Sprite*> thumbnails_;
    std::vector<ChoiceListView> lists_;
    int openTool_ = 0;
    int chosen_ = -1;
    bool parkedForTool_ = false;
};

}  // namespace frame
