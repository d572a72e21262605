// A GL framebuffer object with an RGBA8 colour texture and optional depth 24 + stencil 8: the storage of
// render targets and of the contexts' window image. Needs the GL context current in every call.
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/render/texture_2d.h"

namespace petal {

class FrameBuffer {
public:
    FrameBuffer() = default;
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;
    ~FrameBuffer();

    // colorTexture 0 makes a texture owned by this object; otherwise the given texture (of w x h RGBA8,
    // owned by the caller, who keeps it alive longer than this object) becomes the colour attachment.
    [[nodiscard]] bool init(int width, int height, bool depthStencil, uint32_t colorTexture = 0);

    uint32_t framebuffer() const { return fbo_; }
    uint32_t colorTexture() const { return colorTexture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool hasDepthStencil() const { return depthStencil_ != 0 || stencil_ != 0; }
    // Reads w x h RGBA8 pixels (rows bottom-up) at (x, y); leaves the framebuffer binding as it was.
    void readPixels(int x, int y, int w, int h, void* rgba) const;

    // Where the drawing queued into it so far can have left pixels that are not transparent, kept by the
    // renderer as it queues: empty after init or a transparent clear, grown by each quad, everything
    // after other work. In pixels, rows bottom-up, one pixel wider on every side (what filtering reads),
    // whole pixels inside the buffer.
    Rect drawnBounds() const;
    void noteDrawn(float x0, float y0, float x1, float y1);
    void noteCleared(bool transparent);
    // The texture object of the colour attachment, told the drawn bounds as they change.
    void tellDrawnBounds(RefPtr<Texture2D> texture);

private:
    void destroy();

    uint32_t fbo_ = 0;
    uint32_t colorTexture_ = 0;
    bool ownsTexture_ = false;
    uint32_t depthStencil_ = 0;  // packed depth 24 + stencil 8
    uint32_t stencil_ = 0;       // separate stencil when packed is unavailable
    int width_ = 0, height_ = 0;
    int64_t ownBytes_ = 0;  // what the buffers above hold (GpuMemory's count)
    float drawnX0_ = 0, drawnY0_ = 0, drawnX1_ = 0, drawnY1_ = 0;  // empty when x1 <= x0
    RefPtr<Texture2D> drawnInto_;
};

}  // namespace petal
