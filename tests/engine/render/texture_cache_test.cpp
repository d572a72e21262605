// Loading textures: premultiplied in memory, cached by full path, a placeholder for what cannot be read.
#include "engine/render/texture_cache.h"

#include <zlib.h>

#include <fstream>

#include "engine/base/log.h"
#include "engine/platform/temp_dir.h"
#include "engine/render/image.h"
#include "engine/render/program_cache.h"
#include "engine/runtime/engine.h"
#include "gl_fixture.h"

namespace petal::test {
namespace {

class TextureCacheTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        dir_ = scratch_.path();
        previousSink_ = setLogSink([this](const std::string& line) { logged_.push_back(line); });
        // The cache belongs to the shared engine, so it is emptied before and after each test;
        // entries left by another test would otherwise be visible here.
        petal::engine().textures().removeAllTextures();
    }
    void TearDown() override {
        setLogSink(previousSink_);
        petal::engine().textures().removeAllTextures();
    }

    // A 2 x 1 PNG: left pixel straight (200, 100, 0, 51), right opaque blue.
    std::string writeSample(const std::string& name) {
        Image image;
        // The final false marks the pixels as straight alpha, so premultiplying is left to the
        // load.
        image.initWithPixels(2, 1, {200, 100, 0, 51, 0, 0, 255, 255}, false);
        const std::string path = dir_ + "/" + name;
        EXPECT_TRUE(image.saveToPng(path));
        return path;
    }
    // Draws the texture at its own size onto a transparent target and returns the pixel at (0, 0).
    // With premultiplied blending over nothing, the result is the texel as it is held in memory.
    Rgba drawn(Texture2D* texture) {
        FrameBuffer fb;
        EXPECT_TRUE(fb.init(texture->pixelsWide(), texture->pixelsHigh(), false));
        renderer().pushRenderTarget(fb, nullptr);
        renderer().addClear({0, 0, 0, 0}, false);
        renderer().addQuad(texture, petal::engine().programs().standardState().get(),
                           BlendFunc::alphaPremultiplied(),
                           quad(0, 0, float(texture->pixelsWide()), float(texture->pixelsHigh())),
                           AffineTransform::identity());
        renderer().popRenderTarget();
        renderer().render();
        return pixel(fb, 0, 0);
    }

    petal::testing::TempDir scratch_;  // removed with the fixture
    std::string dir_;
    std::vector<std::string> logged_;
    LogSink previousSink_;
};

TEST_F(TextureCacheTest, LoadsPremultipliedAndCachesByFullPath) {
    const std::string path = writeSample("sample.png");
    auto& cache = petal::engine().textures();
    RefPtr<Texture2D> t = cache.addImage(path);
    ASSERT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->pixelsWide(), 2);
    EXPECT_EQ(t->pixelsHigh(), 1);
    EXPECT_EQ(t->path(), path);
    // The file holds straight (200, 100, 0, 51). Premultiplied, red is 200 * 51 / 255 = 40 and
    // green 100 * 51 / 255 = 20.
    EXPECT_EQ(drawn(t.get()), (Rgba{40, 20, 0, 51}));
    EXPECT_EQ(cache.addImage(path), t);

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey(path), t) << "still held here";
    // Drops the last reference outside the cache, so the next removeUnusedTextures call may evict
    // the entry that the previous call had to keep.
    t.reset();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey(path), nullptr);
    EXPECT_TRUE(logged_.empty());
}

TEST_F(TextureCacheTest, RemovingAllMakesTheNextLoadReadTheFileAgain) {
    const std::string path = writeSample("again.png");
    auto& cache = petal::engine().textures();
    RefPtr<Texture2D> first = cache.addImage(path);
    Image other;
    other.initWithPixels(1, 1, {0, 255, 0, 255}, false);
    // Overwrites the same path with a 1 x 1 image, so the width tells which version of the file a
    // texture came from.
    ASSERT_TRUE(other.saveToPng(path));
    EXPECT_EQ(cache.addImage(path), first) << "cached";
    cache.removeAllTextures();
    RefPtr<Texture2D> second = cache.addImage(path);
    // Because first is still held, its address cannot be reused, and a different pointer proves
    // that a new texture was made.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->pixelsWide(), 1);
}

TEST_F(TextureCacheTest, MissingOrCorruptImagesGiveThePlaceholderAndOneLogLine) {
    std::ofstream(dir_ + "/broken.png") << "\x89PNG\r\n\x1a\n not really";
    // 74 bytes whose text chunk claims 1.9 GB: libpng would reserve all of it before reading.
    const char claims[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08"
        "\x06\x00\x00\x00\x1f\x15\xc4\x89\x74\x74\x45\x58\x74\x45\x58\x74\x00\x00\x00\x09\x00\x00\x00\x00\x00"
        "\x00\x00\x0d\x49\x44\x41\x54\x08\x99\x63\x60\x50\xf5\xca\x07\x00\x01\x77\x80\xdf\xbe\x8c\xac\x83";
    // The bytes contain zeros, so the length is passed explicitly instead of streaming the array
    // as a string. The 1 taken from sizeof drops the terminator the compiler adds to the literal.
    std::ofstream(dir_ + "/claims.png", std::ios::binary).write(claims, sizeof claims - 1);
    // A 1 x 1 image behind an unknown "iHDR" chunk: libpng skips it, but the header read refuses the file.
    const char late[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x69\x48\x44\x52\x00\x00\x00\x08\x00\x00\x27\x48\x44"
        "\x89\x50\x4e\x00\x00\x00\xb8\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08"
        "\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x08\x99\x63\x60\x50\xf5\xca\x07\x00"
        "\x01\x77\x00\xdf\xbe\x8c\xac\x83\x82";
    std::ofstream(dir_ + "/late.png", std::ios::binary).write(late, sizeof late - 1);
    // Each expected line quotes the name exactly as it was passed to addImage, whether it was a
    // bare name or a full path.
    struct Case {
        std::string name, logLine;
    } cases[] = {{"nowhere.png", "texture: cannot read \"nowhere.png\""},
                 {dir_ + "/broken.png", "texture: cannot read \"" + dir_ + "/broken.png\""},
                 {dir_ + "/claims.png", "texture: cannot read \"" + dir_ + "/claims.png\""},
                 {dir_ + "/late.png", "texture: cannot read \"" + dir_ + "/late.png\""},
                 {"", "texture: cannot read \"\""}};
    for (const Case& c : cases) {
        logged_.clear();
        RefPtr<Texture2D> t = petal::engine().textures().addImage(c.name);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->pixelsWide(), 32);
        EXPECT_EQ(drawn(t.get()), (Rgba{255, 0, 255, 255})) << "magenta corner";
        // Comparing the whole vector also fails on a second line, so a load that reports the same
        // failure twice is caught.
        EXPECT_EQ(logged_, std::vector<std::string>{c.logLine});
    }
}

// A real 1 x 1 PNG whose header then claims another size (with a matching checksum, so it parses).
void writeForgedSize(const std::string& path, uint32_t width, uint32_t height) {
    const uint8_t pixel[4] = {1, 2, 3, 255};
    auto png = encodePng(1, 1, pixel, 4, false);
    // A failed assertion in this helper returns only from the helper, and the calling test goes
    // on.
    ASSERT_TRUE(png);
    std::vector<uint8_t>& b = *png;
    // PNG stores integers with the high byte first: 9000, which is 0x2328, becomes 00 00 23 28.
    const auto put = [&b](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[at + size_t(k)] = uint8_t(v >> (24 - 8 * k));
    };
    put(16, width);  // IHDR data starts after the signature (8), the length (4) and "IHDR" (4)
    put(20, height);
    // The checksum covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and is
    // stored right after them at 12 + 17 = 29. It has to be computed after both sizes are in
    // place, or it would not match.
    put(29, uint32_t(crc32(0, b.data() + 12, 17)));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// The pixel data behind each header is still that of a 1 x 1 image, so a message naming the
// claimed size can only come from the header. At four bytes per pixel, 40000 x 4 needs just
// 640,000 bytes and is refused for its width, while 9000 x 9000 would need 324,000,000 and 16000 x
// 4000 would need 256,000,000.
TEST_F(TextureCacheTest, ImagesBeyondTheSizeBoundAreRefusedFromTheirHeader) {
    const struct {
        const char* what;
        uint32_t w, h;
    } cases[] = {
        {"forged huge", 32767, 32767},
        {"wider than any texture", 40000, 4},
        {"beyond the byte budget", 9000, 9000},
        {"beyond what the largest real image needs", 16000, 4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir_ + "/forged.png";
        writeForgedSize(path, c.w, c.h);
        Image image;
        std::string tooLarge;
        EXPECT_FALSE(image.initWithPngFile(path, {}, &tooLarge));
        EXPECT_EQ(tooLarge, std::to_string(c.w) + " x " + std::to_string(c.h) + " pixels");
        // A refused load leaves the image empty instead of carrying the claimed width.
        EXPECT_EQ(image.width(), 0);

        logged_.clear();
        RefPtr<Texture2D> t = petal::engine().textures().addImage(path);
        EXPECT_TRUE(t->isPlaceholder());
        // The path is the same in each round, so one line per round also shows that an earlier
        // refusal does not silence the next load.
        ASSERT_EQ(logged_.size(), 1u);
        EXPECT_NE(logged_[0].find(tooLarge), std::string::npos) << logged_[0];
    }
    // The bound leaves ordinary images alone.
    const std::string path = dir_ + "/small.png";
    // Writing the true size through the same helper shows that patching the header does not itself
    // make a file unreadable.
    writeForgedSize(path, 1, 1);
    EXPECT_FALSE(petal::engine().textures().addImage(path)->isPlaceholder());
}

TEST_F(TextureCacheTest, ImageSavesStraightAlphaFromPremultipliedPixels) {
    // Every alpha, with the largest colour it can carry premultiplied: the file must hold straight
    // alpha, and premultiplying it again gives back exactly what was in memory.
    std::vector<uint8_t> pixels;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop. No
    // colour exceeds its alpha, as premultiplied data requires.
    for (int a = 0; a < 256; ++a)
        for (uint8_t c : {uint8_t(a), uint8_t(a / 2), uint8_t(a / 3), uint8_t(a)})
            pixels.push_back(c);
    Image image;
    image.initWithPixels(256, 1, pixels, true);
    const std::string path = dir_ + "/alpha.png";
    ASSERT_TRUE(image.saveToPng(path, {1, true}));
    Image loaded;
    ASSERT_TRUE(loaded.initWithPngFile(path));
    EXPECT_FALSE(loaded.premultiplied());
    // Pixel 51 holds red 51 and alpha 51 in memory, which is 51 * 255 / 51 = 255 when straight.
    // Its green of 25 becomes 125, and 125 * 51 / 255 gives 25 again.
    EXPECT_EQ(loaded.data()[4 * 51 + 0], 255) << "straight in the file";
    EXPECT_EQ(loaded.data()[4 * 51 + 3], 51);
    loaded.premultiply();
    EXPECT_EQ(loaded.data(), pixels);
}

}  // namespace
}  // namespace petal::test
