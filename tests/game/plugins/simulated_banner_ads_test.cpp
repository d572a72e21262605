/*
 * Drives the simulated banner network through loading, showing and closing, with time moved frame
 * by frame. A request made with cache() completes on a later tick and is reported to the listener,
 * while show() changes availability or the banner height at once. Banners stay available after
 * being shown, whereas interstitial and rewarded placements are used up and must be cached again.
 * Delays, heights and fill come from settings that the tests change, and every request is also
 * recorded for inspection.
 */
#include "plugins/simulated_banner_ads.h"

#include "plugins_fixture.h"

namespace velmora::plugins::testing {
namespace {

// Registers the listener before init and sets up one placement of each kind. The leading true is
// the child-directed flag that the recorded calls carry.
class BannerAdsTest : public PluginsTest {
protected:
    void SetUp() override {
        PluginsTest::SetUp();
        bannerAds()->setListener(&listener_);
        bannerAds()->init({true,
                           {{"home", PlacementKind::Banner},
                            {"gameover", PlacementKind::Interstitial},
                            {"rewarded", PlacementKind::Rewarded}}});
    }
    // The network is given this object's address. It stays valid through TearDown, because members
    // are destroyed after that has run.
    HeardBanner listener_;
};

TEST_F(BannerAdsTest, BannerArrivesAfterItsDelayAndHasItsHeight) {
    // The arrival frame is the delay times 60, so 2.25 s gives 135. A delay of 0 still takes one
    // tick, as nothing is reported inside cache() itself.
    const struct {
        const char* delay;
        int framesToArrive;
        const char* height;
    } cases[] = {{"1.0", 60, "150"}, {"0.5", 30, "90"}, {"0", 1, "0"}, {"2.25", 135, "200"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        plugins()->reset();
        bannerAds()->setListener(&listener_);
        bannerAds()->init({true, {{"home", PlacementKind::Banner}}});
        // The listener outlives the reset of the simulations, so lines from the previous case have
        // to be cleared by hand.
        listener_.heard.clear();
        set("banner-delay", c.delay);
        set("banner-height", c.height);

        // The game's reaction: show it at once and read the height of the banner shown.
        int heightSeen = -1;
        // Showing from inside the report checks that the banner already counts as available at
        // that moment. heightSeen starts at -1 so that a callback that did not run differs from
        // the case whose height is 0. The lambda refers to a local of this pass and is replaced in
        // the next one.
        listener_.whenReceived = [&](const std::string& p) {
            bannerAds()->show(p);
            heightSeen = bannerAds()->getCurrentBannerHeightInPixel("");
        };
        EXPECT_FALSE(bannerAds()->isAvailable("home"));
        bannerAds()->cache("home");
        bannerAds()->cache("home");  // already loading: no second report
        // With a delay of 0 this runs no frame at all, and the checks below then look at the state
        // straight after cache().
        frames(c.framesToArrive - 1);
        EXPECT_TRUE(listener_.heard.empty());
        EXPECT_FALSE(bannerAds()->isAvailable("home"));
        EXPECT_EQ(bannerAds()->getCurrentBannerHeightInPixel(""), 0);
        frames(1);
        EXPECT_EQ(listener_.heard, std::vector<std::string>{"received home"});
        EXPECT_EQ(heightSeen, std::stoi(c.height));
        EXPECT_TRUE(bannerAds()->isAvailable("home"));
        EXPECT_EQ(plugins()->banner().shownBanner(), "home");
        frames(120);
        // Still one report two seconds later, so the second cache() did not queue another load.
        EXPECT_EQ(listener_.heard.size(), 1u);
    }
}

TEST_F(BannerAdsTest, NoFillReportsAFailureAndALaterRequestMayLoad) {
    set("banner-fill", "false");
    // No delay is set in this test: the 60 frames that follow cover the default of 1.0 s.
    bannerAds()->cache("home");
    frames(60);
    EXPECT_EQ(listener_.heard, std::vector<std::string>{"failed home: no fill"});
    EXPECT_FALSE(bannerAds()->isAvailable("home"));
    bannerAds()->show("home");  // not available: nothing shown
    EXPECT_EQ(bannerAds()->getCurrentBannerHeightInPixel(""), 0);

    // Fill is decided when the load completes, so a script can change it while one is pending.
    bannerAds()->cache("home");
    frames(30);
    set("banner-fill", "true");
    frames(30);
    EXPECT_EQ(listener_.heard.back(), "received home");

    bannerAds()->cache("nowhere");
    // One frame is enough, because an unknown placement fails at the next tick and does not wait
    // for the load delay.
    frames(1);
    EXPECT_EQ(listener_.heard.back(), "failed nowhere: unknown placement");
}

TEST_F(BannerAdsTest, FullScreenPlacementsAreUsedUpAndReportOpenAndClose) {
    set("interstitial-delay", "0");
    set("interstitial-duration", "2");
    set("rewarded-delay", "0");
    set("rewarded-duration", "1");
    bannerAds()->cache("gameover");
    bannerAds()->cache("rewarded");
    // With both delays at 0 a single tick loads the two placements. Their "received" lines are
    // then cleared, so the lists below hold only what showing produces.
    frames(1);
    listener_.heard.clear();

    bannerAds()->show("gameover");
    // The placement is used up inside show(), one tick before the listener hears that it opened.
    EXPECT_FALSE(bannerAds()->isAvailable("gameover"));
    ASSERT_NE(plugins()->showingFullScreenAd(), nullptr);
    frames(1);
    EXPECT_EQ(listener_.heard, std::vector<std::string>{"shown gameover"});
    // Closes the ad after one frame of its 2 s, so the dismissal one tick later comes from the
    // close and not from the duration running out.
    plugins()->showingFullScreenAd()->close();  // a tap
    frames(1);
    EXPECT_EQ(listener_.heard.back(), "dismissed gameover");
    EXPECT_EQ(plugins()->showingFullScreenAd(), nullptr);

    listener_.heard.clear();
    bannerAds()->show("rewarded");
    // One tick reports the opening and 60 more run the 1 s duration. The reward must come before
    // the dismissal.
    frames(1 + 60);
    EXPECT_EQ(listener_.heard,
              (std::vector<std::string>{"shown rewarded", "rewarded rewarded", "dismissed rewarded"}));
}

TEST_F(BannerAdsTest, EveryRequestCarriesTheChildDirectedFlag) {
    bannerAds()->cache("home");
    (void)bannerAds()->isAvailable("home");
    frames(60);
    bannerAds()->show("home");
    // The five are init, cache, the availability query, the received report and show, in that
    // order, which is what the indexes below rely on.
    ASSERT_GE(plugins()->adCalls().size(), 5u);
    for (const AdCall& c : plugins()->adCalls()) {
        EXPECT_EQ(c.network, "banner");
        EXPECT_TRUE(c.childDirected) << c.call;
    }
    const AdCall& cache = plugins()->adCalls()[1];
    EXPECT_EQ(cache.call, "cache");
    EXPECT_EQ(cache.placement, "home");
    EXPECT_EQ(plugins()->adCalls()[2].detail, "false");  // the query's answer
    EXPECT_EQ(plugins()->adCalls()[3].call, "onReceived");
    // The request was made at time 0 and the default delay is 60 frames. The tolerance absorbs the
    // rounding of adding 1/60 sixty times.
    EXPECT_NEAR(plugins()->adCalls()[3].time, 1.0, 1e-9);

    // The flag is recorded as configured, not assumed.
    bannerAds()->init({false, {}});
    bannerAds()->cache("home");
    EXPECT_FALSE(plugins()->adCalls().back().childDirected);
}

}  // namespace
}  // namespace velmora::plugins::testing
