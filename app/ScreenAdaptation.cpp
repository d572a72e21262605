// The 640 x 1136 design frame adapted to the window: tall screens keep the width, wide ones the height.
#include "app/ScreenAdaptation.h"

#include "engine/runtime/director.h"
#include "state/SharedState.h"

namespace {

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 1136;
constexpr float kEdgeMargin = 35;

}  // namespace

void adaptScreen(petal::Director& director) {
    // Every global below is written, whatever it held: a second adaptation starts afresh.
    ViewResolutionSize = petal::Size(kDesignWidth, kDesignHeight);
    GameLayerPositionX = GameLayerPositionY = 0;
    LongdeviceScaleXDiff = LongdeviceScaleYDiff = 0;
    CurscreenSize = director.getFrameSize();
    deviceResolutionSize = CurscreenSize;
    const float sw = CurscreenSize.width;
    const float sh = CurscreenSize.height;

    designResolutionScale = kDesignWidth / kDesignHeight;
    deviceResolutionScale = sw / sh;
    const bool tall = designResolutionScale >= deviceResolutionScale;
    if (tall) {
        ViewResolutionSize.height = sh * kDesignWidth / sw;
    } else {
        ViewResolutionSize.width = sw * kDesignHeight / sh;
    }

    // The host made the view (and its context) from initGLContextAttrs before launching; the director
    // holds its size.
    director.setAnimationInterval(1.0f / 60);

    if (sw < sh) {
        screenSize = petal::Size(kDesignWidth, kDesignHeight);
        if (tall) {
            GameLayerPositionY = (ViewResolutionSize.height - kDesignHeight) / 2;
            director.setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                             petal::ResolutionPolicy::FixedWidth);
            ViewResolutionSize.width = kDesignWidth;
            if (ViewResolutionSize.height > kDesignHeight + kEdgeMargin) LongdeviceScaleYDiff = kEdgeMargin;
        } else {
            GameLayerPositionX = (ViewResolutionSize.width - kDesignWidth) / 2;
            director.setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                             petal::ResolutionPolicy::FixedHeight);
            ViewResolutionSize.height = kDesignHeight;
            LongdeviceScaleXDiff = kEdgeMargin;
        }
    } else {
        // A landscape ratio is at least 1, always above 640:1136, so only the wide rule applies.
        screenSize = petal::Size(kDesignHeight, kDesignWidth);
        GameLayerPositionX = (ViewResolutionSize.width - kDesignWidth) / 2;
        director.setDesignResolutionSize(kDesignWidth, kDesignHeight, petal::ResolutionPolicy::FixedHeight);
        ViewResolutionSize.height = kDesignHeight;
        if (ViewResolutionSize.width > kDesignWidth + kEdgeMargin) LongdeviceScaleXDiff = kEdgeMargin;
    }
    director.setContentScaleFactor(1);
}
