// The banner ad network as the game sees it: named placements (a banner, and full-screen interstitial and
// rewarded ones) that are cached, asked whether available, and shown; results arrive as listener reports.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velmora::plugins {

enum class PlacementKind { Banner, Interstitial, Rewarded };

struct BannerAdsConfig {
    // Ask for ads fit for children (no personalisation); the stores require it of children's games.
    bool childDirected = true;
    std::vector<std::pair<std::string, PlacementKind>> placements;
};

// Reports arrive on the game thread, never inside the call that caused them.
class BannerAdsListener {
public:
    virtual ~BannerAdsListener() = default;
    virtual void onAdReceived(const std::string& /*placement*/) {}
    virtual void onAdFailed(const std::string& /*placement*/, const std::string& /*error*/) {}
    virtual void onAdShown(const std::string& /*placement*/) {}      // a full-screen placement opened
    virtual void onAdDismissed(const std::string& /*placement*/) {}  // ... and was closed
    virtual void onAdRewarded(const std::string& /*placement*/) {}
};

class BannerAds {
public:
    virtual ~BannerAds() = default;

    virtual void init(const BannerAdsConfig& config) = 0;
    // The listener is not owned and must outlive its registration (null unregisters).
    virtual void setListener(BannerAdsListener* listener) = 0;
    // Starts loading the placement; the outcome is reported as received or failed.
    virtual void cache(const std::string& placement) = 0;
    virtual bool isAvailable(const std::string& placement) = 0;
    virtual void show(const std::string& placement) = 0;
    virtual void hide(const std::string& placement) = 0;
    // Height in device pixels of the banner shown under that name ("" = whichever is shown), 0 when none.
    virtual int getCurrentBannerHeightInPixel(const std::string& placement) = 0;
};

}  // namespace velmora::plugins
