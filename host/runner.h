// Drives a run frame by frame: the director's step, the host's screens and the ad simulations, input from
// a script, the monkey or the window, and the final status of the run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "host/options.h"
#include "host/script.h"

namespace petal {
class GLContext;
class Renderer;
class SdlWindowContext;
}  // namespace petal

union SDL_Event;

namespace velmora::plugins {
class DesktopPlugins;
}

namespace host {

class FrameStats;
class HostActivity;
class Watchdog;

class Runner {
public:
    // None of the references is owned; all outlive the runner. `window` is null in headless runs.
    Runner(const Options& options, petal::Renderer& renderer, petal::SdlWindowContext* window,
           HostActivity& activity, velmora::plugins::DesktopPlugins& ads, Watchdog* watchdog);
    ~Runner();

    // Each returns the exit status of the run.
    int runScript(const std::vector<Command>& commands);
    int runMonkey(int events, uint32_t seed);
    int runInteractive();

    // One frame of dt seconds.
    void frame(float dt);
    // Input in design units, offered to the host's screens first.
    void touchDown(petal::Vec2 p);
    void touchMove(petal::Vec2 p);
    void touchUp(petal::Vec2 p);
    void backKey();
    // The window was hidden or minimised (the app left for the background) or shown again: the game's
    // background and foreground hooks run once per change, and nothing is drawn in between.
    void setInBackground(bool background);

private:
    static constexpr float kDt = 1.0f / 60;

    // Frames for s seconds at the fixed dt.
    void advance(double seconds);
    // One frame at the fixed dt of a script command; the last frame before a shot draws the window.
    void commandFrame(bool lastOfCommand);
    // A touch held at p for s seconds.
    void press(petal::Vec2 p, double seconds);
    // A touch from `from` through `via` (half-way) to `to`, a move every frame.
    void drag(petal::Vec2 from, petal::Vec2 via, petal::Vec2 to, long frames);
    // Window pixels (top-left origin) of a design point.
    petal::Vec2 toWindow(petal::Vec2 p) const;
    // Handles the window's events; false once it was closed.
    bool pumpWindowEvents();
    // What the window, the lifecycle and closing do with an event (the input of interactive runs aside).
    void windowEvent(const SDL_Event& e);
    [[nodiscard]] bool saveShot(const std::string& file);
    [[nodiscard]] bool writeDump(const std::string& file);
    bool ended() const;

    const Options& options_;
    petal::Renderer& renderer_;
    petal::SdlWindowContext* window_;
    HostActivity& activity_;
    velmora::plugins::DesktopPlugins& ads_;
    Watchdog* watchdog_;
    std::unique_ptr<FrameStats> frameStats_;  // null unless asked for
    bool touchToHost_ = false;                // the touch in progress was taken by the host's screens
    bool touchDown_ = false;
    bool shotFollows_ = false;  // a shot reads the window after the current command, before another frame
    bool windowClosed_ = false;
    bool inBackground_ = false;
    bool windowHasArea_ = true;  // a window resized to nothing draws nothing
    bool interactive_ = false;   // frames follow the wall clock instead of the fixed dt
    double pacedUntil_ = 0;      // wall clock of the next frame in paced (window) runs
};

}  // namespace host
