/*
 * Simulates an ad network whose outcomes arrive later than the requests for them. Requests update
 * placement state at once, while tick() counts loads down and turns finished loads and full-screen
 * ads into listener reports. A placement must be named in init() before cache() can load it, and
 * show() has no effect until that load has filled. Requests and reports also go to the shared call
 * log, with the child-directed flag in force at that moment.
 */
#include "plugins/simulated_banner_ads.h"

#include <utility>

#include "plugins/setting_value.h"

namespace velmora::plugins {

namespace {
constexpr const char* kNetwork = "banner";
constexpr double kTimeEpsilon = 1e-6;  // see SimulatedFullScreenAd

struct KindName {
    const char* name;
    PlacementKind kind;
};
constexpr KindName kKinds[] = {
    {"banner", PlacementKind::Banner},
    {"interstitial", PlacementKind::Interstitial},
    {"rewarded", PlacementKind::Rewarded},
};
}  // namespace

SimulatedBannerAds::SimulatedBannerAds(AdCallLog& log) : log_(&log) {
    for (const KindName& k : kKinds)
        settings_[k.kind] = KindSettings{};
}

void SimulatedBannerAds::record(const std::string& call, const std::string& placement,
                                const std::string& detail) {
    log_->record(kNetwork, call, placement, childDirected_, detail);
}

void SimulatedBannerAds::init(const BannerAdsConfig& config) {
    // Stored before recording, so the "init" entry already carries the new flag.
    childDirected_ = config.childDirected;
    // A repeated init() can change a placement's kind but keeps its load state, and names absent
    // from the new list stay configured.
    for (const auto& [name, kind] : config.placements)
        placements_[name].kind = kind;
    record("init", "");
}

void SimulatedBannerAds::cache(const std::string& name) {
    record("cache", name);
    const auto it = placements_.find(name);
    if (it == placements_.end()) {
        unknownRequests_.push_back(name);  // reported as failed at the next tick
        return;
    }
    Placement& p = it->second;
    // A repeated request neither restarts the countdown nor causes a second report.
    if (p.loading || p.available) return;
    p.loading = true;
    // The delay is copied here, so a later set() affects only loads started after it.
    p.remaining = settings_[p.kind].delay;
}

bool SimulatedBannerAds::isAvailable(const std::string& name) {
    const auto it = placements_.find(name);
    const bool available = it != placements_.end() && it->second.available;
    record("isAvailable", name, available ? "true" : "false");
    return available;
}

void SimulatedBannerAds::show(const std::string& name) {
    record("show", name);
    const auto it = placements_.find(name);
    if (it == placements_.end() || !it->second.available) return;
    Placement& p = it->second;
    // A banner stays available after being shown, and showing another one simply replaces it.
    if (p.kind == PlacementKind::Banner) {
        shownBanner_ = name;
        return;
    }
    // While another full-screen ad is showing this is refused, and the placement keeps its loaded
    // ad for a later try.
    if (fullScreen_.show(name, settings_[p.kind].duration)) p.available = false;  // used up once shown
}

void SimulatedBannerAds::hide(const std::string& name) {
    record("hide", name);
    if (shownBanner_ == name) shownBanner_.clear();
}

int SimulatedBannerAds::getCurrentBannerHeightInPixel(const std::string& name) {
    const bool shown = !shownBanner_.empty() && (name.empty() || name == shownBanner_);
    const int height = shown ? bannerHeight_ : 0;
    record("bannerHeight", name, std::to_string(height));
    return height;
}

bool SimulatedBannerAds::set(const std::string& key, const std::string& value) {
    // Handled ahead of the loop, which would match the "banner-" prefix but knows no "height".
    if (key == "banner-height") {
        const auto px = parsePixels(value);
        if (px) bannerHeight_ = *px;
        return px.has_value();
    }
    for (const KindName& k : kKinds) {
        const std::string prefix = std::string(k.name) + "-";
        if (key.rfind(prefix, 0) != 0) continue;
        // "rewarded-duration" leaves "duration" here; "banner-duration" falls through to false,
        // since a banner has no running time.
        const std::string what = key.substr(prefix.size());
        KindSettings& s = settings_[k.kind];
        if (what == "fill") {
            const auto flag = parseFlag(value);
            if (flag) s.fill = *flag;
            return flag.has_value();
        }
        const bool fullScreen = k.kind != PlacementKind::Banner;
        if (what == "delay" || (what == "duration" && fullScreen)) {
            const auto seconds = parseSeconds(value);
            if (seconds) (what == "delay" ? s.delay : s.duration) = *seconds;
            return seconds.has_value();
        }
    }
    return false;
}

void SimulatedBannerAds::tick(double dt) {
    struct Due {
        enum { Received, Failed, Shown, Dismissed, Rewarded } what;
        std::string placement;
        std::string error;
    };
    std::vector<Due> due;

    // The map is sorted, so loads ending in the same tick are reported in name order.
    for (auto& [name, p] : placements_) {
        if (!p.loading) continue;
        p.remaining -= dt;
        // Sixty steps of 1/60 s may leave a tiny positive rest of a 1.0 s delay; the tolerance
        // ends the load on tick 60, not 61.
        if (p.remaining > kTimeEpsilon) continue;
        p.loading = false;
        // Fill is read when the load ends, so changing it during the countdown still decides the
        // outcome.
        if (settings_[p.kind].fill) {
            p.available = true;
            due.push_back({Due::Received, name, ""});
        } else {
            due.push_back({Due::Failed, name, "no fill"});
        }
    }
    // Caching a name that was never configured fails, as a real network answers an unknown unit id.
    for (std::string& name : unknownRequests_)
        due.push_back({Due::Failed, std::move(name), "unknown placement"});
    // Emptied before any listener runs, so an unknown name cached from a callback is kept for the
    // next tick.
    unknownRequests_.clear();

    for (const SimulatedFullScreenAd::Report& r : fullScreen_.tick(dt)) {
        if (r.kind == SimulatedFullScreenAd::Report::Kind::Started) {
            due.push_back({Due::Shown, r.placement, ""});
            continue;
        }
        const auto it = placements_.find(r.placement);
        // With a duration of 5 s, a rewarded ad closed at 3 s gives only Dismissed, while one that
        // runs out gives Rewarded and then Dismissed.
        if (it != placements_.end() && it->second.kind == PlacementKind::Rewarded && !r.closedByViewer) {
            due.push_back({Due::Rewarded, r.placement, ""});
        }
        due.push_back({Due::Dismissed, r.placement, ""});
    }

    // Reported after the state is settled: a listener may call back in (show, read the height).
    for (const Due& d : due) {
        switch (d.what) {
            case Due::Received:
                record("onReceived", d.placement);
                // listener_ is read afresh for each report, so one that unregisters during a
                // callback gets none of the remaining reports, though they are still logged.
                if (listener_) listener_->onAdReceived(d.placement);
                break;
            case Due::Failed:
                record("onFailed", d.placement, d.error);
                if (listener_) listener_->onAdFailed(d.placement, d.error);
                break;
            case Due::Shown:
                record("onShown", d.placement);
                if (listener_) listener_->onAdShown(d.placement);
                break;
            case Due::Dismissed:
                record("onDismissed", d.placement);
                if (listener_) listener_->onAdDismissed(d.placement);
                break;
            case Due::Rewarded:
                record("onRewarded", d.placement);
                if (listener_) listener_->onAdRewarded(d.placement);
                break;
        }
    }
}

}  // namespace velmora::plugins
