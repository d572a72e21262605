// Result images: saved at full height under a squeeze, loaded back as drawn, and missing or broken files.
#include "graphics/Snapshots.h"

#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/full_disk.h"
#include "engine/platform/temp_dir.h"
#include "engine/render/image.h"
#include "engine/render/pending_saves.h"
#include "engine/runtime/engine.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/graphics/RenderFixture.h"
#include "game/graphics/TestImages.h"
#include "graphics/Capture.h"

using petal::RefPtr;

namespace {

// Binary mode keeps the bytes exact, so two reads of a PNG can be compared with ==. A path that
// can't be opened gives an empty string rather than an error.
std::string slurpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Runs one empty layer as the scene and collects the log lines written while a test runs. Tests
// usually save through saveSquare, which also runs the frame that carries the save out, and then
// read the result back through load.
class SnapshotsTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        layer_ = petal::Layer::create();
        scene_ = run(layer_);
        // The sink captures this fixture, so the one it displaces is kept for TearDown to put
        // back.
        previousSink_ = petal::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        // Put back before the base class tears down, so lines logged from there on don't land in
        // logs_ of a fixture that is going away.
        petal::setLogSink(previousSink_);
        RenderFixture::TearDown();
    }
    std::vector<std::string>& logs() { return logs_; }

    // The writer's order: unsqueezed capture of a square of `color` at (x, y), then the save.
    void saveSquare(const char* name, petal::Color4B color, float x, float y) {
        RefPtr<petal::Sprite> square = testimages::solid(100, 100, color);
        square->setPosition(x, y);
        RefPtr<petal::RenderTexture> target = graphics::makeLayerTarget(*layer_);
        // A failed ASSERT leaves this helper and not the calling test, which then goes on without
        // a save.
        ASSERT_TRUE(target);
        graphics::captureUnsqueezed([&] { graphics::drawInto(*target, {square.get()}); });
        snapshots::save(*target, name);
        frame();  // the renderer's next pass carries the save out
    }

    // Both ways of reading a result end up here: loadWritten takes the name alone, while load is
    // also told the size the picture must have.
    RefPtr<petal::Sprite> load(const char* name, bool sameVisit = false) {
        return sameVisit ? snapshots::loadWritten(name) : snapshots::load(name, layer_->getContentSize());
    }

    RefPtr<petal::Layer> layer_;
    RefPtr<petal::Scene> scene_;
    std::vector<std::string> logs_;
    petal::LogSink previousSink_;
};

// PNG stores its integers with the highest byte first: 5000, which is 0x1388, becomes 00 00 13 88.
// The braces build the string from a list of four chars, so its zero bytes are kept.
std::string bigEndian(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// One PNG chunk: length, type, data and checksum.
std::string pngChunk(const char* type, const std::string& data) {
    // The checksum covers the type and the data but not the length, and the length counts the data
    // alone. An empty IDAT therefore has length 0 and a checksum over its four type letters.
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return bigEndian(uint32_t(data.size())) + body + bigEndian(uint32_t(crc));
}

// A PNG that claims width x height but holds no pixels: enough to tell its size, never decoded.
std::string pngHeader(uint32_t width, uint32_t height) {
    // The explicit length of 5 is needed because the literal holds zero bytes; without it the
    // string would end after the second byte and the header would be three bytes short.
    const std::string ihdr =
        bigEndian(width) + bigEndian(height) + std::string("\x08\x06\0\0\0", 5);  // 8 bits a channel, RGBA
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", ihdr) + pngChunk("IDAT", "") + pngChunk("IEND", "");
}

TEST_F(SnapshotsTest, ASavedResultLoadsBackAsDrawnAtFullHeight) {
    // The setting and the scene's own scale are given the same 0.9, so the scene starts out as it
    // looks when squeezed.
    petal::engine().settings().setFloat(keys::AdScale, 0.9f);
    scene_->setScaleY(0.9f);
    saveSquare(snapshots::HairPhoto, {200, 40, 10, 255}, 320, 568);
    EXPECT_FLOAT_EQ(scene_->getScaleY(), 0.9f) << "squeezed again after the capture";

    RefPtr<petal::Sprite> loaded = snapshots::load(snapshots::HairPhoto, layer_->getContentSize());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getContentSize(), layer_->getContentSize());

    petal::Image image;
    ASSERT_TRUE(image.initWithPngFile(snapshots::path(snapshots::HairPhoto)));
    ASSERT_EQ(image.height(), 1136);
    // Image rows run from the top while the scene's y runs from the bottom, so y is flipped: 568
    // in an image 1136 high is row 567. Each pixel takes four bytes.
    auto pixel = [&](int x, int yFromBottom) {
        const uint8_t* p = &image.data()[(size_t(image.height() - 1 - yFromBottom) * image.width() + x) * 4];
        return petal::Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(pixel(320, 568), petal::Color4B(200, 40, 10, 255));
    // The square is 100 high and centred at 568, so it spans 518 to 618: 617 is still inside and
    // 619 just outside. Squeezed by 0.9 it would be only 90 high and could not fill that span.
    EXPECT_EQ(pixel(320, 617), petal::Color4B(200, 40, 10, 255)) << "the square keeps its full height";
    EXPECT_EQ(pixel(10, 10).a, 0);
    EXPECT_EQ(pixel(320, 619).a, 0);
}

TEST_F(SnapshotsTest, ASaveReplacesWhatAnEarlierLoadCached) {
    saveSquare(snapshots::FairyPhoto, {255, 0, 0, 255}, 100, 100);
    // Held until the end of the test, so the first texture can't be freed and its address reused,
    // which would make the pointer comparison below meaningless.
    RefPtr<petal::Sprite> first = snapshots::load(snapshots::FairyPhoto, layer_->getContentSize());
    ASSERT_TRUE(first);
    saveSquare(snapshots::FairyPhoto, {0, 0, 255, 255}, 100, 100);
    RefPtr<petal::Sprite> second = snapshots::load(snapshots::FairyPhoto, layer_->getContentSize());
    ASSERT_TRUE(second);
    EXPECT_NE(first->getTexture(), second->getTexture());
}

TEST_F(SnapshotsTest, AMissingOrBrokenFileMeansTheDefaultLook) {
    // Checked before the other cases because a missing file has to stay silent, while each broken
    // one below must log exactly one line.
    EXPECT_FALSE(load(snapshots::HairPhoto));
    EXPECT_TRUE(logs().empty()) << "a look never saved is no fault";
    const std::string file = snapshots::path(snapshots::FairyPhoto);
    auto write = [&](const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; };
    // A valid PNG of the wrong size, kept as bytes so that it can be written under the snapshot's
    // name later. The checks inside are EXPECT because ASSERT can't be used in a function that
    // returns a value.
    const std::string small = [] {
        petal::testing::TempDir dir;
        const std::vector<uint8_t> pixels(10 * 10 * 4, 255);
        EXPECT_TRUE(petal::writePng(dir.file("small.png"), 10, 10, pixels.data(), 40, false));
        return slurpFile(dir.file("small.png"));
    }();
    // The first three cases fail in the decoder and the rest are refused with a message from
    // snapshots. The two oversized PNGs carry no pixel data, so the size in their message can only
    // come from the header.
    const struct {
        const char* what;
        std::function<void()> make;
        const char* logged;  // what the one log line says, or null for none beyond the decoder's
    } cases[] = {
        {"empty", [&] { write(""); }, nullptr},
        {"not a PNG", [&] { write("not a png at all"); }, nullptr},
        {"truncated", [&] { write("\x89PNG\r\n\x1a\n truncated"); }, nullptr},
        {"10 x 10 (she would be bald)", [&] { write(small); }, "is 10 x 10 pixels, not 640 x 1136"},
        {"5000 x 5000 (a veil over her)", [&] { write(pngHeader(5000, 5000)); }, "is 5000 x 5000 pixels"},
        {"16000 x 4000 (a gigabyte)", [&] { write(pngHeader(16000, 4000)); }, "is 16000 x 4000 pixels"},
        {"a directory", [&] { std::filesystem::create_directory(file); }, "is not a regular file"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "is not a regular file"},
        {"a dangling link", [&] { std::filesystem::create_symlink(file + ".gone", file); },
         "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the previous case left: remove also deletes an empty directory, a FIFO
        // or a link itself, and does nothing if the path is free.
        std::filesystem::remove(file);
        c.make();
        // Cleared after the file is made and just before the load, so the single line expected
        // below belongs to that load.
        logs().clear();
        EXPECT_FALSE(load(snapshots::FairyPhoto));
        ASSERT_EQ(logs().size(), 1u);
        if (c.logged) {
            EXPECT_NE(logs()[0].find(c.logged), std::string::npos) << logs()[0];
            // Position 0 means the line starts with the prefix and the full path, so a log reader
            // can tell which file was refused.
            EXPECT_EQ(logs()[0].find("snapshots: \"" + file + "\""), 0u) << logs()[0];
        }
    }
}

TEST_F(SnapshotsTest, ThePhotoLeavesOutTheHiddenControlsAndSqueezesAgainFromTheNextFrame) {
    petal::engine().settings().setFloat(keys::AdScale, 0.9f);
    scene_->setScaleY(0.9f);
    RefPtr<petal::Sprite> girl = testimages::solid(100, 100, {0, 200, 0, 255});
    girl->setPosition(320, 568);
    RefPtr<petal::Sprite> camera = testimages::solid(50, 50, {0, 0, 255, 255});
    camera->setPosition(500, 1000);
    layer_->addChild(girl);
    layer_->addChild(camera);

    // The null in the list of nodes to hide stands for a control that doesn't exist, and has to be
    // skipped.
    snapshots::savePhoto(*layer_, *layer_, {320, 568}, snapshots::Velmora_PS, {camera.get(), nullptr});
    EXPECT_TRUE(camera->isVisible()) << "shown again";
    // Right after the call the scene is still at full height; the squeeze returns only once a
    // frame has run, and the save is carried out in that frame too.
    EXPECT_FLOAT_EQ(scene_->getScaleY(), 1) << "the squeeze comes back as an action";
    frame();
    EXPECT_FLOAT_EQ(scene_->getScaleY(), 0.9f);

    ASSERT_TRUE(snapshots::load(snapshots::Velmora_PS, layer_->getContentSize())) << "saved at that pass";
    petal::Image image;
    ASSERT_TRUE(image.initWithPngFile(snapshots::path(snapshots::Velmora_PS)));
    auto alpha = [&](int x, int yFromBottom) {
        return image.data()[(size_t(image.height() - 1 - yFromBottom) * image.width() + x) * 4 + 3];
    };
    EXPECT_EQ(alpha(320, 568), 255);
    EXPECT_EQ(alpha(320, 617), 255) << "at full height";
    // The camera covers 475 to 525 across and 975 to 1025 up, so this is its centre and would read
    // 255 had it not been hidden.
    EXPECT_EQ(alpha(500, 1000), 0) << "no controls in the photo";
}

// The colour `sprite` shows at (x, y) of the layer when it is drawn at the layer's centre.
petal::Color4B shownAt(const petal::Node& layer, petal::Sprite& sprite, int x, int y) {
    // Draws the sprite alone into a fresh target and reads a single pixel back, so nothing else in
    // the layer can affect the colour. The sprite is left moved to the layer's centre.
    RefPtr<petal::RenderTexture> target = graphics::makeLayerTarget(layer);
    sprite.setPosition(layer.getContentSize().width / 2, layer.getContentSize().height / 2);
    graphics::captureUnsqueezed([&] { graphics::drawInto(*target, {&sprite}); });
    petal::Color4B rgba;
    target->getFrameBuffer().readPixels(x, y, 1, 1, &rgba);
    return rgba;
}

// With the disk full the old file stays; what reads the result next in this run shows what was drawn.
TEST_F(SnapshotsTest, ASaveThatFailedIsShownFromWhatWasDrawnNeverFromTheOldFile) {
    // One colour for each save, so the pixel read back tells which one is shown: red is the old
    // file, blue the save that failed, green the one that succeeded afterwards.
    const petal::Color4B before{255, 0, 0, 255}, drawn{0, 0, 255, 255}, after{0, 255, 0, 255};
    const struct {
        const char* what;
        const char* name;
        bool sameVisit;  // loadWritten, else load
    } cases[] = {{"a later level's load", snapshots::HairPhoto, false},
                 {"the writing level's load", snapshots::BGS, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        saveSquare(c.name, before, 320, 568);
        const std::string old = slurpFile(snapshots::path(c.name));
        {
            // Lives to the end of this block, so the blue save and its load both happen with the
            // disk full, and the green save after it can be written again.
            petal::testing::FullDisk full;
            saveSquare(c.name, drawn, 320, 568);
            RefPtr<petal::Sprite> shown = load(c.name, c.sameVisit);
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->getContentSize(), layer_->getContentSize());
            EXPECT_EQ(shownAt(*layer_, *shown, 320, 568), drawn);
            EXPECT_EQ(shownAt(*layer_, *shown, 320, 700).a, 0) << "the right way up";
        }
        EXPECT_EQ(slurpFile(snapshots::path(c.name)), old) << "the old file is left whole";
        saveSquare(c.name, after, 320, 568);
        RefPtr<petal::Sprite> saved = load(c.name, c.sameVisit);
        ASSERT_TRUE(saved);
        // A texture that carries the file's path was read from the file, so the picture kept from
        // the failed save is no longer in use.
        EXPECT_EQ(saved->getTexture()->path(), snapshots::path(c.name)) << "read from the file again";
        EXPECT_EQ(shownAt(*layer_, *saved, 320, 568), after);
    }
}

TEST_F(SnapshotsTest, APhotoThatFailedIsFramedFromWhatWasDrawn) {
    // Puts a red file under the same name first, so a photo wrongly taken from the old file would
    // show red instead of the girl's green.
    saveSquare(snapshots::Velmora_PS, {255, 0, 0, 255}, 320, 568);
    RefPtr<petal::Sprite> girl = testimages::solid(100, 100, {0, 200, 0, 255});
    girl->setPosition(320, 568);
    layer_->addChild(girl);
    // Stays in force to the end of the test, covering the frame that attempts the save as well as
    // the load and the wait after it.
    petal::testing::FullDisk full;
    snapshots::savePhoto(*layer_, *layer_, {320, 568}, snapshots::Velmora_PS, {});
    frame();
    RefPtr<petal::Sprite> photo = snapshots::load(snapshots::Velmora_PS, layer_->getContentSize());
    ASSERT_TRUE(photo);
    girl->removeFromParent();
    EXPECT_EQ(shownAt(*layer_, *photo, 320, 568), petal::Color4B(0, 200, 0, 255));
    EXPECT_FALSE(petal::engine().saves().waitFor(snapshots::path(snapshots::Velmora_PS)))
        << "what the share asks before it keeps a copy";
}

TEST_F(SnapshotsTest, AResultWrittenEarlierInTheVisitLoadsWithoutTheExistenceTest) {
    saveSquare(snapshots::BGS, {10, 20, 30, 255}, 100, 100);
    RefPtr<petal::Sprite> baked = snapshots::loadWritten(snapshots::BGS);
    ASSERT_TRUE(baked);
    EXPECT_EQ(baked->getContentSize(), layer_->getContentSize());
    // No save in this test uses this name. Where load returns null for a missing file, loadWritten
    // still returns a sprite, so its caller has to look at the texture to notice.
    RefPtr<petal::Sprite> missing = snapshots::loadWritten(snapshots::HGS);
    ASSERT_TRUE(missing) << "a placeholder, not a crash";
    EXPECT_TRUE(missing->getTexture()->isPlaceholder());
}

}  // namespace
