// The video ad network as the game sees it: full-screen placements that become ready and are shown; the
// start and the finish of a shown ad arrive as listener reports.
#pragma once

#include <string>
#include <vector>

namespace velmora::plugins {

enum class FinishState { Error, Skipped, Completed };
const char* toString(FinishState state);

struct VideoAdsConfig {
    bool childDirected = true;  // as BannerAdsConfig
    std::vector<std::string> placements;
};

// Reports arrive on the game thread, never inside the call that caused them.
class VideoAdsListener {
public:
    virtual ~VideoAdsListener() = default;
    virtual void onVideoAdReady(const std::string& /*placement*/) {}
    virtual void onVideoAdStart(const std::string& /*placement*/) {}
    virtual void onVideoAdFinish(const std::string& /*placement*/, FinishState /*state*/) {}
    virtual void onVideoAdClick(const std::string& /*placement*/) {}
    virtual void onVideoAdError(const std::string& /*message*/) {}
};

class VideoAds {
public:
    virtual ~VideoAds() = default;

    virtual void init(const VideoAdsConfig& config) = 0;
    // The listener is not owned and must outlive its registration (null unregisters).
    virtual void setListener(VideoAdsListener* listener) = 0;
    virtual bool isReady(const std::string& placement) = 0;
    virtual void show(const std::string& placement) = 0;
};

}  // namespace velmora::plugins
