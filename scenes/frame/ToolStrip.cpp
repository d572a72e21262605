#include "scenes/frame/ToolStrip.h"

#include "engine/action/actions.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace frame {

StripSnap snapStrip(int page, int lastPage, float pageWidth, float stripX, float startX, float lastX,
                    float endX) {
    const float d = startX - endX;
    // The strip already followed the finger by lastX - startX; adding s takes that back out.
    const float s = startX - lastX;
    StripSnap snap;
    snap.page = page;
    if (d <= -kSwipeDistance) {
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

void slideStripIn(petal::Node& toolLayer, int lastPage) {
    toolLayer.setPositionX(-lastPage * toolLayer.getContentSize().width);
    toolLayer.runAction(petal::Sequence::create(
        {petal::DelayTime::create(1), petal::MoveTo::create(2, {0, toolLayer.getPositionY()})}));
}

}  // namespace frame
