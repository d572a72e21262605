#include "scenes/frame/SidePanel.h"

#include "engine/action/actions.h"
#include "engine/platform/audio_engine.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/DesignSpace.h"
#include "state/SharedState.h"

using namespace petal;

namespace frame {

namespace {

// Shows the top of the list.
Vec2 topOffset(const ScrollView& scroll) {
    return {0, -(scroll.getContentSize().height - scroll.getViewSize().height)};
}

}  // namespace

Vec2 thumbPanelParkedPosition() {
    const Vec2 r = design::viewRatio();
    return {1000 + 570 * r.x, 625 * r.y};
}

Vec2 thumbPanelShownPosition() {
    const Vec2 r = design::viewRatio();
    return {LongdeviceScaleXDiff / 1.5f + kThumbPanelShownAt.x * r.x, kThumbPanelShownAt.y * r.y};
}

std::vector<Sprite*> layoutThumbnails(Sprite& thumbPanel, ScrollView& thumbScroll,
                                      const std::vector<std::string>& images) {
    const Size panel = thumbPanel.getContentSize();
    std::vector<Sprite*> thumbs;
    float y = 0;
    for (const std::string& image : images) {
        RefPtr<Sprite> thumb = Sprite::create(image);
        const float h = thumb->getBoundingBox().size.height;
        thumb->setPosition(panel.width * kThumbColumnShare, y + h / 2);
        y += h + 30;
        thumbs.push_back(thumb.get());
        thumbScroll.getContainer()->addChild(thumb);
    }
    thumbScroll.setViewSize({panel.width, panel.height - 20});
    const float width = thumbs.empty() ? 0 : thumbs.front()->getBoundingBox().size.width;
    thumbScroll.setContentSize({width, y});
    thumbScroll.setScale(1);
    thumbScroll.setPosition(1000, 0);
    thumbScroll.setContentOffset(topOffset(thumbScroll));
    return thumbs;
}

void ThumbEnteryEffect(Sprite& thumbPanel, ScrollView& thumbScroll) {
    ScrollView* scroll = &thumbScroll;  // a child of the panel, alive while the panel's actions run
    thumbPanel.runAction(Sequence::create(
        {DelayTime::create(0.3f),
         Spawn::create({MoveTo::create(0.3f, thumbPanelShownPosition()),
                        CallFunc::create([] { engine().audio().playEffect("Panel Entry.mp3"); })}),
         CallFunc::create([scroll] {
             // The scroll hint: the list appears showing its top and visibly scrolls to its end.
             scroll->runAction(Sequence::create(
                 {DelayTime::create(0.5f), MoveTo::create(0, {0, 10}), CallFunc::create([scroll] {
                      scroll->setContentOffset(topOffset(*scroll));
                      scroll->setContentOffsetInDuration({0, 0}, 1);
                  })}));
         })}));
}

void reopenThumbPanel(Sprite& thumbPanel, ScrollView& thumbScroll) {
    thumbPanel.runAction(
        Spawn::create({MoveTo::create(0.3f, thumbPanelParkedPosition()),
                       CallFunc::create([] { engine().audio().playEffect("Panel Exit.mp3"); })}));
    ThumbEnteryEffect(thumbPanel, thumbScroll);
}

void parkThumbPanel(Sprite& thumbPanel) {
    thumbPanel.stopAllActions();
    thumbPanel.setPosition(thumbPanelParkedPosition());
}

int thumbnailAt(const Sprite& thumbPanel, const ScrollView& thumbScroll,
                const std::vector<Sprite*>& thumbnails, Vec2 world) {
    const Vec2 inPanel = thumbPanel.convertToNodeSpace(world);
    const Rect visible{thumbScroll.getPosition(), thumbScroll.getViewSize()};
    if (!visible.containsPoint(inPanel)) return -1;
    const Vec2 inList = thumbScroll.convertToNodeSpace(world) - thumbScroll.getContentOffset();
    for (size_t i = 0; i < thumbnails.size(); ++i) {
        if (thumbnails[i]->getBoundingBox().containsPoint(inList)) return int(i);
    }
    return -1;
}

}  // namespace frame
