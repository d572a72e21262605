#include "scenes/frame/ToolStrip.h"

#include "engine/action/actions.h"
#include "engine/scene/node.h"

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

void slideStripIn(petal::Node& toolLayer, int lastPage) {
    toolLayer.setPositionX(-lastPage * toolLayer.getContentSize().width);
    toolLayer.runAction(petal::Sequence::create(
        {petal::DelayTime::create(1), petal::MoveTo::create(2, {0, toolLayer.getPositionY()})}));
}

}  // namespace frame
