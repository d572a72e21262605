// The desktop's plug-ins: the three simulations behind plugins.h, their shared ad-call log, their settings
// (as a script's "ads KEY VALUE" gives them) and the tick that drives them from the game thread.
#pragma once

#include <string>
#include <vector>

#include "plugins/ad_call_log.h"
#include "plugins/simulated_analytics.h"
#include "plugins/simulated_banner_ads.h"
#include "plugins/simulated_video_ads.h"

namespace velmora::plugins {

class DesktopPlugins {
public:
    // Settings understood by set(), with their defaults (seconds, pixels, flags):
    //   banner-delay 1.0        banner-height 150       banner-fill true
    //   interstitial-delay 1.0  interstitial-fill true  interstitial-duration 5.0
    //   rewarded-delay 1.0      rewarded-fill true      rewarded-duration 5.0
    //   video-ready true        video-delay 0.0         video-duration 5.0     video-finish completed
    static DesktopPlugins* getInstance();

    SimulatedBannerAds& banner() { return banner_; }
    SimulatedVideoAds& video() { return video_; }
    SimulatedAnalytics& analytics() { return analytics_; }
    const std::vector<AdCall>& adCalls() const { return log_.calls(); }

    // False (and one log line) for an unknown key or a value that does not parse.
    [[nodiscard]] bool set(const std::string& key, const std::string& value);
    // Call once per frame with the frame's dt; reports to the game's listeners are delivered from here.
    void tick(double dt);
    // The full-screen ad covering the game, from either network, or nullptr.
    SimulatedFullScreenAd* showingFullScreenAd();

    // Fresh simulations with default settings and empty records; listeners are dropped (tests).
    void reset();

private:
    DesktopPlugins() = default;

    AdCallLog log_;
    SimulatedBannerAds banner_{log_};
    SimulatedVideoAds video_{log_};
    SimulatedAnalytics analytics_;
};

}  // namespace velmora::plugins
