// The splash timeline: the host's ads, then the plug-ins and the banner, then the main screen.
#include "scenes/menu/SplashScreen.h"

#include "menu_fixture.h"
#include "plugins/plugins.h"

namespace menu_test {
namespace {

using SplashScreenTest = MenuTest;

TEST_F(SplashScreenTest, HostAdsAtATenthPluginsAndBannerAtThreePointOneMainScreenAtFourPointOne) {
    run(SplashScreen::createScene());
    EXPECT_EQ(sceneClass(), "SplashScreen");

    frames(5);
    EXPECT_TRUE(hostCalls("allLoadAd").empty());
    frames(1);
    ASSERT_EQ(hostCalls("allLoadAd").size(), 1u);
    EXPECT_NEAR(hostCalls("allLoadAd")[0].time, 0.1, 1e-6);

    advance(3.0 - kDt);
    EXPECT_TRUE(adCalls("banner", "init").empty());
    frames(1);
    ASSERT_EQ(adCalls("banner", "init").size(), 1u);
    EXPECT_NEAR(adCalls("banner", "init")[0].time, 3.1, 1e-6);
    EXPECT_EQ(adCalls("video", "init").size(), 1u);
    EXPECT_TRUE(velmora::plugins::DesktopPlugins::getInstance()->analytics().isInitialized());
    // The banner is asked for at once: shown when available, else cached.
    bool bannerAsked = false;
    for (const char* call : {"show", "cache"})
        for (const auto& c : adCalls("banner", call))
            if (c.placement == "home" && std::abs(c.time - 3.1) < 1e-6) bannerAsked = true;
    EXPECT_TRUE(bannerAsked);

    advance(1.0);
    EXPECT_EQ(sceneClass(), "SplashScreen") << "the replacement takes effect at the next frame";
    frames(1);
    EXPECT_EQ(sceneClass(), "MainScreen");
    EXPECT_EQ(hostCalls("allLoadAd").size(), 1u);
}

}  // namespace
}  // namespace menu_test
