// GL ES 2.0 in the page: a WebGL 1 context on the page's canvas (html5.h). The frame is drawn straight
// into the canvas's own drawing buffer, which is kept between frames so a screenshot can read the last one;
// the page's style sheet shows the canvas scaled to the browser window with bars.
#pragma once

#include <memory>
#include <string>

#include "engine/render/gl_context.h"

namespace petal {

class WebGLContext final : public GLContext {
public:
    // `canvas` is a CSS selector ("#canvas"); its drawing buffer is made width x height pixels. Null (with
    // `why` saying so) when the browser gives no WebGL.
    static std::unique_ptr<WebGLContext> create(const std::string& canvas, int width, int height,
                                                const GLContextAttributes& attributes = {},
                                                std::string* why = nullptr);
    ~WebGLContext() override;

    bool makeCurrent() override;
    int framebufferWidth() const override { return width_; }
    int framebufferHeight() const override { return height_; }
    // The canvas's drawing buffer.
    uint32_t defaultFramebuffer() const override { return 0; }
    // The browser shows the buffer when control returns to it.
    void present() override {}

private:
    WebGLContext() = default;

    intptr_t context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    int width_ = 0, height_ = 0;
};

}  // namespace petal
