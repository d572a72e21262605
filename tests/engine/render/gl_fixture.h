// One headless GL context and renderer for every render test of the process, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/egl_context.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/renderer.h"

namespace petal::test {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& p) {
    return os << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}

inline GLContext& testContext() {
    // The window is 64 x 64 pixels; tests set the design size they show.
    static std::unique_ptr<EglContext> ctx = EglContext::create(64, 64);
    if (!ctx) {
        std::fprintf(stderr, "headless EGL is unavailable\n");
        std::abort();
    }
    return *ctx;
}

inline Renderer& testRenderer() {
    static Renderer* r = new Renderer(testContext());
    return *r;
}

class GLTest : public ::testing::Test {
protected:
    static constexpr int kWindow = 64;

    void SetUp() override {
        ASSERT_TRUE(testContext().makeCurrent());
        renderer().setVisibleSize({float(kWindow), float(kWindow)});
    }

    static Renderer& renderer() { return testRenderer(); }

    // Pixels in bottom-up coordinates, as GL and design units run.
    static Rgba pixel(const FrameBuffer& fb, int x, int y) {
        Rgba p;
        fb.readPixels(x, y, 1, 1, &p);
        return p;
    }
    static Rgba windowPixel(int x, int y) {
        const std::vector<uint8_t> all = renderer().windowPixels();  // top-down
        const size_t i = (size_t(kWindow - 1 - y) * kWindow + size_t(x)) * 4;
        return {all[i], all[i + 1], all[i + 2], all[i + 3]};
    }
    static RefPtr<Texture2D> solidTexture(int w, int h, Rgba premultiplied) {
        std::vector<uint8_t> pixels(size_t(w * h) * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = premultiplied.r;
            pixels[i + 1] = premultiplied.g;
            pixels[i + 2] = premultiplied.b;
            pixels[i + 3] = premultiplied.a;
        }
        return Texture2D::createWithPixels(w, h, pixels.data());
    }
    // A quad over [x, x+w] x [y, y+h] with the whole texture.
    static SpriteQuad quad(float x, float y, float w, float h, Color4B color = {255, 255, 255, 255}) {
        return {{{x, y}, color, 0, 0},
                {{x + w, y}, color, 1, 0},
                {{x, y + h}, color, 0, 1},
                {{x + w, y + h}, color, 1, 1}};
    }
};

}  // namespace petal::test
