// The loading screen: one full-screen ad request per pass, alternating networks, then the level map.
#include "scenes/menu/Loding_Screen.h"

#include "bridge/AdNetwork.h"
#include "menu_fixture.h"

namespace menu_test {
namespace {

using LodingScreenTest = MenuTest;

TEST_F(LodingScreenTest, AsksForOneAdAtOnePointFiveAndOpensTheLevelMapAtFourPointFive) {
    director().getEventDispatcher().setEnabled(false);  // as the home button of an activity leaves it
    run(Loding_Screen::createScene());
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());

    // advance() rounds to whole frames, so this runs 89 of them (1.4833 s) and the single frame
    // after it is the 90th, at 1.5 s. The pair of checks pins the request to that one frame.
    advance(1.5 - kDt);
    EXPECT_TRUE(hostCalls("displayAppLovinFullAd").empty());
    frames(1);
    EXPECT_EQ(hostCalls("displayAppLovinFullAd").size(), 1u);

    // 180 more frames bring the total to 270, which is 4.5 s. The scene change asked for there
    // shows one frame later, so the old class is still expected first.
    advance(3.0);
    EXPECT_EQ(sceneClass(), "Loding_Screen");
    frames(1);
    EXPECT_EQ(sceneClass(), "LevelScreen");
    EXPECT_EQ(hostCalls("displayAppLovinFullAd").size(), 1u);
}

TEST_F(LodingScreenTest, NetworksAlternateAcrossPassesEvenInQuickSuccession) {
    AdNetwork::initAdPlugins();
    frames(1);  // the video placement loads

    // Each pass is cut short right after its request.
    const struct { size_t hostAds, videoShows; } expected[] = {{1, 0}, {1, 1}, {2, 1}};
    // The expected counts are running totals over the passes: host, then video, then host again.
    // The switch between networks therefore has to outlive each scene.
    for (const auto& pass : expected) {
        run(Loding_Screen::createScene());
        advance(1.5 + kDt);
        EXPECT_EQ(hostCalls("displayAppLovinFullAd").size(), pass.hostAds);
        EXPECT_EQ(adCalls("video", "show").size(), pass.videoShows);
    }
    EXPECT_EQ(VideoPlayAlternate, 1);
}

TEST_F(LodingScreenTest, IconsSitTheMarginHigherOnATallScreen) {
    const struct { float w, h, margin; } screens[] = {{640, 1136, 0}, {1080, 2340, 35}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.h);
        useScreen(screen.w, screen.h);
        // The positions below add the table's margin, not the global, so the two must agree before
        // the sums mean anything.
        ASSERT_EQ(LongdeviceScaleYDiff, screen.margin);
        director().runWithScene(Loding_Screen::createScene());
        frames(1);
        auto* loading = layer<Loding_Screen>();
        ASSERT_NE(loading, nullptr);
        const float ry = ViewResolutionSize.height / 1136;
        EXPECT_FLOAT_EQ(loading->icon->getPositionY(), 868 * ry + screen.margin);
        EXPECT_FLOAT_EQ(loading->wing->getPositionY(), 568 * ry + screen.margin);
        EXPECT_FLOAT_EQ(loading->iconFront->getPositionY(), 568 * ry + screen.margin);
        // The progress bar moves by half the margin: 17.5 on the 1080 x 2340 screen, where the
        // icons move by 35.
        EXPECT_FLOAT_EQ(loading->progress->getPositionY(), 313 * ry + screen.margin / 2);
        director().reset();
    }
}

}  // namespace
}  // namespace menu_test
