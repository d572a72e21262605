#include "plugins/simulated_full_screen_ad.h"

namespace velmora::plugins {

namespace {
// Ticks of 1/60 s add up to slightly less than a whole second; this keeps "after 1 s" at 60 ticks.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

bool SimulatedFullScreenAd::show(const std::string& placement, double duration) {
    if (showing_) return false;
    showing_ = true;
    startReported_ = false;
    closeRequested_ = false;
    placement_ = placement;
    elapsed_ = 0;
    duration_ = duration;
    return true;
}

void SimulatedFullScreenAd::close() {
    if (showing_) closeRequested_ = true;
}

std::vector<SimulatedFullScreenAd::Report> SimulatedFullScreenAd::tick(double dt) {
    std::vector<Report> out;
    if (!showing_) return out;
    if (!startReported_) {
        startReported_ = true;
        out.push_back({Report::Kind::Started, placement_, false});
    } else {
        elapsed_ += dt;
    }
    const bool ranOut = elapsed_ + kTimeEpsilon >= duration_;
    if (closeRequested_ || ranOut) {
        showing_ = false;
        out.push_back({Report::Kind::Finished, placement_, closeRequested_ && !ranOut});
    }
    return out;
}

}  // namespace velmora::plugins
