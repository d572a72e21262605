/*
 * Builds a strip of tool icons several pages wide, with a stand of page dots beneath it, and turns
 * its pages by drag, by arrow or on request. The strip rests at x = -page × width, and each way of
 * turning moves the layer there and calls setPage, which keeps page_ and the dots in step. A drag
 * runs through beginDrag, dragTo and endDrag, where snapStrip picks the page. Icons, inserts,
 * in-hand images and their homes lie in tables indexed by tool number, which build fills before
 * anything else is used.
 */
#include "scenes/frame/ToolStrip.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/ActivitySetup.h"
#include "scenes/frame/LevelParts.h"
#include "scenes/frame/SidePanel.h"
#include "state/DesignSpace.h"
#include "state/SharedState.h"

namespace frame {

// Chooses where the strip goes when the finger lifts. Take page 1 of width 640, a finger that
// starts at 400, last moved at 310 and ends at 300. The strip has followed to -730, s is 90, and
// the page's own place is -640 again. If the 100 units reach kSwipeDistance, the target is -1280,
// page 2; if not, the strip returns to -640.
StripSnap snapStrip(int page, int lastPage, float pageWidth, float stripX, float startX, float lastX,
                    float endX) {
    // Positive when the finger went left, which asks for the next page.
    const float d = startX - endX;
    // The strip already followed the finger by lastX - startX; adding s takes that back out.
    const float s = startX - lastX;
    StripSnap snap;
    snap.page = page;
    if (d <= -kSwipeDistance) {
        // Set at the first and last page too, where nothing turns: `swiped` reports the gesture,
        // `turned` the change of page.
        snap.swiped = true;
        if (page > 0) {
            snap.page = page - 1;
            snap.turned = true;
            snap.x = (stripX + s) + pageWidth;
        } else {
            snap.x = 0;
        }
    } else if (d >= kSwipeDistance) {
        snap.swiped = true;
        if (page == lastPage) {
            snap.x = -pageWidth * lastPage;
        } else {
            snap.page = page + 1;
            snap.turned = true;
            snap.x = (stripX + s) - pageWidth;
        }
    } else {
        snap.x = -pageWidth * page;
    }
    return snap;
}

// Gives -1 for the left arrow, 1 for the right and 0 for the middle or a point outside. In a box
// from x 200, 300 wide, x 290 is at 0.3 and gives -1, 350 at 0.5 gives 0, 410 at 0.7 gives 1.
int standArrowAt(const petal::Node& stand, petal::Vec2 point) {
    const petal::Rect box = stand.getBoundingBox();
    if (!box.containsPoint(point)) return 0;
    // The arrows sit in the outer thirds; the middle third holds the dots.
    const float t = (point.x - box.minX()) / box.size.width;
    return t < 1.f / 3 ? -1 : t > 2.f / 3 ? 1 : 0;
}

std::vector<petal::Sprite*> addPageDots(petal::Node& stand, int pages) {
    constexpr float kSpacing = 16;
    const petal::Size size = stand.getContentSize();
    std::vector<petal::Sprite*> dots;
    for (int i = 0; i < pages; ++i) {
        petal::RefPtr<petal::Sprite> dot = petal::Sprite::create("StripPageDot.png");
        // Centres the row whatever the number of pages: three dots lie at -16, 0 and 16 from the
        // middle, four at -24, -8, 8 and 24.
        dot->setPosition(size.width / 2 + (i - (pages - 1) / 2.f) * kSpacing, size.height / 2);
        dots.push_back(dot.get());
        stand.addChild(dot);
    }
    return dots;
}

void showPage(const std::vector<petal::Sprite*>& dots, int page) {
    for (int i = 0; i < int(dots.size()); ++i) {
        const bool current = i == page;
        dots[size_t(i)]->setOpacity(current ? 255 : 110);
        dots[size_t(i)]->setScale(current ? 1.25f : 0.85f);
    }
}

// Shows the strip from page `lastPage` for 1 s, then runs it back to the first page in 2 s, so
// that the player sees there is more than one page.
void slideStripIn(petal::Node& toolLayer, int lastPage) {
    toolLayer.setPositionX(-lastPage * toolLayer.getContentSize().width);
    toolLayer.runAction(petal::Sequence::create(
        {petal::DelayTime::create(1), petal::MoveTo::create(2, {0, toolLayer.getPositionY()})}));
}

// --- The strip
// ----------------------------------------------------------------------------------------------

namespace {
constexpr petal::Vec2 kPanelBackAt{320, 140};  // × the view ratio
constexpr int kStripZ = 10;

// A strip tool's entry of a table by tool number (entry 0 is not a tool's), or none.
template <class T>
T toolEntry(const std::vector<T>& table, int tool) {
    // Out-of-range numbers and 0 yield a null pointer or a zero vector, so the lookups below
    // accept any code.
    return tool > 0 && tool < int(table.size()) ? table[size_t(tool)] : T{};
}
}  // namespace

void ToolStrip::build(petal::Node& sceneLayer, const ActivitySetup& setup) {
    using namespace petal;
    const Vec2 r = design::viewRatio();
    const float unit = design::scale(1);
    lastPage_ = setup.lastPage;
    draggable_ = setup.stripDraggable;

    RefPtr<Sprite> panelBack = Sprite::create(setup.toolPanelImage);
    panelBack->setName("toolPanelBack");
    panelBack->setPosition(design::viewPoint(kPanelBackAt));
    panelBack->setScale(unit);
    sceneLayer.addChild(panelBack, setup.toolPanelZ);

    RefPtr<Sprite> stand = Sprite::create("DummyStand.png");
    stand->setName("stripStand");
    stand->setPosition(float(320.0 * r.x - 1.4 * LongdeviceScaleXDiff),
                       float(77.0 * r.y - 0.9 * LongdeviceScaleYDiff));
    stand->setScale(unit);
    stand_ = stand.get();
    sceneLayer.addChild(stand, 0);
    dots_ = addPageDots(*stand_, lastPage_ + 1);

    RefPtr<Layer> strip = Layer::create();
    strip->setName("toolLayer");
    strip->setScale(unit);
    strip->setPosition(GameLayerPositionX, GameLayerPositionY - 2.3f * LongdeviceScaleYDiff);
    layer_ = strip.get();
    sceneLayer.addChild(strip, kStripZ);
    // A negative startPage means the slide begins at the last page. The dots show page 0 at once,
    // since that is where it ends.
    slideStripIn(*layer_, setup.startPage < 0 ? lastPage_ : setup.startPage);
    setPage(0);

    // Entry 0 of toolPositions is not a slot, hence the -1. An empty table gives -1 slots, and the
    // loops are skipped.
    const int slots = int(setup.toolPositions.size()) - 1;
    tools_.clear();
    for (int i = 1; i <= slots; ++i) {
        // Slots beyond the end of toolNumbers use their own number: three slots with {4, 2} hold
        // tools 4, 2 and 3.
        const bool numbered = i <= int(setup.toolNumbers.size());
        tools_.push_back(numbered ? setup.toolNumbers[size_t(i - 1)] : i);
    }
    // The tables are sized by the highest tool number, not by the slot count. With tools 4, 2 and
    // 3 they have five entries, and entry 1 stays null, so isTool(1) is false.
    int count = 0;
    for (int n : tools_)
        count = std::max(count, n);
    homes_.assign(size_t(count + 1), Vec2{});
    if (slots >= 0) homes_[0] = design::viewPoint(setup.toolPositions[0]);
    icons_.assign(size_t(count + 1), nullptr);
    inserts_.assign(size_t(count + 1), nullptr);
    insertHomes_.assign(size_t(count + 1), Vec2{});
    inHand_.assign(size_t(count + 1), nullptr);
    for (int i = 1; i <= slots; ++i) {
        const int n = tools_[size_t(i - 1)];
        homes_[size_t(n)] = design::viewPoint(setup.toolPositions[size_t(i)]);
        RefPtr<Sprite> icon = Sprite::create(imageName(setup.iconPattern, n));
        icon->setPosition(homes_[size_t(n)]);
        icon->setScale(unit);
        icons_[size_t(n)] = icon.get();
        layer_->addChild(icon);

        // An empty inHandImage means that the image number is the tool number. Otherwise the table
        // decides, and 0 or a tool past its end means no in-hand image; the icon is still there.
        const bool listed = n < int(setup.inHandImage.size());
        const int image = setup.inHandImage.empty() ? n : listed ? setup.inHandImage[size_t(n)] : 0;
        if (image == 0 || setup.inHandPattern.empty()) continue;
        RefPtr<Sprite> inHand = Sprite::create(imageName(setup.inHandPattern, image));
        inHand->setPosition(kParkPoint);
        inHand->setScale(unit);
        inHand->setRotation(setup.inHandRotation);
        inHand_[size_t(n)] = inHand.get();
        // A child of the scene layer and not of the strip, so turning pages does not carry it
        // along.
        sceneLayer.addChild(inHand, setup.inHandZ);
    }
}

// `tool` must have an icon, which becomes the parent: the insert moves with it, and `position` is
// in the icon's own space.
petal::Sprite* ToolStrip::addInsert(int tool, const std::string& image, petal::Vec2 position) {
    petal::Sprite* owner = icons_.at(size_t(tool));
    petal::RefPtr<petal::Sprite> added = petal::Sprite::create(image);
    added->setPosition(position);
    owner->addChild(added);
    inserts_[size_t(tool)] = added.get();
    insertHomes_[size_t(tool)] = position;
    return added.get();
}

bool ToolStrip::isTool(int code) const {
    return toolEntry(icons_, code) != nullptr;
}

petal::Sprite* ToolStrip::icon(int tool) const {
    return toolEntry(icons_, tool);
}

petal::Sprite* ToolStrip::insert(int tool) const {
    return toolEntry(inserts_, tool);
}

petal::Sprite* ToolStrip::inHand(int tool) const {
    return toolEntry(inHand_, tool);
}

petal::Vec2 ToolStrip::home(int tool) const {
    // Unlike the other lookups this one accepts 0, because build stores a position there as well.
    return tool >= 0 && tool < int(homes_.size()) ? homes_[size_t(tool)] : petal::Vec2{};
}

petal::Vec2 ToolStrip::insertHome(int tool) const {
    return toolEntry(insertHomes_, tool);
}

bool ToolStrip::beginDrag(petal::Vec2 scenePoint) {
    if (!draggable_ || !stand_) return false;
    // Only a touch on the stand starts a drag; one on the icons is left to the caller.
    if (!stand_->getBoundingBox().containsPoint(scenePoint)) return false;
    dragging_ = true;
    dragStart_ = dragLast_ = scenePoint;
    return true;
}

void ToolStrip::dragTo(petal::Vec2 scenePoint) {
    // Moves by the step since the last point, so the strip keeps its distance to the finger
    // wherever it was grabbed.
    layer_->setPositionX(layer_->getPositionX() - (dragLast_.x - scenePoint.x));
    dragLast_ = scenePoint;
}

bool ToolStrip::endDrag(petal::Vec2 scenePoint) {
    dragging_ = false;
    if (isTap(dragStart_, scenePoint)) {
        // A tap on the middle third gives 0 and goes on to the snap below, which settles the
        // strip.
        if (const int arrow = standArrowAt(*stand_, scenePoint)) return turnByArrow(arrow);
    }
    const StripSnap snap = snapStrip(page_, lastPage_, layer_->getContentSize().width, layer_->getPositionX(),
                                     dragStart_.x, dragLast_.x, scenePoint.x);
    // A slide still under way would compete with the new move for the strip's position.
    if (snap.turned) layer_->stopAllActions();
    layer_->runAction(petal::MoveTo::create(1, {snap.x, layer_->getPositionY()}));
    setPage(snap.page);
    return snap.swiped;
}

bool ToolStrip::turnByArrow(int direction) {
    const int page = page_ + direction;
    const float width = layer_->getContentSize().width;
    if (page < 0 || page > lastPage_) {
        // Past an end nothing turns; the strip only settles back from the tap's few units.
        layer_->runAction(petal::MoveTo::create(1, {-width * page_, layer_->getPositionY()}));
        // Tells the caller that the page stayed the same.
        return false;
    }
    layer_->stopAllActions();
    layer_->runAction(petal::MoveTo::create(1, {-width * page, layer_->getPositionY()}));
    setPage(page);
    return true;
}

void ToolStrip::turnTo(int page, float seconds) {
    // The dots change at once, before the slide has arrived. The page is not checked, so callers
    // pass 0 to lastPage_.
    setPage(page);
    layer_->runAction(
        petal::MoveTo::create(seconds, {-page * layer_->getContentSize().width, layer_->getPositionY()}));
}

void ToolStrip::jumpTo(int page) {
    // Stopped first, or a running slide would pull the strip away from the page just set.
    layer_->stopAllActions();
    layer_->setPositionX(-page * layer_->getContentSize().width);
    setPage(page);
}

// Updates the number and the dots only; the caller moves the strip.
void ToolStrip::setPage(int page) {
    page_ = page;
    showPage(dots_, page);
}

}  // namespace frame
