// A full-screen ad on the desktop, as a model without drawing: it is shown, covers the game until the viewer
// closes it (a tap) or its duration runs out, and reports its start and its end through tick(). The host
// draws it over the game while isShowing().
#pragma once

#include <string>
#include <vector>

namespace velmora::plugins {

class SimulatedFullScreenAd {
public:
    struct Report {
        enum class Kind { Started, Finished } kind;
        std::string placement;
        bool closedByViewer = false;  // Finished: closed by a tap rather than run to its end
    };

    // Starts showing; the start is reported at the next tick. False (nothing changes) while one is showing.
    bool show(const std::string& placement, double duration);
    bool isShowing() const { return showing_; }
    const std::string& placement() const { return placement_; }
    double elapsed() const { return elapsed_; }
    double duration() const { return duration_; }
    // The viewer's close button; the finish is reported at the next tick.
    void close();

    // Advances the ad by dt seconds and returns the reports now due, in order.
    std::vector<Report> tick(double dt);

private:
    bool showing_ = false;
    bool startReported_ = false;
    bool closeRequested_ = false;
    std::string placement_;
    double elapsed_ = 0;
    double duration_ = 0;
};

}  // namespace velmora::plugins
