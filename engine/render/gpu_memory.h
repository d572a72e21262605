// Bytes the engine holds in GL objects now: textures (images and render targets' colour) and the
// buffers framebuffers own (depth and stencil, a colour texture of their own). Read by benchmarks.
#pragma once

#include <cstdint>

namespace petal {

struct GpuMemory {
    static int64_t& textureBytes() {
        static int64_t bytes = 0;
        return bytes;
    }
    static int64_t& framebufferBytes() {
        static int64_t bytes = 0;
        return bytes;
    }
    static int64_t totalBytes() { return textureBytes() + framebufferBytes(); }
};

}  // namespace petal
