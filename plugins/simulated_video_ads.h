// The video ad network simulated on the desktop. A configured placement is loaded "video-delay" seconds of
// tick() time after init (and again after each show); it is ready when loaded and "video-ready" is true.
// A shown ad lasts "video-duration" seconds and then finishes as "video-finish" says (completed, skipped or
// error); closed by the viewer before that, it finishes as skipped.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "plugins/ad_call_log.h"
#include "plugins/simulated_full_screen_ad.h"
#include "plugins/video_ads.h"

namespace velmora::plugins {

class SimulatedVideoAds : public VideoAds {
public:
    // `log` is not owned and must outlive this object.
    explicit SimulatedVideoAds(AdCallLog& log) : log_(&log) {}

    void init(const VideoAdsConfig& config) override;
    void setListener(VideoAdsListener* listener) override { listener_ = listener; }
    bool isReady(const std::string& placement) override;
    void show(const std::string& placement) override;

    // A setting from the table above; false for an unknown key or a value that does not parse.
    [[nodiscard]] bool set(const std::string& key, const std::string& value);
    // Advances loads and a showing ad, and delivers the reports now due.
    void tick(double dt);

    // What the host draws over the game while it is showing, and closes on a tap.
    SimulatedFullScreenAd& fullScreen() { return fullScreen_; }

private:
    struct Placement {
        bool loaded = false;
        bool loading = false;
        double remaining = 0;
    };
    void startLoading(Placement& p);
    void record(const std::string& call, const std::string& placement, const std::string& detail = "");

    AdCallLog* log_;                        // not owned
    VideoAdsListener* listener_ = nullptr;  // not owned
    bool childDirected_ = true;
    std::map<std::string, Placement> placements_;
    std::vector<std::string> errors_;  // reported at the next tick
    bool readySetting_ = true;
    double delay_ = 0.0;
    double duration_ = 5.0;
    FinishState finishWhenRunOut_ = FinishState::Completed;
    SimulatedFullScreenAd fullScreen_;
};

}  // namespace velmora::plugins
