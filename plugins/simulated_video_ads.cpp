/*
 * Plays out video ads from timers, with no real network. Calls from the game change only the state
 * or queue an error; tick then counts the loads and the showing ad down, gathers what came due
 * into a local list and passes it to the log and the listener. A placement goes from loading to
 * loaded, to shown, and back to loading when its ad finishes. Time moves only in tick, so without
 * it nothing loads, ends or is reported.
 */
#include "plugins/simulated_video_ads.h"

#include <utility>

#include "plugins/setting_value.h"

namespace velmora::plugins {

namespace {
constexpr const char* kNetwork = "video";
// A countdown this close to zero counts as over, so rounding does not cost an extra tick: 1.0 less
// ten ticks of 0.1 leaves about 1.4e-16, not 0.
constexpr double kTimeEpsilon = 1e-6;  // see SimulatedFullScreenAd
}  // namespace

void SimulatedVideoAds::record(const std::string& call, const std::string& placement,
                               const std::string& detail) {
    log_->record(kNetwork, call, placement, childDirected_, detail);
}

void SimulatedVideoAds::startLoading(Placement& p) {
    p.loaded = false;
    p.loading = true;
    p.remaining = delay_;
}

void SimulatedVideoAds::init(const VideoAdsConfig& config) {
    childDirected_ = config.childDirected;
    record("init", "");
    for (const std::string& name : config.placements) {
        Placement& p = placements_[name];
        // A placement named twice, or again in a later init, keeps its load or its running
        // countdown.
        if (!p.loaded && !p.loading) startLoading(p);
    }
}

bool SimulatedVideoAds::isReady(const std::string& name) {
    const auto it = placements_.find(name);
    // An ad on the screen makes every placement unready, even a loaded one, because show would
    // refuse it.
    const bool ready =
        readySetting_ && it != placements_.end() && it->second.loaded && !fullScreen_.isShowing();
    record("isReady", name, ready ? "true" : "false");
    return ready;
}

void SimulatedVideoAds::show(const std::string& name) {
    record("show", name);
    const auto it = placements_.find(name);
    if (!readySetting_ || it == placements_.end() || !it->second.loaded) {
        errors_.push_back("\"" + name + "\" is not ready");
        return;
    }
    if (!fullScreen_.show(name, duration_)) {
        errors_.push_back("an ad is already showing");
        return;
    }
    // Now neither loaded nor loading; the reload starts when tick sees this ad finish.
    it->second.loaded = false;
}

bool SimulatedVideoAds::set(const std::string& key, const std::string& value) {
    if (key == "video-ready") {
        const auto flag = parseFlag(value);
        if (flag) readySetting_ = *flag;
        return flag.has_value();
    }
    if (key == "video-delay" || key == "video-duration") {
        const auto seconds = parseSeconds(value);
        // A load already counting keeps its old delay, which startLoading copied into it.
        if (seconds) (key == "video-delay" ? delay_ : duration_) = *seconds;
        return seconds.has_value();
    }
    if (key == "video-finish") {
        for (FinishState s : {FinishState::Completed, FinishState::Skipped, FinishState::Error}) {
            if (value == toString(s)) {
                finishWhenRunOut_ = s;
                return true;
            }
        }
    }
    return false;
}

void SimulatedVideoAds::tick(double dt) {
    struct Due {
        enum { Ready, Start, Finish, Error } what;
        std::string placement;  // the message for Error
        FinishState state = FinishState::Completed;
    };
    std::vector<Due> due;

    for (std::string& message : errors_)
        due.push_back({Due::Error, std::move(message)});
    // Emptied before the listener runs, so an error caused inside a report waits for the next
    // tick.
    errors_.clear();
    for (auto& [name, p] : placements_) {
        if (!p.loading) continue;
        p.remaining -= dt;
        if (p.remaining > kTimeEpsilon) continue;
        p.loading = false;
        p.loaded = true;
        if (readySetting_) due.push_back({Due::Ready, name});
    }
    for (const SimulatedFullScreenAd::Report& r : fullScreen_.tick(dt)) {
        if (r.kind == SimulatedFullScreenAd::Report::Kind::Started) {
            due.push_back({Due::Start, r.placement});
            continue;
        }
        due.push_back(
            {Due::Finish, r.placement, r.closedByViewer ? FinishState::Skipped : finishWhenRunOut_});
        // The placement loop has already run in this tick, so the new load keeps its full delay
        // until the next one.
        if (const auto it = placements_.find(r.placement); it != placements_.end()) startLoading(it->second);
    }

    // Reported after the state is settled: a listener may call back in.
    for (const Due& d : due) {
        switch (d.what) {
            case Due::Ready:
                record("onReady", d.placement);
                if (listener_) listener_->onVideoAdReady(d.placement);
                break;
            case Due::Start:
                record("onStart", d.placement);
                if (listener_) listener_->onVideoAdStart(d.placement);
                break;
            case Due::Finish:
                record("onFinish", d.placement, toString(d.state));
                if (listener_) listener_->onVideoAdFinish(d.placement, d.state);
                break;
            case Due::Error:
                record("onError", "", d.placement);
                if (listener_) listener_->onVideoAdError(d.placement);
                break;
        }
    }
}

}  // namespace velmora::plugins
