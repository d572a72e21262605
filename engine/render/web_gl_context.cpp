/*
 * Sizes the page's canvas, creates a WebGL 1 context on it and makes that current before handing
 * it over. A failure at any of these steps gives null and a reason, and the destructor frees the
 * context.
 */
#include "engine/render/web_gl_context.h"

#include <emscripten/html5.h>

namespace petal {

std::unique_ptr<WebGLContext> WebGLContext::create(const std::string& canvas, int width, int height,
                                                   const GLContextAttributes& a, std::string* why) {
    EmscriptenWebGLContextAttributes attrs;
    // Fills in every field, so it has to run before the settings below.
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    // WebGL takes yes or no rather than bit counts: 8 alpha bits become true, 0 becomes false.
    attrs.alpha = a.alpha > 0;
    attrs.depth = a.depth > 0;
    attrs.stencil = a.stencil > 0;
    attrs.antialias = a.samples > 0;
    attrs.premultipliedAlpha = true;
    attrs.preserveDrawingBuffer = true;  // screenshots read the last frame between frames
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    if (emscripten_set_canvas_element_size(canvas.c_str(), width, height) != EMSCRIPTEN_RESULT_SUCCESS) {
        if (why) *why = "no canvas \"" + canvas + "\" in the page";
        return nullptr;
    }
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(canvas.c_str(), &attrs);
    if (handle <= 0) {
        if (why) *why = "this browser gives no WebGL";
        return nullptr;
    }
    // Owned from here on, so the failure return below also destroys the browser's context.
    std::unique_ptr<WebGLContext> context(new WebGLContext());
    context->context_ = handle;
    context->width_ = width;
    context->height_ = height;
    if (!context->makeCurrent()) {
        if (why) *why = "the WebGL context cannot be made current";
        return nullptr;
    }
    return context;
}

WebGLContext::~WebGLContext() {
    if (context_ > 0) emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
}

bool WebGLContext::makeCurrent() {
    return emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_)) ==
           EMSCRIPTEN_RESULT_SUCCESS;
}

}  // namespace petal
