// Blends, batching, custom commands with read-back and stencil clips, pixel by pixel on small targets.
#include "engine/render/renderer.h"

#include <vector>

#include "engine/render/program_cache.h"
#include "engine/runtime/engine.h"
#include "gl_fixture.h"

namespace petal::test {
namespace {

// The values are OpenGL's own blend factor enums. In a BlendFunc the first factor scales the
// source and the second the destination.
constexpr uint32_t kZero = 0, kOne = 1, kSrcAlpha = 0x302, kOneMinusSrcAlpha = 0x303,
                   kOneMinusDstAlpha = 0x305;

class RendererTest : public GLTest {
protected:
    ProgramState* standard() { return petal::engine().programs().standardState().get(); }

    // Uses EXPECT because a fatal ASSERT needs a function returning void. A failed init() is
    // therefore recorded and the test carries on with the buffer. The caller must keep the result
    // alive until render() has run, since pushRenderTarget() is given only a reference to it.
    std::unique_ptr<FrameBuffer> target(int w, int h, bool stencil = false) {
        auto fb = std::make_unique<FrameBuffer>();
        EXPECT_TRUE(fb->init(w, h, stencil));
        return fb;
    }
};

// The destination becomes the clear colour and the source fills a 2 x 2 texture, premultiplied by
// its alpha. The quad's vertex colour stays white, so the source reaches the blend unchanged.
struct BlendCase {
    const char* name;
    BlendFunc blend;
    Rgba destination, source, expected;
};

TEST_F(RendererTest, BlendsTheGameUsesGiveExactPixels) {
    // Each result is source x first factor + destination x second factor, clamped to 255. In the
    // standard case the source alpha is 51 / 255 = 0.2, so blue becomes 255 x 0.8 = 204 and alpha
    // 51 + 204 = 255. Erase ignores the source colour and scales all four channels: 255 x 0.8 =
    // 204, or 0 under an opaque texel.
    const BlendCase cases[] = {
        {"standard", {kOne, kOneMinusSrcAlpha}, {0, 0, 255, 255}, {51, 0, 0, 51}, {51, 0, 204, 255}},
        {"additive", {kSrcAlpha, kOne}, {0, 0, 200, 255}, {255, 0, 0, 255}, {255, 0, 200, 255}},
        {"erase", {kZero, kOneMinusSrcAlpha}, {255, 255, 255, 255}, {51, 51, 51, 51}, {204, 204, 204, 204}},
        {"erase under an opaque stamp",
         {kZero, kOneMinusSrcAlpha},
         {255, 255, 255, 255},
         {9, 9, 9, 255},
         {0, 0, 0, 0}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto fb = target(4, 4);
        auto texture = solidTexture(2, 2, c.source);
        renderer().pushRenderTarget(*fb, nullptr);
        renderer().addClear(
            Color4F(Color4B(c.destination.r, c.destination.g, c.destination.b, c.destination.a)), false);
        // Covers only the lower left 2 x 2 pixels of the 4 x 4 target, which leaves (3, 3) to show
        // that the destination is untouched elsewhere.
        renderer().addQuad(texture.get(), standard(), c.blend, quad(0, 0, 2, 2), AffineTransform::identity());
        renderer().popRenderTarget();
        renderer().render();
        EXPECT_EQ(pixel(*fb, 0, 0), c.expected);
        EXPECT_EQ(pixel(*fb, 1, 1), c.expected);
        EXPECT_EQ(pixel(*fb, 3, 3), c.destination) << "outside the quad";
    }
}

TEST_F(RendererTest, ZeroOneMinusDestinationAlphaClearsTheStampsWholeRectangle) {
    // A 4 x 4 stamp whose corners are fully transparent, over an opaque cover.
    std::vector<uint8_t> stamp(4 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool corner = (x == 0 || x == 3) && (y == 0 || y == 3);
            uint8_t* p = &stamp[size_t(y * 4 + x) * 4];
            // Sets red and alpha together; green and blue keep the zero they were filled with.
            p[0] = p[3] = corner ? 0 : 255;
        }
    auto texture = Texture2D::createWithPixels(4, 4, stamp.data());
    auto fb = target(8, 8);
    renderer().pushRenderTarget(*fb, nullptr);
    renderer().addClear({0, 0.5f, 1, 1}, false);
    // The source is multiplied by zero and the destination by 1 - its own alpha. Over the opaque
    // cover that is 0 for every pixel of the quad, whatever the stamp's texel holds, so the
    // transparent corners clear as well. With kOneMinusSrcAlpha the corners would keep the cover.
    renderer().addQuad(texture.get(), standard(), {kZero, kOneMinusDstAlpha}, quad(2, 2, 4, 4),
                       AffineTransform::identity());
    renderer().popRenderTarget();
    renderer().render();
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            EXPECT_EQ(pixel(*fb, x, y), (Rgba{0, 0, 0, 0})) << x << "," << y;
    // The quad spans 2 to 6 on both axes, so x = 1 and x = 6 are the first columns outside it.
    EXPECT_EQ(pixel(*fb, 1, 2).a, 255);
    EXPECT_EQ(pixel(*fb, 6, 5).a, 255);
}

TEST_F(RendererTest, QuadsOfOneTextureProgramAndBlendAreOneDrawUntilTheIndexLimit) {
    auto texture = solidTexture(1, 1, {255, 255, 255, 255});
    auto fb = target(32, 32);
    // The last case ties the test to the size of the limit: 40000 quads make three draws only
    // while kMaxQuadsPerDraw is between 13334 and 19999. A change of the limit beyond that range
    // needs a new count here.
    struct Case {
        size_t quads;
        uint64_t draws;
    } cases[] = {
        {1, 1}, {300, 1}, {Renderer::kMaxQuadsPerDraw, 1}, {Renderer::kMaxQuadsPerDraw + 1, 2}, {40000, 3}};
    for (const Case& c : cases) {
        renderer().pushRenderTarget(*fb, nullptr);
        // The column wraps at the target's width, so all quads lie on the target. One placed
        // outside would be culled and would not add to the batch.
        for (size_t i = 0; i < c.quads; ++i)
            renderer().addQuad(texture.get(), standard(), BlendFunc::alphaPremultiplied(),
                               quad(float(i % 32), 0, 1, 1), AffineTransform::identity());
        renderer().popRenderTarget();
        // The counter runs on over the life of the shared renderer, so tests compare differences
        // rather than totals.
        const uint64_t before = renderer().drawCallCount();
        renderer().render();
        EXPECT_EQ(renderer().drawCallCount() - before, c.draws) << c.quads << " quads";
    }
    // A change of blend, texture or state starts a new draw.
    auto other = solidTexture(1, 1, {255, 0, 0, 255});
    // Each quad differs from the one before in a single thing, first the blend, then the texture,
    // then the program state. Four quads in the same place thus need four draws, and a batch key
    // that missed one of the three would give fewer.
    renderer().pushRenderTarget(*fb, nullptr);
    const AffineTransform id;
    renderer().addQuad(texture.get(), standard(), BlendFunc::alphaPremultiplied(), quad(0, 0, 1, 1), id);
    renderer().addQuad(texture.get(), standard(), BlendFunc::additive(), quad(0, 0, 1, 1), id);
    renderer().addQuad(other.get(), standard(), BlendFunc::additive(), quad(0, 0, 1, 1), id);
    renderer().addQuad(other.get(), petal::engine().programs().positionColorState().get(),
                       BlendFunc::additive(), quad(0, 0, 1, 1), id);
    renderer().popRenderTarget();
    const uint64_t before = renderer().drawCallCount();
    renderer().render();
    EXPECT_EQ(renderer().drawCallCount() - before, 4u);
}

TEST_F(RendererTest, QuadsWrittenInBulkSplitAtTheIndexLimitAndLandWhereWritten) {
    auto texture = solidTexture(1, 1, {255, 255, 255, 255});
    auto fb = target(4, 4);
    // Five quads more than one draw holds: the first draw takes kMaxQuadsPerDraw and the second
    // the remaining five.
    const size_t n = Renderer::kMaxQuadsPerDraw + 5;
    renderer().pushRenderTarget(*fb, nullptr);
    renderer().addClear({0, 0, 0, 0}, false);
    // Returns room for n quads, which the caller fills in before render(). There is no transform
    // argument, so the corners are written where they are to land.
    SpriteQuad* quads = renderer().addQuads(texture.get(), standard(), BlendFunc::alphaPremultiplied(), n);
    for (size_t i = 0; i < n; ++i)
        quads[i] = quad(0, 0, 1, 1);  // all but the last on pixel (0, 0)
    // The last quad falls into the second draw. Its own colour and place show that this draw reads
    // its own vertices: had it started again at the first quad, pixel (3, 3) would stay empty.
    quads[n - 1] = quad(3, 3, 1, 1, {0, 255, 0, 255});
    renderer().popRenderTarget();
    const uint64_t before = renderer().drawCallCount();
    renderer().render();
    EXPECT_EQ(renderer().drawCallCount() - before, 2u);
    EXPECT_EQ(pixel(*fb, 0, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixel(*fb, 3, 3), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixel(*fb, 2, 2), (Rgba{0, 0, 0, 0}));
}

TEST_F(RendererTest, QuadsAreTransformedOnTheCpu) {
    auto texture = solidTexture(1, 1, {0, 255, 0, 255});
    auto fb = target(8, 8);
    // The scaling applies first, then the translation: corner (1, 1) goes to (2, 3) and then to
    // (7, 4), so the unit quad covers x 5 to 7 and y 1 to 4. In the other order it would start at
    // x = 10, off the target.
    AffineTransform m = AffineTransform::translation(5, 1).after(AffineTransform::scaling(2, 3));
    renderer().pushRenderTarget(*fb, nullptr);
    renderer().addClear({0, 0, 0, 0}, false);
    renderer().addQuad(texture.get(), standard(), BlendFunc::alphaPremultiplied(), quad(0, 0, 1, 1), m);
    renderer().popRenderTarget();
    renderer().render();
    // Two opposite corner pixels of the quad, then its neighbours to the left, to the right and
    // above.
    EXPECT_EQ(pixel(*fb, 5, 1).g, 255);
    EXPECT_EQ(pixel(*fb, 6, 3).g, 255);
    EXPECT_EQ(pixel(*fb, 4, 1).g, 0);
    EXPECT_EQ(pixel(*fb, 7, 1).g, 0);
    EXPECT_EQ(pixel(*fb, 5, 4).g, 0);
}

TEST_F(RendererTest, CustomCommandReadsBackASubRectangleAtItsPlace) {
    auto red = solidTexture(1, 1, {255, 0, 0, 255});
    auto blue = solidTexture(1, 1, {0, 0, 255, 255});
    auto fb = target(16, 16);
    // Filled with 7 so that the zeros expected below can only come from the read-back.
    std::vector<uint8_t> read(3 * 2 * 4, 7);
    renderer().pushRenderTarget(*fb, nullptr);
    renderer().addClear({0, 0, 0, 0}, false);
    renderer().addQuad(red.get(), standard(), BlendFunc::alphaPremultiplied(), quad(4, 4, 1, 1),
                       AffineTransform::identity());
    // Runs during render(), in its place between the two quads, and reads from the target being
    // drawn at that moment. The lambda holds a reference to read, which must therefore outlive
    // render(). The area is x 3 to 5 and y 3 to 4, 3 x 2 pixels of 4 bytes.
    renderer().addCustomCommand([&] { Renderer::readPixels(3, 3, 3, 2, read.data()); });
    // Drawn after the read: must not be seen by it.
    renderer().addQuad(blue.get(), standard(), BlendFunc::alphaPremultiplied(), quad(0, 0, 16, 16),
                       AffineTransform::identity());
    renderer().popRenderTarget();
    renderer().render();
    // Coordinates count from the corner of the area read: (1, 1) is texel 1 x 3 + 1 = 4, at byte
    // 16.
    auto at = [&](int x, int y) {
        const size_t i = size_t(y * 3 + x) * 4;
        return Rgba{read[i], read[i + 1], read[i + 2], read[i + 3]};
    };
    EXPECT_EQ(at(0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(at(1, 1), (Rgba{255, 0, 0, 255}));  // pixel (4, 4): rows are bottom-up
    EXPECT_EQ(at(2, 1), (Rgba{0, 0, 0, 0}));
    // The finished target is blue here, so the red found above was captured before the second quad
    // was drawn.
    EXPECT_EQ(pixel(*fb, 4, 4), (Rgba{0, 0, 255, 255}));
}

TEST_F(RendererTest, RenderExecutesOnlyWhatIsQueuedAndEmptiesTheQueue) {
    auto fb = target(2, 2);
    renderer().pushRenderTarget(*fb, nullptr);
    renderer().addClear({1, 1, 1, 1}, false);
    renderer().popRenderTarget();
    // Reads the buffer as init() left it, all zero, while the white clear is still waiting in the
    // queue.
    EXPECT_EQ(pixel(*fb, 0, 0), (Rgba{0, 0, 0, 0})) << "nothing runs before render()";
    renderer().render();
    EXPECT_EQ(pixel(*fb, 0, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(renderer().queuedCommandCount(), 0u);
}

TEST_F(RendererTest, WindowProjectionShowsTheVisibleDesignArea) {
    auto white = solidTexture(1, 1, {255, 255, 255, 255});
    renderer().setVisibleSize({32, 32});  // one design unit is two window pixels
    renderer().beginFrame({0, 0, 0, 1});
    // Units 16 to 32 by 0 to 8 become window pixels 32 to 63 by 0 to 15. The checks take two
    // opposite corners of that box, then the pixel left of it and the one above it.
    renderer().addQuad(white.get(), standard(), BlendFunc::alphaPremultiplied(), quad(16, 0, 16, 8),
                       AffineTransform::identity());
    renderer().render();
    EXPECT_EQ(windowPixel(32, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(windowPixel(63, 15), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(windowPixel(31, 0), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(windowPixel(32, 16), (Rgba{0, 0, 0, 255}));
}

// An 8 x 8 stencil whose left half is opaque, clipping a full green quad.
TEST_F(RendererTest, StencilClipShowsContentInsideOrOutsideTheOpaqueTexels) {
    // Only alpha is set, in columns 0 to 3. The colour stays black, since the stencil serves as a
    // mask and should not show.
    std::vector<uint8_t> half(8 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            half[size_t(y * 8 + x) * 4 + 3] = 255;
    auto stencil = Texture2D::createWithPixels(8, 8, half.data());
    auto green = solidTexture(1, 1, {0, 255, 0, 255});
    const Rgba shown{0, 255, 0, 255}, hidden{0, 0, 0, 0};
    for (bool inverted : {false, true}) {
        for (bool inTarget : {true, false}) {
            SCOPED_TRACE(std::string(inverted ? "inverted" : "normal") +
                         (inTarget ? " in a target" : " in the window"));
            auto fb = target(8, 8, true);
            if (inTarget) {
                renderer().pushRenderTarget(*fb, nullptr);
                renderer().addClear({0, 0, 0, 0}, true);
            } else {
                // Makes one unit eight window pixels, so the same 8 x 8 quads fill the window as
                // they fill the target.
                renderer().setVisibleSize({8, 8});
                renderer().beginFrame({0, 0, 0, 0});
            }
            // At a threshold of 0 a texel with zero alpha leaves no mark, so the right half of the
            // stencil quad does not count although the quad covers it. Quads up to
            // beginClipContent() form the stencil, and those up to endClip() are the content
            // clipped by it.
            renderer().beginClip(0, inverted);
            renderer().addQuad(stencil.get(), standard(), BlendFunc::alphaPremultiplied(), quad(0, 0, 8, 8),
                               AffineTransform::identity());
            renderer().beginClipContent();
            renderer().addQuad(green.get(), standard(), BlendFunc::alphaPremultiplied(), quad(0, 0, 8, 8),
                               AffineTransform::identity());
            renderer().endClip();
            if (inTarget) renderer().popRenderTarget();
            renderer().render();
            // Gives both destinations the same form. Unit (6, 6) is window pixel (48, 48), and
            // there alpha is made up from green, so that the comparison does not depend on the
            // alpha the window itself holds.
            auto at = [&](int x, int y) {
                if (inTarget) return pixel(*fb, x, y);
                Rgba p = windowPixel(x * 8, y * 8);
                return Rgba{p.r, p.g, p.b, p.g ? uint8_t(255) : uint8_t(0)};
            };
            // (1, 1) lies under the opaque half of the stencil and (6, 6) under the clear half.
            EXPECT_EQ(at(1, 1), inverted ? hidden : shown);
            EXPECT_EQ(at(6, 6), inverted ? shown : hidden);
        }
    }
}

TEST_F(RendererTest, NestedClipsIntersect) {
    // Outer: left half; inner: bottom half (a stencil quad of the position-colour program, no threshold).
    std::vector<uint8_t> half(8 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            half[size_t(y * 8 + x) * 4 + 3] = 255;
    auto left = Texture2D::createWithPixels(8, 8, half.data());
    auto green = solidTexture(1, 1, {0, 255, 0, 255});
    auto fb = target(8, 8, true);
    const AffineTransform id;
    renderer().pushRenderTarget(*fb, nullptr);
    renderer().addClear({0, 0, 0, 0}, true);
    renderer().beginClip(0, false);
    renderer().addQuad(left.get(), standard(), BlendFunc::alphaPremultiplied(), quad(0, 0, 8, 8), id);
    renderer().beginClipContent();
    // Opened inside the content of the outer clip, so it narrows that clip rather than replacing
    // it. Clips close in reverse order: the first endClip() below ends this one, the second the
    // outer one.
    renderer().beginClip(1, false);
    renderer().addQuad(nullptr, petal::engine().programs().positionColorState().get(),
                       BlendFunc::alphaPremultiplied(), quad(0, 0, 8, 4), id);
    renderer().beginClipContent();
    renderer().addQuad(green.get(), standard(), BlendFunc::alphaPremultiplied(), quad(0, 0, 8, 8), id);
    renderer().endClip();
    renderer().endClip();
    renderer().popRenderTarget();
    renderer().render();
    // One pixel from each quarter of the target; only the lower left one is inside both stencils.
    EXPECT_EQ(pixel(*fb, 1, 1).g, 255);
    EXPECT_EQ(pixel(*fb, 1, 6).g, 0);
    EXPECT_EQ(pixel(*fb, 6, 1).g, 0);
    EXPECT_EQ(pixel(*fb, 6, 6).g, 0);
}

// --- Culling and the frame's figures ------------------------------------------------------------

struct CullCase {
    const char* name;
    SpriteQuad quad;
    BlendFunc blend;
    // Draws with the flat program below in place of the standard one.
    bool flatColourProgram;
    // Draw calls made by render(). The clear of the target is not among them, as the cases
    // expecting 0 show.
    uint64_t draws;
    Rgba expected;  // at (1, 1) over a blue destination
};

TEST_F(RendererTest, QuadsThatCannotChangeAPixelAreNotDrawn) {
    // Paints every texel red whatever the vertex colour, as the collision test's program does.
    static RefPtr<ProgramState> flat = ProgramState::create(ShaderProgram::createWithSources(
        "attribute vec4 a_position; attribute vec2 a_texCoord; uniform mat4 u_projection;"
        "void main() { gl_Position = u_projection * a_position; }",
        "precision mediump float; void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }", "flat"));
    // The texture used below is opaque white, so a quad in this colour is transparent through its
    // vertex colour alone.
    const Color4B clear{0, 0, 0, 0};
    const Rgba blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    const CullCase cases[] = {
        {"on the target", quad(0, 0, 4, 4), BlendFunc::alphaPremultiplied(), false, 1, white},
        {"partly outside", quad(-2, -2, 4, 4), BlendFunc::alphaPremultiplied(), false, 1, white},
        {"beyond the right edge", quad(4, 0, 4, 4), BlendFunc::alphaPremultiplied(), false, 0, blue},
        {"below the target", quad(0, -9, 4, 4), BlendFunc::alphaPremultiplied(), false, 0, blue},
        {"no area", quad(0, 0, 0, 4), BlendFunc::alphaPremultiplied(), false, 0, blue},
        {"transparent", quad(0, 0, 4, 4, clear), BlendFunc::alphaPremultiplied(), false, 0, blue},
        {"transparent, additive", quad(0, 0, 4, 4, clear), {kSrcAlpha, kOne}, false, 0, blue},
        {"transparent, clearing what is under it", quad(0, 0, 4, 4, clear), {kOne, kZero}, false, 1, {}},
        {"transparent, a program ignoring the colour",
         quad(0, 0, 4, 4, clear),
         BlendFunc::alphaPremultiplied(),
         true,
         1,
         {255, 0, 0, 255}},
    };
    auto texture = solidTexture(1, 1, white);
    for (const CullCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto fb = target(4, 4);
        renderer().pushRenderTarget(*fb, nullptr);
        renderer().addClear({0, 0, 1, 1}, false);
        // A transparent quad may be skipped only if blending leaves the destination as it was.
        // With factors one and one minus source alpha, blue x 1 + 0 is still blue. With one and
        // zero the pixel becomes 0, so that quad has to be drawn. The flat program never reads the
        // vertex colour, so that colour says nothing about what it paints.
        renderer().addQuad(texture.get(), c.flatColourProgram ? flat.get() : standard(), c.blend, c.quad,
                           AffineTransform::identity());
        renderer().popRenderTarget();
        const uint64_t before = renderer().drawCallCount();
        renderer().render();
        EXPECT_EQ(renderer().drawCallCount() - before, c.draws);
        EXPECT_EQ(pixel(*fb, 1, 1), c.expected);
    }
}

// Stencil work is worth doing only if some content can show. A normal clip needs content that
// overlaps the stencil, while an inverted one shows content outside it, so there a stencil off the
// target still leaves the content to draw.
TEST_F(RendererTest, AClipWhoseContentDrawsNothingLeavesNoStencilWork) {
    auto white = solidTexture(1, 1, {255, 255, 255, 255});
    const AffineTransform id;
    struct Case {
        const char* name;
        SpriteQuad stencil, content;
        bool inverted, customContent;
        // The counts for the clip alone. A clip with visible content takes two draws, stencil and
        // content. An inverted one with its stencil off the target saves the stencil draw but
        // still clears. With custom work the stencil is prepared even though the content quad is
        // off the target: one draw and one clear.
        uint64_t draws, stencilClears;
    };
    const Case cases[] = {
        {"content on the target", quad(0, 0, 4, 4), quad(0, 0, 8, 8), false, false, 2, 1},
        {"content off the target", quad(0, 0, 4, 4), quad(20, 0, 8, 8), false, false, 0, 0},
        {"content outside the stencil", quad(0, 0, 4, 4), quad(5, 5, 3, 3), false, false, 0, 0},
        {"content outside an inverted stencil", quad(0, 0, 4, 4), quad(5, 5, 3, 3), true, false, 2, 1},
        {"stencil off the target", quad(-9, 0, 4, 4), quad(0, 0, 8, 8), false, false, 0, 0},
        {"stencil off the target, inverted", quad(-9, 0, 4, 4), quad(0, 0, 8, 8), true, false, 1, 1},
        {"custom work in the content runs", quad(0, 0, 4, 4), quad(20, 0, 8, 8), false, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fb = target(8, 8, true);
        bool ran = false;
        renderer().pushRenderTarget(*fb, nullptr);
        // This clear is not counted in stencilClears: the cases expecting 0 queue it too.
        renderer().addClear({0, 0, 0, 0}, true);
        renderer().beginClip(1, c.inverted);
        renderer().addQuad(white.get(), standard(), BlendFunc::alphaPremultiplied(), c.stencil, id);
        renderer().beginClipContent();
        renderer().addQuad(white.get(), standard(), BlendFunc::alphaPremultiplied(), c.content, id);
        if (c.customContent) renderer().addCustomCommand([&ran] { ran = true; });
        renderer().endClip();
        // What follows the clip is drawn unclipped.
        renderer().addQuad(white.get(), standard(), BlendFunc::alphaPremultiplied(), quad(7, 0, 1, 1), id);
        renderer().popRenderTarget();
        // Kept by value, so that the counting done in render() cannot change it.
        const RenderStats before = renderer().stats();
        renderer().render();
        // The one added is the quad queued after the clip.
        EXPECT_EQ(renderer().stats().draws - before.draws, c.draws + 1);
        EXPECT_EQ(renderer().stats().stencilClears - before.stencilClears, c.stencilClears);
        EXPECT_EQ(ran, c.customContent);
        EXPECT_EQ(pixel(*fb, 7, 0).a, 255) << "the quad after the clip";
    }
}

// An opaque quad in the window hides what was queued before it, so the renderer can drop the
// hidden quad or draw only the parts still visible. Each case puts one red quad under a different
// cover and compares draws, filled pixels and the picture, which must be the same as if nothing
// had been left out.
TEST_F(RendererTest, WindowQuadsUnderALaterOpaqueQuadAreDroppedOrCutDown) {
    auto red = solidTexture(1, 1, {255, 0, 0, 255});
    auto green = solidTexture(1, 1, {0, 255, 0, 255});
    std::vector<uint8_t> oneClearTexel(2 * 4, 255);
    // Clears the second of the two texels. One clear texel is enough to stop the texture from
    // hiding what is under it.
    oneClearTexel[4] = oneClearTexel[5] = oneClearTexel[6] = oneClearTexel[7] = 0;
    auto almostOpaque = Texture2D::createWithPixels(2, 1, oneClearTexel.data());
    const AffineTransform id;
    const BlendFunc normal = BlendFunc::alphaPremultiplied();
    // Two spots an 8 x 8 stencil marks, at texels (2, 1) and (2, 6).
    std::vector<uint8_t> twoSpots(8 * 8 * 4, 0);
    twoSpots[(1 * 8 + 2) * 4 + 3] = twoSpots[(6 * 8 + 2) * 4 + 3] = 255;
    auto spots = Texture2D::createWithPixels(8, 8, twoSpots.data());
    enum class Cover {
        Opaque,
        LowerHalf,
        HalfAlpha,
        TexelClear,
        AfterCustomWork,
        InvertedClip,
        Spots,
        SpotsHalf
    };
    struct Case {
        const char* name;
        Cover cover;
        uint64_t draws;
        // For two spots, the lower one is texel (2, 1), pixels 8 to 31 by 0 to 23 with its
        // surrounding texels. A pixel more all round gives 7 to 32 by -1 to 24, cut at the window
        // to 26 x 25. With half a cover the upper half of red is drawn whole, 2048, and only the
        // lower spot adds its 26 x 25.
        double coverPixels, redPixels;  // what the cover (with its stencil) and the red quad under it fill
    };
    // Eight window pixels a unit; the stencil's box, 16 x 16 pixels, grows by a pixel each side. A spot
    // of the alpha-tested stencil marks within its texel and one more all round (24 x 24 pixels, what its
    // stencil quad is cut down to), a pixel beyond that when under the cover (26 x 25 within the window).
    const Case cases[] = {
        {"under an opaque quad", Cover::Opaque, 1, 4096, 0},
        {"half under an opaque quad", Cover::LowerHalf, 2, 2048, 2048},
        {"under a translucent quad", Cover::HalfAlpha, 2, 4096, 4096},
        {"under a texture with a clear texel", Cover::TexelClear, 2, 4096, 4096},
        {"before custom work", Cover::AfterCustomWork, 2, 4096, 4096},
        {"under an inverted clip's opaque content", Cover::InvertedClip, 3, 4096 + 256, 18 * 18},
        {"under an inverted clip's opaque content, its stencil two spots", Cover::Spots, 3,
         4096 + 2 * 24 * 24, 2 * 26 * 25},
        {"half under an inverted clip's opaque content, its stencil two spots", Cover::SpotsHalf, 3,
         2048 + 2 * 24 * 24, 2048 + 26 * 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer().setVisibleSize({8, 8});
        renderer().beginFrame({0, 0, 0, 1});
        renderer().addQuad(red.get(), standard(), normal, quad(0, 0, 8, 8), id);
        // Even an empty command keeps the red quad, because custom work could read the pixels
        // drawn so far.
        if (c.cover == Cover::AfterCustomWork) renderer().addCustomCommand([] {});
        const bool clipped =
            c.cover == Cover::InvertedClip || c.cover == Cover::Spots || c.cover == Cover::SpotsHalf;
        if (c.cover == Cover::InvertedClip) {
            renderer().beginClip(1, true);
            // Covers window pixels 16 to 31 both ways. The clip is inverted, so the green cover
            // leaves a hole here, and red has to be drawn beneath it.
            renderer().addQuad(green.get(), standard(), normal, quad(2, 2, 2, 2), id);
            renderer().beginClipContent();
        }
        if (c.cover == Cover::Spots || c.cover == Cover::SpotsHalf) {
            renderer().beginClip(0, true);
            renderer().addQuad(spots.get(), standard(), normal, quad(0, 0, 8, 8), id);
            renderer().beginClipContent();
        }
        Texture2D* cover = c.cover == Cover::TexelClear ? almostOpaque.get() : green.get();
        const Color4B colour{255, 255, 255, uint8_t(c.cover == Cover::HalfAlpha ? 128 : 255)};
        const bool half = c.cover == Cover::LowerHalf || c.cover == Cover::SpotsHalf;
        // Alpha 128 in the vertex colour makes the opaque green texture translucent, so texture
        // and vertex colour both decide whether a quad can hide another.
        renderer().addQuad(cover, standard(), normal, quad(0, 0, 8, half ? 4 : 8, colour), id);
        if (clipped) renderer().endClip();
        const RenderStats before = renderer().stats();
        renderer().render();
        const RenderStats& after = renderer().stats();
        EXPECT_EQ(after.draws - before.draws, c.draws);
        // Every pixel filled counts, the stencil quad's included. For the plain inverted clip that
        // is 4096 + 256 + 324 = 4676.
        EXPECT_DOUBLE_EQ(after.windowPixels - before.windowPixels, c.coverPixels + c.redPixels);
        const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255};
        if (c.cover == Cover::Opaque) {
            EXPECT_EQ(windowPixel(24, 24), green);
        }
        if (c.cover == Cover::LowerHalf) {
            // The half cover ends at unit 4, which is pixel row 32, so these rows lie on either
            // side of its edge.
            EXPECT_EQ(windowPixel(40, 31), green);
            EXPECT_EQ(windowPixel(40, 32), red);
        }
        if (c.cover == Cover::InvertedClip) {
            EXPECT_EQ(windowPixel(60, 60), green);
            EXPECT_EQ(windowPixel(24, 24), red) << "through the stencil";
        }
        if (c.cover == Cover::Spots || c.cover == Cover::SpotsHalf) {
            // Texel (2, 1) covers pixels 16 to 23 by 8 to 15, and texel (2, 6) the same columns at
            // rows 48 to 55.
            EXPECT_EQ(windowPixel(20, 12), red) << "through the lower spot";
            EXPECT_EQ(windowPixel(20, 52), red) << "through the upper spot";
            EXPECT_EQ(windowPixel(20, 30), green) << "between the spots";
            EXPECT_EQ(windowPixel(50, 12), green);
            EXPECT_EQ(windowPixel(50, 50), c.cover == Cover::SpotsHalf ? red : green);
        }
    }
}

// Only so many covers are kept while the queue is walked back; many small ones after a large one must
// not crowd it out.
TEST_F(RendererTest, ALargeOpaqueQuadHidesWhatIsUnderItHoweverManySmallOnesFollowIt) {
    auto red = solidTexture(1, 1, {255, 0, 0, 255});
    auto green = solidTexture(1, 1, {0, 255, 0, 255});
    auto blue = solidTexture(1, 1, {0, 0, 255, 255});
    const AffineTransform id;
    const BlendFunc normal = BlendFunc::alphaPremultiplied();
    renderer().setVisibleSize({8, 8});  // eight window pixels a unit
    renderer().beginFrame({0, 0, 0, 1});
    renderer().addQuad(red.get(), standard(), normal, quad(0, 0, 8, 8), id);
    renderer().addQuad(green.get(), standard(), normal, quad(0, 0, 8, 8), id);
    constexpr int kSmall = 40;  // more than the covers kept, a pixel each
    // Eight in a row, each an eighth of a unit wide: number 11 is at unit (3, 1), window pixel
    // (24, 8).
    for (int i = 0; i < kSmall; ++i)
        renderer().addQuad(blue.get(), standard(), normal, quad(float(i % 8), float(i / 8), 0.125f, 0.125f),
                           id);
    const RenderStats before = renderer().stats();
    renderer().render();
    // 4096 for the green and 40 for the small quads. Drawing the red as well would come to about
    // twice that.
    EXPECT_DOUBLE_EQ(renderer().stats().windowPixels - before.windowPixels, 64 * 64 + kSmall)
        << "the red under the green is not drawn";
    // The small quads sit on multiples of 8, so this pixel shows what lies between them.
    EXPECT_EQ(windowPixel(20, 20), (Rgba{0, 255, 0, 255}));
}

TEST_F(RendererTest, CountsTheFillBindsAndDrawsOfAFrame) {
    auto red = solidTexture(1, 1, {255, 0, 0, 255});
    auto green = solidTexture(1, 1, {0, 255, 0, 255});
    const AffineTransform id;
    auto fb = target(8, 8);
    renderer().setVisibleSize({32, 32});  // two window pixels a unit
    renderer().beginFrame();
    renderer().addQuad(red.get(), standard(), BlendFunc::alphaPremultiplied(), quad(0, 0, 4, 4), id);
    renderer().addQuad(red.get(), standard(), BlendFunc::alphaPremultiplied(), quad(30, 0, 4, 4), id);
    renderer().addQuad(green.get(), standard(), BlendFunc::alphaPremultiplied(), quad(0, 0, 2, 2), id);
    renderer().pushRenderTarget(*fb, nullptr);
    // In the 8 x 8 target a unit is one pixel, unlike in the window, so this quad fills 9 pixels
    // and is counted under targetPixels.
    renderer().addQuad(green.get(), standard(), BlendFunc::alphaPremultiplied(), quad(0, 0, 3, 3), id);
    renderer().popRenderTarget();
    const RenderStats before = renderer().stats();
    renderer().render();
    const RenderStats& after = renderer().stats();
    // The two red quads share a draw, the green one needs its own, and the change of target forces
    // a third although texture, program and blend stay the same.
    EXPECT_EQ(after.draws - before.draws, 3u);
    EXPECT_EQ(after.textureBinds - before.textureBinds, 2u) << "green stays bound into the target";
    // In units, the first red quad has 16 less the 4 under green, the second spans 30 to 34 but is
    // cut at 32, leaving 2 x 4, and green adds 4. A unit is 2 x 2 pixels, so the sum is 24 x 4 =
    // 96.
    EXPECT_DOUBLE_EQ(after.windowPixels - before.windowPixels, (12 + 8 + 4) * 4.0)
        << "the clipped part counts, the part under the green does not";
    EXPECT_DOUBLE_EQ(after.targetPixels - before.targetPixels, 9.0);
}

}  // namespace
}  // namespace petal::test
