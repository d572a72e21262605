/*
 * Sets up an off-screen GL ES 2 context and paces its frames. Creation goes from display to
 * context to framebuffer, each step needing the one before, and the finished object is handed out
 * with its context current. Presenting keeps at most one fence, that of the latest frame, and
 * waits on it when the next frame is presented. Destruction runs the other way round, with the
 * context current while its GL objects go.
 */
#include "engine/render/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include "engine/base/log.h"

namespace petal {

namespace {
// EGL_KHR_fence_sync, looked up once (Mesa has it on every platform).
struct FenceSync {
    PFNEGLCREATESYNCKHRPROC create = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC wait = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroy = nullptr;
    bool available() const { return create && wait && destroy; }
};

const FenceSync& fenceSync() {
    // A function that eglGetProcAddress does not find stays null, and available() then sends
    // present() down its glFinish path.
    static const FenceSync sync{
        reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR")),
        reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR")),
        reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"))};
    return sync;
}
}  // namespace

std::unique_ptr<EglContext> EglContext::create(int width, int height, const GLContextAttributes& attributes) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        log("render: eglGetPlatformDisplayEXT is unavailable");
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        log("render: cannot initialise the surfaceless EGL display");
        return nullptr;
    }
    // From here on an early return destroys self, whose destructor releases only what has been
    // stored in it so far.
    std::unique_ptr<EglContext> self(new EglContext);
    self->display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("render: EGL has no GL ES");
        return nullptr;
    }

    // The config only matters for its GL ES 2 ability: drawing goes into our own framebuffer object.
    const EGLint configAttributes[] = {
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE,
        attributes.red,      EGL_GREEN_SIZE,     attributes.green, EGL_BLUE_SIZE,   attributes.blue,
        EGL_ALPHA_SIZE,      attributes.alpha,   EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // No matching config is not the end: the context is then requested with EGL_NO_CONFIG_KHR,
    // which works where the driver supports contexts without a config.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) config = nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context =
        eglCreateContext(display, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        log("render: cannot create a GL ES 2 context (0x%x)", eglGetError());
        return nullptr;
    }
    // Stored before makeCurrent, so that a failure there or in the framebuffer still destroys the
    // context.
    self->context_ = context;
    if (!self->makeCurrent()) return nullptr;
    const bool depthStencil = attributes.depth > 0 || attributes.stencil > 0;
    // Creates GL objects, so it has to follow makeCurrent.
    self->window_ = std::make_unique<FrameBuffer>();
    if (!self->window_->init(width, height, depthStencil)) return nullptr;
    return self;
}

EglContext::~EglContext() {
    if (!display_) return;
    if (context_) {
        // Another context may be current by now, and deleting the window's GL names there would
        // hit that context's objects instead.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        if (frameFence_) fenceSync().destroy(display_, frameFence_);
        window_.reset();  // its GL names belong to this context
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    // No eglTerminate: the surfaceless display is shared by every context of the process.
}

bool EglContext::makeCurrent() {
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        log("render: eglMakeCurrent failed (0x%x)", eglGetError());
        return false;
    }
    return true;
}

void EglContext::present() {
    const FenceSync& sync = fenceSync();
    if (!sync.available()) {
        // Without fences the whole frame is waited for here, so drawing and rasterizing no longer
        // overlap.
        glFinish();
        return;
    }
    if (frameFence_) {
        // The first present finds no fence and does not wait; the second waits for frame one, the
        // third for frame two. Flag 0 requests no flush, because the previous present already
        // flushed its fence.
        sync.wait(display_, frameFence_, 0, EGL_FOREVER_KHR);
        sync.destroy(display_, frameFence_);
    }
    frameFence_ = sync.create(display_, EGL_SYNC_FENCE_KHR, nullptr);
    if (frameFence_ == EGL_NO_SYNC_KHR) {
        frameFence_ = nullptr;
        glFinish();
        return;
    }
    glFlush();  // the fence only signals once the driver has the frame
}

}  // namespace petal
