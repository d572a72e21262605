// Render tests of nodes: the shared headless context, PNG fixtures and targets to draw nodes into.
#pragma once

#include <string>
#include <vector>

#include "../render/gl_fixture.h"
#include "engine/platform/file_system.h"
#include "engine/platform/temp_dir.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/render_texture.h"

namespace petal::test {

class SceneTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        dir_ = scratch_.path();
        petal::engine().files().reset();
        ASSERT_TRUE(petal::engine().files().setWritablePath(dir_));
        petal::engine().files().addSearchPath(dir_);
        petal::engine().director().reset();
        petal::engine().director().setRenderer(&renderer());
        petal::engine().textures().removeAllTextures();
    }
    void TearDown() override {
        petal::engine().director().reset();
        petal::engine().textures().removeAllTextures();
        petal::engine().files().reset();
    }

    // Writes a PNG of straight RGBA rows, top row first, into the test folder; returns its name.
    std::string writePng(const std::string& name, int w, int h, const std::vector<uint8_t>& straightTopDown) {
        Image image;
        image.initWithPixels(w, h, straightTopDown, false);
        EXPECT_TRUE(image.saveToPng(dir_ + "/" + name));
        return name;
    }
    std::string writeSolidPng(const std::string& name, int w, int h, Rgba straight) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < w * h; ++i)
            pixels.insert(pixels.end(), {straight.r, straight.g, straight.b, straight.a});
        return writePng(name, w, h, pixels);
    }
    // Clears a target and draws the node into it (relative to the node's parent), at once.
    void drawInto(RenderTexture& target, Node& node, Rgba clear = {}) {
        target.beginWithClear(renderer(), clear.r / 255.f, clear.g / 255.f, clear.b / 255.f, clear.a / 255.f);
        node.visit(renderer());
        target.end(renderer());
        renderer().render();
    }
    static Rgba at(const RenderTexture& target, int x, int y) { return pixel(target.getFrameBuffer(), x, y); }
    // Every pixel of the target, row by row from its bottom row.
    static std::vector<Rgba> allPixels(const RenderTexture& target) {
        std::vector<Rgba> pixels;
        for (int y = 0; y < target.getFrameBuffer().height(); ++y)
            for (int x = 0; x < target.getFrameBuffer().width(); ++x)
                pixels.push_back(at(target, x, y));
        return pixels;
    }

    petal::testing::TempDir scratch_;  // removed with the fixture
    std::string dir_;
};

}  // namespace petal::test
