// GL ES 2.0 in an SDL2 window (a real display or Xvfb). The frame is drawn into an off-screen
// framebuffer and shown scaled to the window by present(), keeping the device's shape with black bars
// around it, so the window may be zoomed, resized or made full screen and the last frame stays readable for
// screenshots. The framebuffer is the device's size, or follows the size the frame is shown at in the
// window (then drawing costs what the window shows, not what the device has).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/gl_context.h"

struct SDL_Window;

namespace petal {

class Image;

// SDL's video subsystem, held open for as long as this lives. Whoever reads the display before opening a
// window keeps one until the window is open: an X server whose last client leaves resets itself, and a
// window asked for during the reset finds no display.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // The first display's area that windows may take (without panels and docks); none when it cannot be
    // read (`why` says why).
    std::optional<Rect> usableDisplayArea(std::string* why) const;

private:
    bool open_ = false;
    std::string failure_;
};

class SdlWindowContext final : public GLContext {
public:
    struct WindowSetup {
        std::string title;
        Size device;                   // pixels: the frame's shape, and its size unless it follows the window
        Size window;                   // on the desktop
        std::optional<Rect> centreIn;  // the display's usable area; none: the display's centre
        bool followWindow = false;     // the framebuffer takes the size the frame is shown at
    };
    // Null without a window or without a GL ES 2.0 context in it; `why` then says which. A video driver
    // that shows no window (SDL's offscreen or dummy drivers, picked when no display answers) counts as
    // none, unless SDL_VIDEODRIVER asked for it.
    static std::unique_ptr<SdlWindowContext> create(const WindowSetup& setup,
                                                    const GLContextAttributes& attributes = {},
                                                    std::string* why = nullptr);
    ~SdlWindowContext() override;

    bool makeCurrent() override;
    int framebufferWidth() const override { return frame_->width(); }
    int framebufferHeight() const override { return frame_->height(); }
    uint32_t defaultFramebuffer() const override { return frame_->framebuffer(); }
    void present() override;

    SDL_Window* window() const { return window_; }
    // Where the frame is shown inside the window, in window units with the origin at the top left.
    Rect shownRect() const;
    // Between a window and the desktop's full screen.
    void toggleFullscreen();
    // After the window changed size: a framebuffer that follows the window takes the new shown size.
    // False while the window shows nothing (no area): nothing is to be drawn then.
    [[nodiscard]] bool windowResized();
    // The window's icon; straight RGBA.
    void setIcon(const Image& image);

private:
    SdlWindowContext() = default;
    [[nodiscard]] bool initBlit();
    Size drawableSize() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<FrameBuffer> frame_;
    Size device_;
    bool followWindow_ = false;
    bool depthStencil_ = false;
    uint32_t blitProgram_ = 0;
    uint32_t blitBuffer_ = 0;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;  // where full screen returns to
};

}  // namespace petal
