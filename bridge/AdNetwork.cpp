// Placements, listener reactions and analytics of the ad network glue.
#include "bridge/AdNetwork.h"

#include <cstdint>
#include <ctime>

#include "bridge/NativeBridge.h"
#include "engine/platform/host_bridge.h"
#include "engine/runtime/engine.h"
#include "plugins/plugins.h"
#include "state/SettingsKeys.h"
#include "state/SharedState.h"

namespace {

namespace plugins = velmora::plugins;

// These ids tie the steps together: initAdPlugins declares them, the cache and show calls pass the
// same strings, and the callbacks compare against them to tell which placement an event belongs
// to.
constexpr const char* kBanner = "home";
constexpr const char* kInterstitial = "gameover";
constexpr const char* kRewarded = "rewarded";
constexpr const char* kVideo = "video";

}  // namespace

AdNetwork* AdNetwork::getInstance() {
    static AdNetwork* instance = nullptr;
    if (!instance) {
        instance = new AdNetwork();
        instance->retain();  // held for the whole process
    }
    return instance;
}

void AdNetwork::initAdPlugins() {
    plugins::BannerAdsConfig banner;
    banner.childDirected = true;
    banner.placements = {{kInterstitial, plugins::PlacementKind::Interstitial},
                         {kBanner, plugins::PlacementKind::Banner},
                         {kRewarded, plugins::PlacementKind::Rewarded}};
    plugins::bannerAds()->init(banner);
    plugins::VideoAdsConfig video;
    video.childDirected = true;
    video.placements = {kVideo};
    plugins::videoAds()->init(video);
    plugins::analytics()->init();
}

void AdNetwork::loadAdPlugins() {
    AdNetwork* self = getInstance();
    // The listeners are set before the first cache call, so a banner that arrives early still
    // reaches onAdReceived.
    plugins::bannerAds()->setListener(self);
    plugins::videoAds()->setListener(self);
    plugins::analytics()->setCollectionEnabled(true);
    plugins::bannerAds()->cache(kInterstitial);
    plugins::bannerAds()->cache(kBanner);
    plugins::bannerAds()->cache(kRewarded);
    showAdMobBannerAd();
}

void AdNetwork::showAdMobBannerAd() {
    plugins::BannerAds* ads = plugins::bannerAds();
    if (ads->isAvailable(kBanner)) {
        ads->show(kBanner);
        return;
    }
    // Set before the request goes out, because onAdReceived ignores a banner nobody is waiting
    // for, even if it is reported during the cache call.
    getInstance()->bannerPending_ = true;
    ads->cache(kBanner);
}

void AdNetwork::AndroidAllAdLoad() {
    // "()V" is the JNI signature for no arguments and no result; it has to match the Java method,
    // as does "()Z" (boolean) below.
    petal::engine().hostBridge().callStaticVoidMethod(AppActivityClassName1, "allLoadAd", "()V");
}

void AdNetwork::DisplayAppLovinFullAd() {
    (void)petal::engine().hostBridge().callStaticBooleanMethod(AppActivityClassName1, "displayAppLovinFullAd",
                                                               "()Z");
}

void AdNetwork::showUnityFullAd() {
    plugins::VideoAds* ads = plugins::videoAds();
    // Unlike the banner, a video that is not ready is not remembered for later.
    if (ads->isReady(kVideo)) ads->show(kVideo);
}

void AdNetwork::FullAdComplateTapCloseBtn() {
    NativeBridge::SoundOn();
    storeAdClosedTime();
}

void AdNetwork::storeAdClosedTime() {
    // The cast keeps the low 32 bits, so the stamp turns negative once the clock passes 2147483647
    // (January 2038).
    const int now = static_cast<int32_t>(static_cast<int64_t>(std::time(nullptr)));
    NativeBridge::SetUserDefaultInt(keys::AdDisplayTime, now);
    NativeBridge::SetUserDefaultInt(keys::AdCounter, now);
}

void AdNetwork::logScreenEvent(const std::string& event, const std::string& itemId,
                               const std::string& itemName) {
    plugins::analytics()->logEvent(event,
                                   {{plugins::kParamItemId, itemId}, {plugins::kParamItemName, itemName}});
}

void AdNetwork::onAdReceived(const std::string& placement) {
    // The flag makes the show and the rescale happen once per wait; later arrivals of the banner
    // change nothing here.
    if (placement != kBanner || !bannerPending_) return;
    plugins::BannerAds* ads = plugins::bannerAds();
    ads->show(kBanner);
    bannerPending_ = false;
    const int height = ads->getCurrentBannerHeightInPixel("");
    // The scene keeps the share of the height the banner leaves free: 100 pixels on a height of
    // 2000 gives 0.95.
    NativeBridge::GameAdsScaleSet(1 - float(height) / CurscreenSize.height, 1);
}

void AdNetwork::onAdFailed(const std::string& placement, const std::string&) {
    // With the wait dropped, a banner arriving later stays hidden until showAdMobBannerAd is
    // called again.
    if (placement == kBanner) bannerPending_ = false;
}

void AdNetwork::onVideoAdStart(const std::string&) {
    NativeBridge::SoundOff();
}

void AdNetwork::onVideoAdFinish(const std::string& placement, velmora::plugins::FinishState) {
    // The finish state is ignored, so a skipped video restores the sound and stamps the time just
    // like a completed one.
    if (placement == kVideo) FullAdComplateTapCloseBtn();
}
