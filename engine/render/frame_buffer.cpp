/*
 * Builds a framebuffer object around its own or a borrowed colour texture, and tracks which part
 * of it may hold visible pixels. Setup attaches the buffers, counts their bytes in GpuMemory and
 * clears them, which is why the drawn bounds start empty. Later draws and clears update the raw
 * bounds, and each change is passed on, padded and clamped, to the texture object registered for
 * it. Teardown takes back exactly the bytes that setup counted.
 */
#include "engine/render/frame_buffer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/gpu_memory.h"

namespace petal {

namespace {
bool hasExtension(const char* name) {
    // Null when no context is current, which counts as not having the extension.
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return all && std::strstr(all, name) != nullptr;
}
}  // namespace

FrameBuffer::~FrameBuffer() {
    destroy();
}

// Also runs at the start of init and when init fails. Everything is zeroed afterwards, so a
// repeated call deletes nothing and subtracts no bytes twice. A borrowed colour texture is only
// forgotten, not deleted.
void FrameBuffer::destroy() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (stencil_) glDeleteRenderbuffers(1, &stencil_);
    if (ownsTexture_ && colorTexture_) glDeleteTextures(1, &colorTexture_);
    GpuMemory::framebufferBytes() -= ownBytes_;
    ownBytes_ = 0;
    fbo_ = depthStencil_ = stencil_ = colorTexture_ = 0;
    ownsTexture_ = false;
}

// Drawing from x 10.3 to 20.6 gives 9 to 22: floor and ceil make 10 and 21, then one pixel is
// added on each side. Clamping can leave nothing when the drawing lies outside the buffer, hence
// the second empty check.
Rect FrameBuffer::drawnBounds() const {
    if (drawnX1_ <= drawnX0_ || drawnY1_ <= drawnY0_) return {};
    const float x0 = std::max(0.f, std::floor(drawnX0_) - 1), y0 = std::max(0.f, std::floor(drawnY0_) - 1);
    const float x1 = std::min(float(width_), std::ceil(drawnX1_) + 1);
    const float y1 = std::min(float(height_), std::ceil(drawnY1_) + 1);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void FrameBuffer::noteDrawn(float x0, float y0, float x1, float y1) {
    // An empty box takes the new one as it is; a union with its zeros would stretch a quad at
    // 50..60 back to the origin. The raw values are stored unpadded, so the extra pixel does not
    // add up from quad to quad.
    if (drawnX1_ <= drawnX0_ || drawnY1_ <= drawnY0_) {
        drawnX0_ = x0, drawnY0_ = y0, drawnX1_ = x1, drawnY1_ = y1;
    } else {
        drawnX0_ = std::min(drawnX0_, x0), drawnY0_ = std::min(drawnY0_, y0);
        drawnX1_ = std::max(drawnX1_, x1), drawnY1_ = std::max(drawnY1_, y1);
    }
    if (drawnInto_) drawnInto_->setDrawnBounds(drawnBounds());
}

void FrameBuffer::noteCleared(bool transparent) {
    drawnX0_ = drawnY0_ = 0;
    // A clear to anything but transparent leaves visible pixels everywhere, so the bounds become
    // the whole buffer.
    drawnX1_ = transparent ? 0 : float(width_);
    drawnY1_ = transparent ? 0 : float(height_);
    if (drawnInto_) drawnInto_->setDrawnBounds(drawnBounds());
}

void FrameBuffer::tellDrawnBounds(RefPtr<Texture2D> texture) {
    drawnInto_ = std::move(texture);
    // The texture gets the present bounds at once, since it may be registered after drawing began.
    // A null texture ends the reporting.
    if (drawnInto_) drawnInto_->setDrawnBounds(drawnBounds());
}

void FrameBuffer::readPixels(int x, int y, int w, int h, void* rgba) const {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

bool FrameBuffer::init(int width, int height, bool depthStencil, uint32_t colorTexture) {
    destroy();
    width_ = width;
    height_ = height;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);

    if (colorTexture == 0) {
        glGenTextures(1, &colorTexture_);
        ownsTexture_ = true;
        glBindTexture(GL_TEXTURE_2D, colorTexture_);
        // A single level is uploaded, and GL's default minifying filter expects mipmaps, without
        // which the texture would be incomplete. ES 2 also requires edge clamping for sizes that
        // are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else {
        colorTexture_ = colorTexture;
    }

    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    if (depthStencil) {
        if (hasExtension("GL_OES_packed_depth_stencil")) {
            glGenRenderbuffers(1, &depthStencil_);
            glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
            // ES 2 has no combined attachment point, so the one packed buffer is attached twice.
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        } else {
            // This path gives a stencil but no depth buffer, and without one the depth test always
            // passes.
            glGenRenderbuffers(1, &stencil_);
            glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    drawnX0_ = drawnY0_ = drawnX1_ = drawnY1_ = 0;  // cleared below
    const int64_t pixels = int64_t(width) * height;
    // At 100 x 50, an owned texture and a packed buffer count 20000 bytes each; a separate stencil
    // counts 5000. A borrowed texture is not counted here.
    ownBytes_ = (ownsTexture_ ? pixels * 4 : 0) + (depthStencil_ ? pixels * 4 : 0) + (stencil_ ? pixels : 0);
    // Counted before the status check, so that destroy() on failure subtracts what was added.
    GpuMemory::framebufferBytes() += ownBytes_;
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // The new storage has undefined contents until cleared. The viewport and clear values set
        // here stay changed; only the framebuffer binding is put back.
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | (depthStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("render: framebuffer %dx%d incomplete (0x%x)", width, height, status);
        destroy();
        return false;
    }
    return true;
}

}  // namespace petal
