/*
 * Owns the process-wide ad and analytics simulations and hands them to the game through the free
 * functions at the end, with both ad networks writing to one log.
 */
#include "plugins/desktop_plugins.h"

#include "engine/base/log.h"
#include "plugins/plugins.h"

namespace velmora::plugins {

DesktopPlugins* DesktopPlugins::getInstance() {
    static DesktopPlugins instance;
    return &instance;
}

bool DesktopPlugins::set(const std::string& key, const std::string& value) {
    // A banner key with a bad value is also offered to the video network before being logged as
    // refused.
    if (banner_.set(key, value) || video_.set(key, value)) return true;
    petal::log("ads: unknown setting or bad value: %s %s", key.c_str(), value.c_str());
    return false;
}

void DesktopPlugins::tick(double dt) {
    banner_.tick(dt);
    video_.tick(dt);
}

SimulatedFullScreenAd* DesktopPlugins::showingFullScreenAd() {
    if (banner_.fullScreen().isShowing()) return &banner_.fullScreen();
    if (video_.fullScreen().isShowing()) return &video_.fullScreen();
    return nullptr;
}

void DesktopPlugins::reset() {
    log_.clear();
    // Assigned in place, so pointers already handed out by bannerAds() and its siblings stay
    // valid.
    banner_ = SimulatedBannerAds(log_);
    video_ = SimulatedVideoAds(log_);
    analytics_ = SimulatedAnalytics();
}

BannerAds* bannerAds() {
    return &DesktopPlugins::getInstance()->banner();
}
VideoAds* videoAds() {
    return &DesktopPlugins::getInstance()->video();
}
Analytics* analytics() {
    return &DesktopPlugins::getInstance()->analytics();
}

}  // namespace velmora::plugins
