/*
 * Opens an SDL window with a GL ES 2.0 context, keeps an off-screen frame to draw into, and copies
 * that frame to the window. create() builds the window, context, frame and blit program in that
 * order, since each step needs the one before. Drawing goes into frame_, and present() stretches
 * its colour texture over the rectangle letterbox() gives for device_, then binds the frame again.
 * After a size change windowResized() belongs before the next drawing, because it may rebuild
 * frame_ and tells whether there is any area to draw for.
 */
#include "engine/render/sdl_window_context.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/window_shape.h"

namespace petal {

namespace {

// A null name means no driver is running and counts as none: "x11" gives true, "dummy" gives
// false.
bool showsWindows(const char* driver) {
    if (!driver) return false;
    const std::string d = driver;
    return d != "offscreen" && d != "dummy" && d != "evdev";
}

// The compile status is not read here; a shader that fails to compile shows up in initBlit() as a
// program that does not link.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}
}  // namespace

std::unique_ptr<SdlWindowContext> SdlWindowContext::create(const WindowSetup& setup,
                                                           const GLContextAttributes& a, std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why) {
            *why = reason;
        } else {
            log("render: %s", reason.c_str());
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no display for a window (") + SDL_GetError() + ")");
    if (!SDL_getenv("SDL_VIDEODRIVER") && !showsWindows(SDL_GetCurrentVideoDriver())) {
        // The name is copied before the subsystem is closed, since SDL may have no current driver
        // afterwards. No SdlWindowContext exists yet to do the closing, so it is done by hand.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no display for a window (only the \"" + driver + "\" video driver answered)");
    }
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // From here on the destructor of self balances SDL_InitSubSystem and frees whatever was made,
    // so a later failure can simply return.
    std::unique_ptr<SdlWindowContext> self(new SdlWindowContext);
    // A size that rounds to zero becomes 1: 0.4 rounds to 0 and is raised to 1.
    const int width = std::max(1, int(std::lround(setup.window.width)));
    const int height = std::max(1, int(std::lround(setup.window.height)));
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (setup.centreIn) {
        // Half the size is taken off the middle to get the top left corner: a middle of 960 and a
        // width of 800 give x = 560.
        x = int(std::lround(setup.centreIn->midX() - width / 2.0));
        y = int(std::lround(setup.centreIn->midY() - height / 2.0));
    }
    self->window_ = SDL_CreateWindow(setup.title.c_str(), x, y, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!self->window_) return fail(std::string("cannot open a window (") + SDL_GetError() + ")");
    self->context_ = SDL_GL_CreateContext(self->window_);
    if (!self->context_)
        return fail(std::string("no GL ES 2.0 context in the window (") + SDL_GetError() + ")");
    if (!self->makeCurrent()) return nullptr;
    SDL_GL_SetSwapInterval(0);  // the director paces frames itself
    self->device_ = setup.device;
    self->followWindow_ = setup.followWindow;
    self->depthStencil_ = a.depth > 0 || a.stencil > 0;
    self->frame_ = std::make_unique<FrameBuffer>();
    // A window that draws at its own size is a device of that size: it keeps the shape it opened with.
    const Size drawable = self->drawableSize();
    if (setup.followWindow && drawable.width >= 1 && drawable.height >= 1) self->device_ = drawable;
    const Size frame = self->device_;
    if (!self->frame_->init(int(std::lround(frame.width)), int(std::lround(frame.height)),
                            self->depthStencil_))
        return nullptr;
    if (!self->initBlit()) return nullptr;
    return self;
}

// SDL counts these calls, so this hold on the video subsystem adds to a window's own. The error
// text is copied at once because a later SDL error overwrites it.
SdlVideo::SdlVideo() : open_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    if (!open_) failure_ = SDL_GetError();
}

SdlVideo::~SdlVideo() {
    // Quitting after a failed init would take away a count that another holder still relies on.
    if (open_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// `why` must point to a string, as each path that returns none writes to it.
std::optional<Rect> SdlVideo::usableDisplayArea(std::string* why) const {
    if (!open_) {
        *why = failure_;
        return std::nullopt;
    }
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) {
        *why = SDL_GetError();
        return std::nullopt;
    }
    if (r.w <= 0 || r.h <= 0) {
        *why = "the display reports an empty area";
        return std::nullopt;
    }
    return Rect(float(r.x), float(r.y), float(r.w), float(r.h));
}

// Also runs for a half-built object from create(), hence the tests. frame_ is reset by hand
// because members are destroyed after this body, when the context its GL objects belong to would
// be gone.
SdlWindowContext::~SdlWindowContext() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        frame_.reset();
        if (blitProgram_) glDeleteProgram(blitProgram_);
        if (blitBuffer_) glDeleteBuffers(1, &blitBuffer_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowContext::makeCurrent() {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        log("render: cannot make the window context current (%s)", SDL_GetError());
        return false;
    }
    return true;
}

// Needs the context current. The vertex shader turns clip positions into texture coordinates, so
// (-1, -1) reads texel corner (0, 0) and (1, 1) reads (1, 1). The fragment shader writes alpha 1,
// which keeps the frame's own alpha out of the window. u_texture is not set: a uniform starts at 0
// after linking, and present() binds the frame to unit 0.
bool SdlWindowContext::initBlit() {
    const char* vertex =
        "attribute vec2 a_position;\n"
        "varying vec2 v_texCoord;\n"
        "void main() { v_texCoord = a_position * 0.5 + 0.5; gl_Position = vec4(a_position, 0.0, 1.0); }\n";
    const char* fragment =
        "precision mediump float;\n"
        "varying vec2 v_texCoord;\n"
        "uniform sampler2D u_texture;\n"
        "void main() { gl_FragColor = vec4(texture2D(u_texture, v_texCoord).rgb, 1.0); }\n";
    GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
    blitProgram_ = glCreateProgram();
    glAttachShader(blitProgram_, vs);
    glAttachShader(blitProgram_, fs);
    // A bound location takes effect at the next link, so this comes before glLinkProgram;
    // present() feeds positions through index 0.
    glBindAttribLocation(blitProgram_, 0, "a_position");
    glLinkProgram(blitProgram_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(blitProgram_, GL_LINK_STATUS, &linked);
    if (!linked) {
        log("render: the window blit program does not link");
        return false;
    }
    // Bottom left, bottom right, top left, top right: as a triangle strip these four corners make
    // two triangles that fill the viewport.
    const float strip[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &blitBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, blitBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof strip, strip, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

Size SdlWindowContext::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

Rect SdlWindowContext::shownRect() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return letterbox(device_, {float(w), float(h)});
}

// device_ stays as it is, so the shape is kept through any number of resizes. A frame that does
// not follow the window keeps its size, and true then only means there is area to show it in.
bool SdlWindowContext::windowResized() {
    const Rect shown = letterbox(device_, drawableSize());
    if (shown.size.width < 1 || shown.size.height < 1) return false;
    if (!followWindow_) return true;
    const int w = int(std::lround(shown.size.width)), h = int(std::lround(shown.size.height));
    // Sizes are compared after rounding: 400.4 x 600 matches a 400 x 600 frame, so it is not
    // rebuilt and keeps its contents.
    if (w == frame_->width() && h == frame_->height()) return true;
    if (!frame_->init(w, h, depthStencil_)) {
        log("render: cannot make a %d x %d window frame", w, h);
        return false;
    }
    return true;
}

// The surface borrows the image's bytes without copying them, so the image must hold tightly
// packed rows of four bytes a pixel: 16 pixels make a 64 byte pitch.
void SdlWindowContext::setIcon(const Image& image) {
    // SDL reads the bytes as they lie in memory: R, G, B, A.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.data().data()), image.width(),
                                           image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("window: cannot make the icon (%s)", SDL_GetError());
        return;
    }
    // SDL keeps its own copy of the icon, so the surface can go at once; freeing it leaves the
    // borrowed pixels to the image.
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlWindowContext::toggleFullscreen() {
    // Full screen is the window manager's to grant; without one the window keeps its size while SDL
    // takes it for the desktop's, and the picture is drawn for a size it does not have. So the window is
    // made as large as the desktop first, and given its own size back on the way out.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        return;
    }
    // Saved before the window is moved and enlarged below; read later, these would hold the
    // desktop's place and size.
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    SDL_Rect desktop;
    // Bounds are those of the display the window is on, whose origin need not be 0, 0. If they
    // cannot be read, full screen is still asked for.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &desktop) == 0) {
        SDL_SetWindowPosition(window_, desktop.x, desktop.y);
        SDL_SetWindowSize(window_, desktop.w, desktop.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindowContext::present() {
    // Everything the renderer changed is put back: it tracks its own GL state.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    // glClear obeys the scissor box but not the viewport, so a scissor left on would keep part of
    // the window from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);  // the bars
    const Rect shown = letterbox(device_, {float(w), float(h)});
    glViewport(GLint(std::lround(shown.minX())), GLint(std::lround(shown.minY())),
               GLsizei(std::lround(shown.size.width)), GLsizei(std::lround(shown.size.height)));
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(blitProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame_->colorTexture());
    glBindBuffer(GL_ARRAY_BUFFER, blitBuffer_);
    // Indices 1 and 2 are where ShaderProgram puts a_color and a_texCoord; the blit supplies no
    // data for them.
    for (GLuint i = 1; i < 3; ++i)
        glDisableVertexAttribArray(i);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    SDL_GL_SwapWindow(window_);
    // Drawing after this lands in the off-screen frame again and not in the window.
    glBindFramebuffer(GL_FRAMEBUFFER, frame_->framebuffer());
}

}  // namespace petal
