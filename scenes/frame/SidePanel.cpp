/*
 * Stacks thumbnails into scroll lists that hang on one panel sprite, slides that panel in from the
 * right and tells which thumbnail a touch hits. The free functions do the layout, movement and hit
 * test; SidePanel adds the nodes and remembers the open tool, the chosen entry and the list shown.
 * build comes first. With one list per tool, setOpenTool and then showOpenToolsList must run
 * before enter, because scroll_ stays null until a list is picked.
 */
#include "scenes/frame/SidePanel.h"

#include "engine/action/actions.h"
#include "engine/platform/audio_engine.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/ActivitySetup.h"
#include "state/DesignSpace.h"
#include "state/SharedState.h"
#include "state/SoundNames.h"

using namespace petal;

namespace frame {

namespace {

constexpr float kParkedOffset = 1000;  // the parked panel lies this far right of where it is shown
constexpr float kThumbGap = 30;        // between two thumbnails of a list
constexpr float kViewInset = 20;       // the list's view is this much shorter than the panel
constexpr int kPanelZ = 10;

// Shows the top of the list.
Vec2 topOffset(const ScrollView& scroll) {
    // The content's origin is its bottom edge, so the top shows when the content is shifted down
    // by the excess height: content 900 in a view of 600 gives -300. A list of 400 gives +200,
    // which lifts the short list to the top of the view.
    return {0, -(scroll.getContentSize().height - scroll.getViewSize().height)};
}

}  // namespace

Vec2 thumbPanelParkedPosition() {
    const Vec2 r = design::viewRatio();
    return {kParkedOffset + kThumbPanelShownAt.x * r.x, kThumbPanelShownAt.y * r.y};
}

Vec2 thumbPanelShownPosition() {
    const Vec2 r = design::viewRatio();
    return {LongdeviceScaleXDiff / 1.5f + kThumbPanelShownAt.x * r.x, kThumbPanelShownAt.y * r.y};
}

// Stacks upward from y 0, so the first image is the lowest. Heights 100 and 120 give centres 50
// and 190 (100 + 30 + 60) and a content height of 280, which includes a gap after the last image.
std::vector<Sprite*> layoutThumbnails(Sprite& thumbPanel, ScrollView& thumbScroll,
                                      const std::vector<std::string>& images) {
    const Size panel = thumbPanel.getContentSize();
    std::vector<Sprite*> thumbs;
    float y = 0;
    for (const std::string& image : images) {
        RefPtr<Sprite> thumb = Sprite::create(image);
        const float h = thumb->getBoundingBox().size.height;
        thumb->setPosition(panel.width * kThumbColumnShare, y + h / 2);
        y += h + kThumbGap;
        thumbs.push_back(thumb.get());
        thumbScroll.getContainer()->addChild(thumb);
    }
    thumbScroll.setViewSize({panel.width, panel.height - kViewInset});
    // The test for an empty list protects front(), which needs at least one element.
    const float width = thumbs.empty() ? 0 : thumbs.front()->getBoundingBox().size.width;
    thumbScroll.setContentSize({width, y});
    thumbScroll.setScale(1);
    // Beyond the panel's edge the list is neither in its place nor hit by thumbnailAt, which tests
    // against this position; ThumbEnteryEffect brings it to (0, 10).
    thumbScroll.setPosition(1000, 0);
    thumbScroll.setContentOffset(topOffset(thumbScroll));
    return thumbs;
}

// The first delay is as long as the slide out, which lets reopenThumbPanel start both at once.
// Counted from the call, the panel slides from 0.3 to 0.6 s, the list appears at 1.1 s and scrolls
// until 2.1 s. Its y of 10 splits kViewInset evenly between the lower and upper edge.
void ThumbEnteryEffect(Sprite& thumbPanel, ScrollView& thumbScroll) {
    ScrollView* scroll = &thumbScroll;  // a child of the panel, alive while the panel's actions run
    thumbPanel.runAction(Sequence::create(
        {DelayTime::create(kPanelSlide),
         Spawn::create({MoveTo::create(kPanelSlide, thumbPanelShownPosition()),
                        CallFunc::create([] { engine().audio().playEffect(sounds::PanelEntry); })}),
         CallFunc::create([scroll] {
             // The scroll hint: the list appears showing its top and visibly scrolls to its end.
             scroll->runAction(Sequence::create(
                 {DelayTime::create(0.5f), MoveTo::create(0, {0, 10}), CallFunc::create([scroll] {
                      // The previous run left the list at offset 0, so the top has to be set again
                      // before the scroll starts. The scroll ends at the bottom, where the first
                      // image is.
                      scroll->setContentOffset(topOffset(*scroll));
                      scroll->setContentOffsetInDuration({0, 0}, 1);
                  })}));
         })}));
}

void reopenThumbPanel(Sprite& thumbPanel, ScrollView& thumbScroll) {
    // Runs side by side with the sequence started below, which spends these same 0.3 s waiting. On
    // a parked panel this move covers no distance.
    thumbPanel.runAction(
        Spawn::create({MoveTo::create(kPanelSlide, thumbPanelParkedPosition()),
                       CallFunc::create([] { engine().audio().playEffect(sounds::PanelExit); })}));
    ThumbEnteryEffect(thumbPanel, thumbScroll);
}

void parkThumbPanel(Sprite& thumbPanel) {
    // A MoveTo still running would overwrite the new position on the next frame.
    thumbPanel.stopAllActions();
    thumbPanel.setPosition(thumbPanelParkedPosition());
}

int thumbnailAt(const Sprite& thumbPanel, const ScrollView& thumbScroll,
                const std::vector<Sprite*>& thumbnails, Vec2 world) {
    // Two spaces are needed: the visible window is measured in the panel's, the thumbnails in that
    // of the scroll's container.
    const Vec2 inPanel = thumbPanel.convertToNodeSpace(world);
    const Rect visible{thumbScroll.getPosition(), thumbScroll.getViewSize()};
    if (!visible.containsPoint(inPanel)) return -1;
    // Taking off the offset turns a point of the view into one of the content: y 100 at offset
    // -300 is y 400 in the list.
    const Vec2 inList = thumbScroll.convertToNodeSpace(world) - thumbScroll.getContentOffset();
    for (size_t i = 0; i < thumbnails.size(); ++i) {
        if (thumbnails[i]->getBoundingBox().containsPoint(inList)) return int(i);
    }
    return -1;
}

// --- The panel
// ----------------------------------------------------------------------------------------------

void SidePanel::build(Node& sceneLayer, const ActivitySetup& setup) {
    // Without either kind of list panel_ stays null, which the later calls take as a level with no
    // panel.
    if (setup.thumbnails.empty() && setup.choiceLists.empty()) return;
    RefPtr<Sprite> panel = Sprite::create(setup.thumbPanelImage);
    panel->setName("thumbPanel");
    panel->setPosition(thumbPanelParkedPosition());
    panel->setScale(design::scale(1));
    panel_ = panel.get();
    sceneLayer.addChild(panel, kPanelZ);
    // Choice lists take precedence: when the setup has both kinds, the single thumbnail list is
    // not built.
    if (!setup.choiceLists.empty()) {
        lists_.clear();
        for (const ChoiceList& list : setup.choiceLists) {
            RefPtr<ScrollView> scroll = ScrollView::create(panel_->getContentSize());
            scroll->setName("thumbScroll");
            panel_->addChild(scroll);
            ChoiceListView view;
            view.tool = list.tool;
            view.first = list.first;
            view.entryZeroChosen = list.entryZeroChosen;
            view.skipChosen = list.skipChosen;
            view.scroll = scroll.get();
            view.entries = layoutThumbnails(*panel_, *scroll, list.images);
            lists_.push_back(std::move(view));
        }
        return;
    }

    RefPtr<ScrollView> scroll = ScrollView::create(panel_->getContentSize());
    scroll->setName("thumbScroll");
    scroll_ = scroll.get();
    panel_->addChild(scroll);
    thumbnails_ = layoutThumbnails(*panel_, *scroll_, setup.thumbnails);
}

const ChoiceListView* SidePanel::listOf(int tool) const {
    // 0 stands for no open tool, so it must not match a list.
    if (tool == 0) return nullptr;
    for (const ChoiceListView& list : lists_)
        if (list.tool == tool) return &list;
    return nullptr;
}

int SidePanel::thumbAt(Vec2 world) const {
    if (!panel_ || !scroll_) return 0;
    // Adding 1 turns the index into a number from 1 and the miss, -1, into 0.
    return thumbnailAt(*panel_, *scroll_, thumbnails_, world) + 1;
}

int SidePanel::entryAt(Vec2 world) const {
    if (openTool_ == 0 || !panel_) return -1;
    const ChoiceListView* view = listOf(openTool_);
    if (!view) return -1;
    // The qualifier is needed because the member of the same name hides the free function. The
    // filter works on entry indices: with skipChosen and chosen_ 2, entry 2 is passed over, while
    // chosen_ -1 excludes nothing.
    return frame::entryAt(*panel_, *view, world, [&](int entry) {
        if (entry == 0 && !view->entryZeroChosen) return false;
        return !(view->skipChosen && entry == chosen_);
    });
}

void SidePanel::showOpenToolsList() {
    const ChoiceListView* list = listOf(openTool_);
    scroll_ = list ? list->scroll : nullptr;
}

void SidePanel::enter() {
    if (panel_ && scroll_) ThumbEnteryEffect(*panel_, *scroll_);
}

void SidePanel::reopen() {
    if (panel_) reopenThumbPanel(*panel_, *scroll_);
}

void SidePanel::park() {
    if (panel_) parkThumbPanel(*panel_);
}

void SidePanel::parkLists() {
    for (const ChoiceListView& list : lists_)
        parkList(list);
}

void SidePanel::parkForTool() {
    if (!panel_) return;
    parkThumbPanel(*panel_);
    // Remembers who parked the panel, so that returnAfterTool does not bring back one that park()
    // put away.
    parkedForTool_ = true;
}

void SidePanel::returnAfterTool() {
    if (!parkedForTool_ || !panel_) return;
    // Set directly, without a slide or sound. Clearing the flag afterwards makes a second call do
    // nothing.
    panel_->setPosition(thumbPanelShownPosition());
    parkedForTool_ = false;
}

}  // namespace frame
