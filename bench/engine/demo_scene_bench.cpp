// A small demonstration scene of the renderer (sprites, a clipped layer, particles, a scroll list and a
// painted render target) timed per frame at 540 x 960. With --shot=PATH it also writes the frame as PNG
// (the picture in the README).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/file_system.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "render_bench_support.h"

// The program's engine, for its whole run (the process ends with it).
[[maybe_unused]] petal::Engine* const programEngine = new petal::Engine;

namespace petal::bench {
namespace {

// With the design width fixed at 640, this window shows 640 x 1137.8 design units (960 * 640 /
// 540), so positions in buildScene are in those units, not in pixels.
constexpr int kW = 540, kH = 960;

// A w x h texture of a shape (inside where the function is positive, u and v in [-1, 1], v down) in one
// colour, premultiplied, its edges smoothed by 4 x 4 samples a texel.
RefPtr<Texture2D> shape(int w, int h, Color3B c, const std::function<float(float, float)>& inside) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // The four samples of a texel sit at 1/8, 3/8, 5/8 and 7/8 of its width, never
                    // on its border. For w = 96 the first one is at u = 0.125 / 96 * 2 - 1 =
                    // -0.9974.
                    const float u = (float(x) + (float(sx) + 0.5f) / 4) / float(w) * 2 - 1;
                    const float v = (float(y) + (float(sy) + 0.5f) / 4) / float(h) * 2 - 1;
                    hits += inside(u, v) > 0;
                }
            // 0 to 16 hits map to alpha 0 to 255: 16 give 255, and 8, a texel cut in half, give
            // 127.
            const auto a = uint8_t(hits * 255 / 16);
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = premultiplyChannel(c.r, a);
            p[1] = premultiplyChannel(c.g, a);
            p[2] = premultiplyChannel(c.b, a);
            p[3] = a;
        }
    return Texture2D::createWithPixels(w, h, px.data());
}

// Positive inside the unit circle and 0 on it; shape() counts only values above 0, so the rim
// itself is outside.
float disc(float u, float v) {
    return 1 - std::hypot(u, v);
}
// The distance to an inner square of half-width 0.7 has to stay under 0.28, which rounds the
// corners and ends the sides at 0.98, just inside the texture. (0.9, 0) is 0.2 away and inside;
// (0.9, 0.9) is 0.283 away and outside.
float roundedSquare(float u, float v) {
    const float dx = std::max(std::abs(u) - 0.7f, 0.0f), dy = std::max(std::abs(v) - 0.7f, 0.0f);
    return 0.28f - std::hypot(dx, dy);
}
// The heart curve (x² + y² - 1)³ = x²y³, negated so that the inside is positive. The curve has y
// up while v runs down, hence -v; 1.25 and 0.15 fit and centre it, with the lower tip (y = -1) at
// v = 0.92. The centre gives about 0.93.
float heart(float u, float v) {
    const float x = u * 1.25f, y = -v * 1.25f + 0.15f;
    return -(std::pow(x * x + y * y - 1, 3.0f) - x * x * y * y * y);
}

// A soft brush: alpha falls off from the centre.
RefPtr<Texture2D> softDot(int size) {
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
            // All four channels take the same value, which is white premultiplied by its own
            // alpha, so setColor can tint it. The clamp matters in the corners: at size 40 the
            // corner texel has d = 1.38, and a negative result must not reach the cast to uint8_t.
            std::fill_n(&px[(size_t(y) * size_t(size) + size_t(x)) * 4], 4,
                        uint8_t(std::clamp(1 - d, 0.0f, 1.0f) * 255));
        }
    return Texture2D::createWithPixels(size, size, px.data());
}

// Writes the spark picture and the particle description that names it, and returns the
// description's path. The description gives only the bare name spark.png, so both files have to
// stay in the same directory.
std::string writeParticleFiles(const std::string& dir) {
    Image spark;
    std::vector<uint8_t> px(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
            const auto a = uint8_t(std::clamp(1 - d, 0.0f, 1.0f) * 255);
            uint8_t* p = &px[size_t(y * 32 + x) * 4];
            // The colour stays at full white whatever the alpha: these pixels are straight, unlike
            // the premultiplied ones softDot makes.
            p[0] = p[1] = p[2] = 255;
            p[3] = a;
        }
    spark.initWithPixels(32, 32, px, false);
    if (!spark.saveToPng(dir + "/spark.png")) std::exit(1);
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before its path is returned and read.
    std::ofstream(dir + "/fountain.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><real>220</real><key>particleLifespan</key><real>1.8</real>
<key>particleLifespanVariance</key><real>0.4</real><key>duration</key><real>-1</real>
<key>emitterType</key><real>0</real><key>angle</key><real>90</real><key>angleVariance</key><real>18</real>
<key>speed</key><real>330</real><key>speedVariance</key><real>60</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-300</real>
<key>sourcePositionVariancex</key><real>10</real><key>sourcePositionVariancey</key><real>0</real>
<key>startParticleSize</key><real>34</real><key>startParticleSizeVariance</key><real>10</real>
<key>finishParticleSize</key><real>8</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.55</real><key>startColorBlue</key><real>0.85</real><key>startColorAlpha</key><real>1</real>
<key>startColorVarianceRed</key><real>0</real><key>startColorVarianceGreen</key><real>0.3</real><key>startColorVarianceBlue</key><real>0.15</real><key>startColorVarianceAlpha</key><real>0</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.95</real><key>finishColorBlue</key><real>0.5</real><key>finishColorAlpha</key><real>0</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>
)";
    return dir + "/fountain.plist";
}

// Needs the director's renderer, frame size and design resolution in place: it lays the scene out
// by the visible size and paints the canvas at once through that renderer. Heights written as
// visible.height minus something are measured from the top edge.
RefPtr<Scene> buildScene(const std::string& dir) {
    const Size visible = petal::engine().director().getVisibleSize();
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create({252, 228, 236, 255}, visible.width, visible.height));
    RefPtr<LayerColor> band = LayerColor::create({206, 147, 216, 255}, visible.width, 260);
    scene->addChild(band);

    // Sprites: tinted, rotated, scaled, translucent.
    RefPtr<Texture2D> ball = shape(96, 96, {255, 255, 255}, disc);
    // The ball and the tile are white so that the palette colours come out unchanged when they
    // tint them; the heart carries its own colour in its texels.
    RefPtr<Texture2D> tile = shape(96, 96, {255, 255, 255}, roundedSquare);
    RefPtr<Texture2D> love = shape(96, 96, {236, 64, 122}, heart);
    const Color3B palette[] = {{244, 67, 54},  {255, 152, 0},  {255, 235, 59}, {76, 175, 80},
                               {33, 150, 243}, {103, 58, 183}, {233, 30, 99}};
    for (int i = 0; i < 7; ++i) {
        // Odd numbers take the tile and even ones the ball. The opacity below runs from 150 to 150
        // + 15 * 6 = 240, so it fits its byte; more sprites than palette entries would read past
        // the palette.
        RefPtr<Sprite> s = Sprite::createWithTexture(i % 2 ? tile : ball);
        s->setColor(palette[i]);
        s->setPosition(70 + 83.0f * float(i), visible.height - 90 - 30 * std::sin(float(i)));
        s->setRotation(15.0f * float(i));
        s->setScale(0.6f + 0.08f * float(i));
        s->setOpacity(uint8_t(150 + 15 * i));
        scene->addChild(s);
    }
    for (int i = 0; i < 3; ++i) {
        RefPtr<Sprite> h = Sprite::createWithTexture(love);
        h->setPosition(480 + 55.0f * float(i), visible.height - 250 - 40.0f * float(i));
        h->setScale(1.0f - 0.2f * float(i));
        h->setRotation(-20.0f + 20 * float(i));
        scene->addChild(h);
    }

    // A clipped layer: diagonal stripes shown only inside a disc's opaque texels.
    RefPtr<Sprite> stencil = Sprite::createWithTexture(shape(260, 260, {255, 255, 255}, disc));
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0);
    clip->setPosition(170, visible.height - 420);
    // Thirteen stripes, 34 wide and 34 apart along x. Turned by 30 degrees they are only 34 * cos
    // 30 = 29.4 apart across their width, so neighbours overlap and leave no gaps, and together
    // they reach past the disc's radius of 130.
    for (int i = -6; i <= 6; ++i) {
        // For negative odd numbers i % 2 is -1, which still counts as true, so the colours
        // alternate without a break through zero.
        RefPtr<LayerColor> stripe =
            LayerColor::create(i % 2 ? Color4B{255, 193, 7, 255} : Color4B{0, 188, 212, 255}, 34, 420);
        // Makes the position mean the stripe's centre, set by the anchor on the next line, so the
        // stripe also turns about its middle and the row stays centred on the clip node.
        stripe->setIgnoreAnchorPointForPosition(false);
        stripe->setAnchorPoint({0.5f, 0.5f});
        stripe->setPosition(34.0f * float(i), 0);
        stripe->setRotation(30);
        clip->addChild(stripe);
    }
    scene->addChild(clip);

    // The same stripes outside a heart (inverted).
    RefPtr<Sprite> heartStencil = Sprite::createWithTexture(shape(200, 200, {255, 255, 255}, heart));
    RefPtr<ClippingNode> cutout = ClippingNode::create(heartStencil);
    cutout->setAlphaThreshold(0);
    cutout->setInverted(true);
    cutout->setPosition(470, visible.height - 470);
    // One solid plate fills this node. It is placed by its lower-left corner, so -120 centres its
    // 240 units, and it extends 20 units past the 200-unit heart on each side.
    RefPtr<LayerColor> plate = LayerColor::create({63, 81, 181, 255}, 240, 240);
    plate->setPosition(-120, -120);
    cutout->addChild(plate);
    scene->addChild(cutout);

    // A painted render target: a stroke of stamps, then an eraser stroke through it.
    RefPtr<RenderTexture> canvas = RenderTexture::create(600, 150);
    Renderer& r = *petal::engine().director().getRenderer();
    RefPtr<Texture2D> dot = softDot(40);
    // The strokes are painted once, here, while the scene is built; the timed frames do not repeat
    // the 840 stamp visits.
    canvas->beginWithClear(r, 0, 0, 0, 0);
    for (int i = 0; i < 560; ++i) {
        RefPtr<Sprite> stamp = Sprite::createWithTexture(dot);
        const float t = float(i) / 560;
        // The colour runs from (255, 80, 55) towards (0, 200, 255). As t stays below 1, each
        // channel fits its byte.
        stamp->setColor({uint8_t(255 * (1 - t)), uint8_t(80 + 120 * t), uint8_t(200 * t + 55)});
        // The path stays inside the 600 x 150 canvas with the dot's radius of 20 counted in: x
        // covers 0 to 599 and y 75 ± 65, that is 10 to 140.
        stamp->setPosition(20 + float(i), 75 + 45 * std::sin(t * 12));
        stamp->visit(r);
    }
    for (int i = 0; i < 560; i += 2) {
        RefPtr<Sprite> eraser = Sprite::createWithTexture(dot);
        eraser->setScale(0.6f);
        // The source adds nothing and the target keeps (1 - alpha) of itself, so a texel of alpha
        // 127 leaves about half of the paint and overlapping stamps wear it down further. The path
        // mirrors the painted one and cuts it where the two waves cross.
        eraser->setBlendFunc({0, 0x303});  // (zero, one minus source alpha)
        eraser->setPosition(20 + float(i), 75 - 45 * std::sin(float(i) / 560 * 12));
        eraser->visit(r);
    }
    canvas->end(r);
    // Executes the canvas passes now, before the director draws its first frame of this scene.
    r.render();
    canvas->setPosition(visible.width / 2, 430);
    scene->addChild(canvas);

    // A scroll list of thumbnails on a side panel, scrolled part of the way.
    RefPtr<LayerColor> panel = LayerColor::create({255, 255, 255, 200}, 150, 330);
    panel->setPosition(visible.width - 170, 20);
    scene->addChild(panel);
    RefPtr<ScrollView> list = ScrollView::create({130, 310});
    list->setPosition(visible.width - 160, 30);
    float y = 0;
    for (int i = 0; i < 9; ++i) {
        RefPtr<Sprite> thumb = Sprite::createWithTexture(tile);
        thumb->setColor(palette[i % 7]);
        thumb->setScale(1.15f);
        thumb->setPosition(65, y + 55);
        list->getContainer()->addChild(thumb);
        // A thumbnail is 96 * 1.15 = 110.4 high, so a row is 110 plus a gap of 10. Nine rows make
        // y = 1080, which becomes the content height once the loop is done.
        y += 110 + 10;
    }
    list->setContentSize({130, y});
    // The content is 1080 - 310 = 770 taller than the view. Half of that plus 47 gives an offset
    // of -432, so the view shows heights 432 to 742 and cuts a thumbnail at both its top and its
    // bottom edge.
    list->setContentOffset({0, -(y - 310) / 2 - 47});
    scene->addChild(list);

    // Particles: a fountain from the bottom-left.
    RefPtr<ParticleSystem> fountain = ParticleSystem::create(writeParticleFiles(dir));
    fountain->setPosition(120, 30);
    scene->addChild(fountain);
    return scene;
}

// Holds what has to last as long as the frames do: the director is given only a plain pointer to
// the renderer, so this object must keep owning it.
struct Demo {
    std::unique_ptr<Renderer> renderer;
    std::string dir;
};
Demo& demo() {
    static Demo d;
    // The renderer doubles as the mark that everything is built, so the benchmark and the
    // screenshot path can both call this, any number of times.
    if (d.renderer) return d;
    EglContext& ctx = context(kW, kH);
    d.renderer = std::make_unique<Renderer>(ctx);
    // The process id keeps two runs at the same time out of each other's files.
    d.dir = (std::filesystem::temp_directory_path() / ("petal_demo_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(d.dir);
    Director& director = petal::engine().director();
    // The order matters: buildScene asks the director for this renderer and for the visible size,
    // which depends on the two sizes set next.
    director.setRenderer(d.renderer.get());
    director.setFrameSize({float(kW), float(kH)});
    director.setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
    director.runWithScene(buildScene(d.dir));
    // 150 steps are 2.5 seconds, longer than the longest particle life of 1.8 + 0.4 = 2.2 seconds,
    // so the timing starts with the fountain in its steady state.
    for (int i = 0; i < 150; ++i)
        director.step(1.0f / 60);  // let the fountain fill
    return d;
}

void BM_DemoFrame(benchmark::State& state) {
    // Building the scene stays outside the timed loop.
    demo();
    for (auto _ : state) {
        petal::engine().director().step(1.0f / 60);
        // Waits for the GPU, so the time covers the drawing itself and not just the issuing of
        // commands.
        glFinish();
    }
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace petal::bench

int main(int argc, char** argv) {
    std::string shot;
    // Read straight from argv before the benchmark library parses it; if the option is given
    // twice, the last one wins.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--shot=", 7) == 0) shot = argv[i] + 7;
    benchmark::Initialize(&argc, argv);
    // With a path given, only the picture is written and no benchmark runs. It shows the frame
    // left by the 150 steps in demo().
    if (!shot.empty()) {
        petal::bench::demo();
        if (!petal::bench::demo().renderer->saveScreenshot(shot)) return 1;
        std::printf("wrote %s\n", shot.c_str());
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
