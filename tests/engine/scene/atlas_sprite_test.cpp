// Atlases: an image its folder's "atlas.tsv" places in a page shows from the page, draws what its own file
// draws (trimmed or not, never a texel of its neighbours), batches with the page's other images, and the
// page lives exactly as long as one of its images is held (also across an emptying of the cache); an image
// needs no file of its own beside the page.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/base/log.h"
#include "engine/render/gpu_memory.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/engine.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "scene_fixture.h"

namespace petal::test {
namespace {

// Two images and the page that holds them: "trimmed.png" (6 x 5 whole, its 4 x 3 stored pixels at (1, 1))
// and "edge.png" (3 x 3, opaque to its edges), each at its place with its edge repeated around it; the
// rest of the page is opaque magenta, which no sprite may show.
constexpr int kPageW = 12, kPageH = 8;
constexpr int kTrimmedX = 1, kTrimmedY = 1, kEdgeX = 7, kEdgeY = 2;

class AtlasSpriteTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        std::vector<uint8_t> trimmed, edge, page(size_t(kPageW * kPageH) * 4);
        for (size_t i = 0; i < page.size(); i += 4)
            page[i] = 255, page[i + 2] = 255, page[i + 3] = 255;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool clear = x == 0 || x == 3 || y == 0 || y == 2;  // the one clear pixel around
                trimmed.insert(trimmed.end(), {uint8_t(60 * x), 90, 200, uint8_t(clear ? 0 : 255)});
                if (clear) trimmed.end()[-4] = trimmed.end()[-2] = 0;
            }
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                edge.insert(edge.end(), {uint8_t(80 * x), uint8_t(80 * y), 30, 255});
        const auto place = [&page](const std::vector<uint8_t>& image, int w, int h, int left, int top) {
            for (int y = -1; y <= h; ++y)
                for (int x = -1; x <= w; ++x) {
                    const int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
                    std::copy_n(&image[size_t(sy * w + sx) * 4], 4,
                                &page[size_t((top + y) * kPageW + left + x) * 4]);
                }
        };
        place(trimmed, 4, 3, kTrimmedX, kTrimmedY);
        place(edge, 3, 3, kEdgeX, kEdgeY);
        for (const std::string folder : {"single", "packed"}) {
            std::filesystem::create_directories(dir_ + "/" + folder);
            writePng(folder + "/trimmed.png", 4, 3, trimmed);
            writePng(folder + "/edge.png", 3, 3, edge);
            std::ofstream(dir_ + "/" + folder + "/trim.tsv") << "trimmed.png\t6\t5\t1\t1\n";
        }
        writePng("packed/page.png", kPageW, kPageH, page);
        writeAtlasTable("page.png");
    }
    void writeAtlasTable(const std::string& page) {
        std::ofstream(dir_ + "/packed/atlas.tsv")
            << "# name page left top width height\ntrimmed.png\t" << page << '\t' << kTrimmedX << '\t'
            << kTrimmedY << "\t4\t3\nedge.png\t" << page << '\t' << kEdgeX << '\t' << kEdgeY << "\t3\t3\n";
        petal::engine().textures().removeAllTextures();
    }
    std::string in(const std::string& folder, const std::string& file) const {
        return dir_ + "/" + folder + "/" + file;
    }

    // The two images side by side over grey, as `style` sets them up; every pixel and the draws it took.
    std::vector<Rgba> drawn(const std::string& folder, const std::function<void(Sprite&)>& style,
                            uint64_t* draws = nullptr) {
        RefPtr<Node> root = Node::create();
        root->addChild(LayerColor::create({90, 90, 90, 255}, 24, 16));
        float x = 6;
        for (const char* file : {"trimmed.png", "edge.png"}) {
            RefPtr<Sprite> sprite = Sprite::create(in(folder, file));
            sprite->setPosition(x, 8);
            style(*sprite);
            root->addChild(sprite);
            x += 11;
        }
        auto target = RenderTexture::create(24, 16, RenderTexture::PixelFormat::RGBA8888, true);
        const uint64_t before = renderer().stats().draws;
        drawInto(*target, *root);
        if (draws) *draws = renderer().stats().draws - before;
        return allPixels(*target);
    }
};

TEST_F(AtlasSpriteTest, AnImageInAPageDrawsWhatItsOwnFileDrawsAndBatchesWithItsNeighbours) {
    RefPtr<Sprite> trimmed = Sprite::create(in("packed", "trimmed.png"));
    RefPtr<Sprite> edge = Sprite::create(in("packed", "edge.png"));
    ASSERT_NE(trimmed->getTexture()->page(), nullptr);
    EXPECT_EQ(trimmed->getTexture()->page(), edge->getTexture()->page());
    EXPECT_EQ(trimmed->getContentSize(), (Size{6, 5}));
    EXPECT_EQ(trimmed->getTextureFile(), in("packed", "trimmed.png")) << "a sprite names its image";

    const struct {
        const char* name;
        std::function<void(Sprite&)> style;
    } cases[] = {
        {"plain", [](Sprite&) {}},
        {"enlarged", [](Sprite& s) { s.setScale(1.7f); }},
        {"turned", [](Sprite& s) { s.setRotation(90); }},
        {"flipped", [](Sprite& s) { s.setFlippedX(true), s.setFlippedY(true); }},
        {"a rectangle at the edge",
         [](Sprite& s) {
             s.setTextureRect({1, 1, 2, 2});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint64_t singleDraws = 0, packedDraws = 0;
        EXPECT_EQ(drawn("packed", c.style, &packedDraws), drawn("single", c.style, &singleDraws));
        EXPECT_EQ(packedDraws, singleDraws - 1) << "the two images of one page are one draw";
    }
}

TEST_F(AtlasSpriteTest, APageLivesWhileOneOfItsImagesIsHeldAndAnUnreadableOneLeavesThemToTheirFiles) {
    auto& cache = petal::engine().textures();
    const int64_t before = GpuMemory::textureBytes();
    RefPtr<Sprite> trimmed = Sprite::create(in("packed", "trimmed.png"));
    RefPtr<Sprite> edge = Sprite::create(in("packed", "edge.png"));
    EXPECT_EQ(GpuMemory::textureBytes() - before, kPageW * kPageH * 4) << "the page, once";
    cache.removeAllTextures();  // as a save does
    edge = Sprite::create(in("packed", "edge.png"));
    EXPECT_EQ(edge->getTexture()->page(), trimmed->getTexture()->page())
        << "a page still shown is not read twice";
    edge.reset();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.pageCount(), 1u);
    trimmed.reset();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.pageCount(), 0u);
    EXPECT_EQ(GpuMemory::textureBytes(), before);

    std::vector<std::string> logged;
    const LogSink previous = setLogSink([&logged](const std::string& line) { logged.push_back(line); });
    writeAtlasTable("missing.png");
    const std::vector<Rgba> fromFiles = drawn("packed", [](Sprite&) {});
    setLogSink(previous);
    EXPECT_EQ(fromFiles, drawn("single", [](Sprite&) {}));
    ASSERT_EQ(logged.size(), 1u) << "one line for the page, not one an image";
    EXPECT_NE(logged[0].find("missing.png"), std::string::npos) << logged[0];
}

// The page's download carries an image its page holds only in the page: found by path or name all the same.
TEST_F(AtlasSpriteTest, AnImageWithoutAFileOfItsOwnIsFoundInItsPage) {
    for (const char* file : {"trimmed.png", "edge.png"})
        ASSERT_TRUE(std::filesystem::remove(in("packed", file)));
    petal::engine().textures().removeAllTextures();
    std::vector<std::string> logged;
    const LogSink previous = setLogSink([&logged](const std::string& line) { logged.push_back(line); });
    EXPECT_EQ(drawn("packed", [](Sprite&) {}), drawn("single", [](Sprite&) {}));
    petal::engine().files().addSearchPath(dir_ + "/packed");
    RefPtr<Sprite> byName = Sprite::create("edge.png");
    setLogSink(previous);
    EXPECT_EQ(byName->getTexture()->path(), in("packed", "edge.png"));
    EXPECT_NE(byName->getTexture()->page(), nullptr);
    EXPECT_TRUE(logged.empty()) << logged[0];
}

}  // namespace
}  // namespace petal::test
