// A pair of GL blend factors (source, destination) for premultiplied colours.
#pragma once

#include <cstdint>

namespace petal {

struct BlendFunc {
    // GL enums: GL_ZERO 0, GL_ONE 1, GL_SRC_ALPHA 0x302, GL_ONE_MINUS_SRC_ALPHA 0x303,
    // GL_DST_ALPHA 0x304, GL_ONE_MINUS_DST_ALPHA 0x305.
    uint32_t src = 1;
    uint32_t dst = 0x303;

    constexpr bool operator==(BlendFunc o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(BlendFunc o) const { return !(*this == o); }

    // The standard blend of premultiplied textures: (one, one minus source alpha).
    static constexpr BlendFunc alphaPremultiplied() { return {1, 0x303}; }
    // (source alpha, one)
    static constexpr BlendFunc additive() { return {0x302, 1}; }
    // (one, zero): replaces the destination.
    static constexpr BlendFunc disable() { return {1, 0}; }
};

}  // namespace petal
