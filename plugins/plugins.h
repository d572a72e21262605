// The plug-ins the game talks to. On the desktop they are the simulations of DesktopPlugins; the game
// depends only on these interfaces. Game thread only.
#pragma once

#include "plugins/analytics.h"
#include "plugins/banner_ads.h"
#include "plugins/video_ads.h"

namespace velmora::plugins {

// Process-wide, never null, living until exit.
BannerAds* bannerAds();
VideoAds* videoAds();
Analytics* analytics();

}  // namespace velmora::plugins
