// The game's side of the ad and analytics plug-ins: the banner "home" (with its squeeze of the running
// scene), the cached full-screen placements, the host's own full-screen ad, the video interstitial, and the
// one analytics event every scene logs when it is created.
#pragma once

#include <string>

#include "engine/scene/layer.h"
#include "plugins/banner_ads.h"
#include "plugins/video_ads.h"

class AdNetwork : public petal::Layer,
                  public velmora::plugins::BannerAdsListener,
                  public velmora::plugins::VideoAdsListener {
public:
    // The process-wide object, made on first use and never destroyed (a static pointer keeps it reachable);
    // it stays registered as the plug-ins' listener for the rest of the process.
    static AdNetwork* getInstance();
    bool init() override { return true; }

    // Initialises the banner plug-in, then the video plug-in, then analytics. Every request is
    // child-directed.
    static void initAdPlugins();
    // Registers the listeners, enables analytics, caches "gameover", "home" and "rewarded", shows the banner.
    static void loadAdPlugins();
    // Shows "home" when it is available, else remembers that it is wanted and asks for it.
    static void showAdMobBannerAd();
    // The host's own ads: "allLoadAd" and "displayAppLovinFullAd" (its result is ignored).
    static void AndroidAllAdLoad();
    static void DisplayAppLovinFullAd();
    // Shows the video interstitial "video" when it is ready; otherwise nothing.
    static void showUnityFullAd();
    // A full-screen ad has ended: sound back on (if music is on), then the ad-close time stamps.
    static void FullAdComplateTapCloseBtn();
    // Stores "AdDisplayTime" and "AdCounter" = now (seconds since the epoch, 32 bits), each flushed.
    static void storeAdClosedTime();

    // The analytics event a scene logs on creation, before it builds anything, e.g.
    // logScreenEvent("Level1", "LId1", "HairSpa").
    static void logScreenEvent(const std::string& event, const std::string& itemId,
                               const std::string& itemName);

    // True while the banner was asked for but had not arrived.
    bool isBannerPending() const { return bannerPending_; }

    void onAdReceived(const std::string& placement) override;
    void onAdFailed(const std::string& placement, const std::string& error) override;
    void onVideoAdStart(const std::string& placement) override;
    void onVideoAdFinish(const std::string& placement, velmora::plugins::FinishState state) override;

private:
    AdNetwork() = default;
    bool bannerPending_ = false;
};
