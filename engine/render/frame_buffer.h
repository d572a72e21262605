// A GL framebuffer object with an RGBA8 colour texture and optional depth 24 + stencil 8: the storage of
// render targets and of the contexts' window image. Needs the GL context current in every call.
#pragma once

#include <cstdint>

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

private:
    void destroy();

    uint32_t fbo_ = 0;
    uint32_t colorTexture_ = 0;
    bool ownsTexture_ = false;
    uint32_t depthStencil_ = 0;  // packed depth 24 + stencil 8
    uint32_t stencil_ = 0;       // separate stencil when packed is unavailable
    int width_ = 0, height_ = 0;
    int64_t ownBytes_ = 0;  // what the buffers above hold (GpuMemory's count)
};

}  // namespace petal
