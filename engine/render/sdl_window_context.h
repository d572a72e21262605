// GL ES 2.0 in an SDL2 window (a real display or Xvfb). The frame is drawn into an off-screen
// framebuffer of the device size and shown scaled to the window by present(), keeping the device's aspect
// with black bars around it, so the window may be zoomed, resized or made full screen and the last frame
// stays readable for screenshots.
#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/gl_context.h"

struct SDL_Window;

namespace petal {

class SdlWindowContext final : public GLContext {
public:
    // framebuffer: device pixels; window: the size on the desktop. Null without a window or without a GL ES
    // 2.0 context in it; `why` then says which. A video driver that shows no window (SDL's offscreen or
    // dummy drivers, picked when no display answers) counts as none, unless SDL_VIDEODRIVER asked for it.
    static std::unique_ptr<SdlWindowContext> create(const std::string& title, int framebufferWidth,
                                                    int framebufferHeight, int windowWidth, int windowHeight,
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

private:
    SdlWindowContext() = default;
    [[nodiscard]] bool initBlit();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<FrameBuffer> frame_;
    uint32_t blitProgram_ = 0;
    uint32_t blitBuffer_ = 0;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;  // where full screen returns to
};

}  // namespace petal
