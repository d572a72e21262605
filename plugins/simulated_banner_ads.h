// The banner ad network simulated on the desktop. Loads take "<kind>-delay" seconds of tick() time and
// succeed unless "<kind>-fill" is false (kind: banner, interstitial, rewarded); a shown banner is
// "banner-height" pixels high; a shown full-screen placement lasts "<kind>-duration" seconds or until closed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "plugins/ad_call_log.h"
#include "plugins/banner_ads.h"
#include "plugins/simulated_full_screen_ad.h"

namespace velmora::plugins {

class SimulatedBannerAds : public BannerAds {
public:
    // `log` is not owned and must outlive this object.
    explicit SimulatedBannerAds(AdCallLog& log);

    void init(const BannerAdsConfig& config) override;
    void setListener(BannerAdsListener* listener) override { listener_ = listener; }
    void cache(const std::string& placement) override;
    bool isAvailable(const std::string& placement) override;
    void show(const std::string& placement) override;
    void hide(const std::string& placement) override;
    int getCurrentBannerHeightInPixel(const std::string& placement) override;

    // A setting from the table above; false for an unknown key or a value that does not parse.
    [[nodiscard]] bool set(const std::string& key, const std::string& value);
    // Advances loads and a showing full-screen ad, and delivers the reports now due.
    void tick(double dt);

    // What the host draws: the banner shown ("" when none) and a full-screen placement showing.
    const std::string& shownBanner() const { return shownBanner_; }
    // The banner's height in device pixels as the host draws it (not recorded as a call).
    int bannerHeight() const { return bannerHeight_; }
    SimulatedFullScreenAd& fullScreen() { return fullScreen_; }

private:
    struct KindSettings {
        double delay = 1.0;
        bool fill = true;
        double duration = 5.0;
    };
    struct Placement {
        PlacementKind kind = PlacementKind::Banner;
        bool loading = false;
        double remaining = 0;  // of the load in progress
        bool available = false;
    };

    void record(const std::string& call, const std::string& placement, const std::string& detail = "");

    AdCallLog* log_;                         // not owned
    BannerAdsListener* listener_ = nullptr;  // not owned
    bool childDirected_ = true;
    std::map<std::string, Placement> placements_;
    std::vector<std::string> unknownRequests_;  // cached but never configured
    std::map<PlacementKind, KindSettings> settings_;
    int bannerHeight_ = 150;
    std::string shownBanner_;
    SimulatedFullScreenAd fullScreen_;
};

}  // namespace velmora::plugins
