// Headless GL ES 2.0 through EGL's surfaceless platform (Mesa): no display, the "window" is an
// off-screen framebuffer of the requested size.
#pragma once

#include <memory>

#include "engine/render/frame_buffer.h"
#include "engine/render/gl_context.h"

namespace petal {

class EglContext final : public GLContext {
public:
    // Null (with a log line) when EGL or the context cannot be set up. Current on return.
    static std::unique_ptr<EglContext> create(int width, int height,
                                              const GLContextAttributes& attributes = {});
    ~EglContext() override;

    bool makeCurrent() override;
    int framebufferWidth() const override { return window_->width(); }
    int framebufferHeight() const override { return window_->height(); }
    uint32_t defaultFramebuffer() const override { return window_->framebuffer(); }
    // Hands the frame to the rasterizer and waits for the one before it: without a display nothing else
    // would, and a software driver then queues frame upon frame (memory, and a late read-back that pays
    // for all of them). One frame stays in flight, so drawing the next overlaps rasterizing this one.
    void present() override;

private:
    EglContext() = default;

    void* display_ = nullptr;     // EGLDisplay
    void* context_ = nullptr;     // EGLContext
    void* frameFence_ = nullptr;  // EGLSyncKHR of the frame in flight, or null
    std::unique_ptr<FrameBuffer> window_;
};

}  // namespace petal
