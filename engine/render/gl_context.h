// The GL ES 2.0 context the renderer draws into: a headless EGL one or an SDL2 window.
//
// Contract for a backend: after create() succeeds the context is current on the calling thread and
// defaultFramebuffer() names a complete framebuffer of framebufferWidth() x framebufferHeight() pixels
// with RGBA8 colour and (when requested) depth 24 + stencil 8. Its pixels stay readable after present(),
// so a screenshot can be taken between frames. Every GL call of the engine happens on that one thread.
#pragma once

#include <cstdint>

namespace petal {

// What the application asks of its context; the defaults are what the game requests.
struct GLContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
    int samples = 0;
};

class GLContext {
public:
    virtual ~GLContext() = default;

    [[nodiscard]] virtual bool makeCurrent() = 0;
    virtual int framebufferWidth() const = 0;
    virtual int framebufferHeight() const = 0;
    // The GL name of the framebuffer that stands for the window (never 0 for the headless context).
    virtual uint32_t defaultFramebuffer() const = 0;
    // Shows the frame drawn into defaultFramebuffer() (a no-op headless).
    virtual void present() = 0;
};

}  // namespace petal
