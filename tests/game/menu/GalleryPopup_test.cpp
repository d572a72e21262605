// The main screen's gallery of kept photos: none, one and a hundred, the strip swiped page by page with only
// the pages near the shown one holding images, a photo shown large on a tap, and an unreadable file left out
// with one log line.
#include "scenes/menu/GalleryPopup.h"

#include <filesystem>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "graphics/Gallery.h"
#include "menu_fixture.h"
#include "scenes/menu/MainScreen.h"

namespace menu_test {
namespace {

// Writes photo files into the gallery folder, opens the gallery from the main screen by its real
// button, and checks which photos it lists and which of them hold an image. Tests call keep before
// open(), then work on the popup that open() returns. Index 0 is the newest photo, so the highest
// n comes first. Dragging left leads to older pages, and loaded shows how many images are held at
// that moment.
class GalleryPopupTest : public MenuTest {
protected:
    // Kept photo n (from 1; a higher n is newer), a small image whose red channel is n.
    static void keep(int n, bool readable = true) {
        std::filesystem::create_directories(gallery::folder());
        char name[64];
        // The number is padded to six digits in the place of the time, so 000002 sorts before
        // 000010 and a higher n counts as newer.
        std::snprintf(name, sizeof name, "/velmora-20260101-%06d.png", n);
        const std::string path = gallery::folder() + name;
        if (!readable) {
            // The bad file has a proper photo name, so the name alone does not give it away; its
            // content has to fail to load.
            std::FILE* f = std::fopen(path.c_str(), "wb");
            std::fputs("not a picture", f);
            std::fclose(f);
            return;
        }
        petal::Image image;
        // 8 by 16 pixels of four bytes make 512 bytes, all 255 and so opaque white until the loop
        // sets every fourth byte, the red one, to n.
        std::vector<uint8_t> rgba(8 * 16 * 4, 255);
        for (size_t i = 0; i < rgba.size(); i += 4)
            rgba[i] = uint8_t(n);
        image.initWithPixels(8, 16, std::move(rgba), false);
        // A failed ASSERT here leaves keep but not the test that called it, which goes on without
        // the photo.
        ASSERT_TRUE(image.saveToPng(path));
    }

    GalleryPopup* open() {
        run(MainScreen::createScene());
        advance(4.6);
        tapNode(layer<MainScreen>()->galleryButton);
        advance(0.5);
        // The popup is found by name. If it did not open, the cast passes the null on, so a test
        // should check the result before using it.
        return static_cast<GalleryPopup*>(layer<MainScreen>()->getChildByName("gallery"));
    }
    int loaded(const GalleryPopup& g) const {
        int n = 0;
        // A photo whose page is far from the shown one still counts in photoCount() but has a null
        // thumbnail.
        for (int i = 0; i < g.photoCount(); ++i)
            n += g.thumbnail(i) != nullptr;
        return n;
    }
    // A horizontal drag over the middle of the panel.
    void swipe(float dx) {
        const petal::Size v = director().getVisibleSize();
        const petal::Vec2 from{v.width / 2, v.height / 2}, to{v.width / 2 + dx, v.height / 2};
        auto& d = director().getEventDispatcher();
        d.dispatchTouchBegan(1, velmora::testing::windowPixels(from));
        frames(1);
        d.dispatchTouchMoved(1, velmora::testing::windowPixels(to));
        frames(1);
        d.dispatchTouchEnded(1, velmora::testing::windowPixels(to));
        advance(0.5);
    }
};

TEST_F(GalleryPopupTest, WithNoPhotoItShowsTheKeepHeartAndClosesWithTheBackKey) {
    GalleryPopup* g = open();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->photoCount(), 0);
    EXPECT_NE(g->getChildByName("galleryEmpty"), nullptr);
    // With no photos there is no page to turn to, so the drag must leave page 0.
    swipe(-300);
    EXPECT_EQ(g->page(), 0);
    backKey();
    EXPECT_TRUE(hostCalls("AlertDialougeBox").empty()) << "the back key closes the gallery first";
    frames(2);
    EXPECT_EQ(layer<MainScreen>()->getChildByName("gallery"), nullptr);
}

TEST_F(GalleryPopupTest, OnePhotoIsShownLargeOnATapAndTheTapAfterPutsItBack) {
    keep(1);
    GalleryPopup* g = open();
    ASSERT_EQ(g->photoCount(), 1);
    ASSERT_NE(g->thumbnail(0), nullptr);
    // The thumbnail's position belongs to the strip, so it is converted to world space before
    // being compared with the middle of the screen.
    EXPECT_FLOAT_EQ(g->strip()->convertToWorldSpace(g->thumbnail(0)->getPosition()).x,
                    director().getVisibleSize().width / 2)
        << "a lone photo in the middle";
    tapNode(g->thumbnail(0));
    ASSERT_NE(g->enlarged(), nullptr);
    advance(0.4);
    EXPECT_GT(g->enlarged()->getBoundingBox().size.height, director().getVisibleSize().height * 0.8f);
    // A tap in the corner, off the middle of the screen, is enough to put the large photo away,
    // and it must not close the gallery as well.
    tap({10, 10});
    EXPECT_EQ(g->enlarged(), nullptr);
    EXPECT_NE(layer<MainScreen>()->getChildByName("gallery"), nullptr) << "still open";
}

TEST_F(GalleryPopupTest, AHundredPhotosNewestFirstHoldImagesOnlyNearTheShownPage) {
    for (int n = 1; n <= 100; ++n)
        keep(n);
    GalleryPopup* g = open();
    ASSERT_EQ(g->photoCount(), 100);
    // Three a page: 33 full pages hold 99 photos and the 34th holds the last one.
    EXPECT_EQ(g->pageCount(), 34);
    EXPECT_EQ(loaded(*g), 2 * GalleryPopup::kPerPage) << "the first page and the next";
    swipe(-300);
    swipe(-300);
    EXPECT_EQ(g->page(), 2);
    // On page 2 the pages 1 to 3 are held, which is photos 3 to 11: index 0 has been released and
    // index 9 is there.
    EXPECT_EQ(loaded(*g), 3 * GalleryPopup::kPerPage);
    EXPECT_EQ(g->thumbnail(0), nullptr) << "far pages give their images back";
    EXPECT_NE(g->thumbnail(9), nullptr);
    swipe(100);
    EXPECT_EQ(g->page(), 2) << "a short drag turns nothing";
    swipe(300);
    EXPECT_EQ(g->page(), 1);
}

TEST_F(GalleryPopupTest, AnUnreadablePhotoIsLeftOutWithOneLogLine) {
    std::vector<std::string> lines;
    // The sink writes into the local list by reference, so the previous sink has to be put back
    // before this test ends.
    const petal::LogSink previous =
        petal::setLogSink([&](const std::string& line) { lines.push_back(line); });
    keep(1);
    keep(2, false);
    keep(3);
    GalleryPopup* g = open();
    petal::setLogSink(previous);
    EXPECT_EQ(g->photoCount(), 2);
    // The indices close up over the skipped file: photo 3 is at 0 and photo 1 at 1.
    EXPECT_NE(g->thumbnail(1), nullptr);
    int skipped = 0;
    for (const std::string& line : lines)
        skipped += line.find("gallery: skipped") != std::string::npos;
    EXPECT_EQ(skipped, 1);
}

TEST_F(GalleryPopupTest, KeptPhotosComeNewestFirstAndKeepNeedsAPhoto) {
    EXPECT_TRUE(gallery::keptPhotos().empty()) << "no folder yet";
    EXPECT_EQ(gallery::keepPhoto(), "") << "no photo yet";
    std::filesystem::create_directories(gallery::folder());
    // Numbered copies are ordered by value, so -10 is newer than -2, where plain text order would
    // reverse them, and the name without a number is the oldest of its second. The text file and
    // the name whose twenty digits overflow a 64-bit integer are left out. The files are empty, so
    // the listing goes by name and not by content.
    for (const char* name :
         {"velmora-20260101-090000.png", "velmora-20260101-090000-2.png", "velmora-20260101-090000-10.png",
          "velmora-20251231-235959.png", "notes.txt", "velmora-20260101-090000-99999999999999999999.png"})
        std::fclose(std::fopen((gallery::folder() + "/" + name).c_str(), "wb"));
    std::vector<std::string> names;
    for (const std::string& path : gallery::keptPhotos())
        names.push_back(std::filesystem::path(path).filename().string());
    EXPECT_EQ(names,
              (std::vector<std::string>{"velmora-20260101-090000-10.png", "velmora-20260101-090000-2.png",
                                        "velmora-20260101-090000.png", "velmora-20251231-235959.png"}));
}

}  // namespace
}  // namespace menu_test
