// How the later levels' layers fit each other: each hairstyle's drawing and tint shape, the sticker spots
// of the hair decoration on every hairstyle, the wings' inner panels inside the silhouette that cuts the
// saved wings, and the make-up layers on the face. Images are placed as the scenes place them, in design
// units with the game layer at the origin.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "pack_png.h"

namespace {

// An image shown with its centre at (cx, cy) and scale s, in design units (y up).
struct Placed {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    double cx = 0, cy = 0, s = 1;

    int alpha(int col, int row) const {  // row from the top; outside counts as transparent
        if (col < 0 || row < 0 || col >= w || row >= h) return 0;
        return rgba[(size_t(row) * w + col) * 4 + 3];
    }
    int col(double x) const { return int(std::floor(w / 2.0 + (x - cx) / s)); }
    int row(double y) const { return int(std::floor(h / 2.0 - (y - cy) / s)); }
    // The largest alpha within r pixels of a design point: absorbs the half-pixel shifts between images
    // drawn at different scales.
    int alphaNear(double x, double y, int r) const {
        int best = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                best = std::max(best, alpha(col(x) + dx, row(y) + dy));
        return best;
    }
    double designX(int c) const { return cx + (c + 0.5 - w / 2.0) * s; }
    double designY(int r) const { return cy - (r + 0.5 - h / 2.0) * s; }
};

Placed load(const std::string& name, double cx, double cy, double s) {
    Placed p;
    p.cx = cx;
    p.cy = cy;
    p.s = s;
    assetgen_test::PackPixels pixels;
    std::string error;
    if (!assetgen_test::readPackPng(std::string(VELMORA_GENERATED_ASSETS_DIR) + "/" + name, &pixels,
                                    &error)) {
        ADD_FAILURE() << error;
        return p;
    }
    p.w = pixels.w;
    p.h = pixels.h;
    p.rgba = std::move(pixels.rgba);
    return p;
}

// Pixels of `inner` with alpha >= 128 (with edgesOnly, only those next to a more transparent one) that
// have no pixel of `outer` within r pixels. Returns their number and the first one's design point.
long misses(const Placed& inner, const Placed& outer, int r, std::string& first, bool edgesOnly = false) {
    long n = 0;
    for (int y = 0; y < inner.h; ++y)
        for (int x = 0; x < inner.w; ++x) {
            if (inner.alpha(x, y) < 128) continue;
            if (edgesOnly && inner.alpha(x - 2, y) >= 128 && inner.alpha(x + 2, y) >= 128 &&
                inner.alpha(x, y - 2) >= 128 && inner.alpha(x, y + 2) >= 128)
                continue;
            double dx = inner.designX(x), dy = inner.designY(y);
            if (outer.alphaNear(dx, dy, r) > 0) continue;
            if (n++ == 0) first = std::to_string(int(dx)) + "," + std::to_string(int(dy));
        }
    return n;
}

// Hair drawing and tint shape as the hair decoration shows them: (267, 525), scale 0.5; the hit shape on
// the scene layer at (317, 586), scale 1.
TEST(LevelLayers, EachHairstylesDrawingOutlinesItsTintShape) {
    for (int style = 1; style <= 10; ++style) {
        SCOPED_TRACE(style);
        std::string n = std::to_string(style);
        Placed lines = load("HairDecorationUseItem_1_" + n + ".png", 267, 525, 0.5);
        Placed shape = load("HairDecorationUseItem_1_" + n + "_1.png", 267, 525, 0.5);
        std::string at;
        // 10 pixels are 5 design units: a drawing shifted against its shape fails, the width of the
        // outline's stroke does not.
        EXPECT_EQ(misses(lines, shape, 10, at), 0) << "drawing off the tint shape at " << at;
        EXPECT_EQ(misses(shape, lines, 10, at, true), 0) << "tint shape's edge without an outline at " << at;
        long solid = 0, open = 0;  // the drawing lets the tint show through inside its outline
        for (int y = 0; y < shape.h; y += 4)
            for (int x = 0; x < shape.w; x += 4)
                if (shape.alpha(x, y) == 255) ++solid, open += lines.alpha(x, y) < 255;
        EXPECT_GT(solid, 0);
        EXPECT_GT(open, solid / 2) << "the drawing covers its own tint";
    }
}

TEST(LevelLayers, HairStickerSpotsLieOnEveryHairstyle) {
    // A sticker made at a spot must survive every later hairstyle change (the pixel test against the
    // hit shape removes the ones that do not touch it).
    const double spots[3][2] = {{244, 834}, {366, 810}, {302, 857}};
    for (int style = 1; style <= 10; ++style) {
        Placed hit = load("DummyHairWhitePart_" + std::to_string(style) + ".png", 317, 586, 1);
        for (const auto& s : spots)
            EXPECT_GT(hit.alphaNear(s[0], s[1], 0), 0)
                << "style " << style << ", spot " << s[0] << "," << s[1];
    }
}

TEST(LevelLayers, WingPanelsLieInsideTheSilhouetteThatCutsTheSavedWings) {
    // "FairyPhoto.png" keeps only what lies inside part 1; panel colour outside it would be lost.
    Placed silhouette = load("Fairy_Shape_1_1.png", 326, 597, 1);
    Placed panels = load("Fairy_Shape_1_2.png", 326, 597, 1);
    std::string at;
    EXPECT_EQ(misses(panels, silhouette, 1, at), 0) << "panel outside the silhouette at " << at;
}

TEST(LevelLayers, MakeUpStaysOnTheFace) {
    // The layers lie over the face, which has holes at the eyes where the eye whites show.
    Placed face = load("Makeup_Face.png", 288, 753, 0.5);
    Placed whites = load("Makeup_EyeBackPart.png", 288, 753, 0.5);
    const int lists[][2] = {{2, 10}, {4, 10}, {10, 8}, {16, 10}, {22, 10}, {28, 16}, {30, 16}};
    for (const auto& l : lists)
        for (int k = 0; k <= l[1]; ++k) {
            std::string name = "MakeupItem_" + std::to_string(l[0]) + "_" + std::to_string(k) + ".png";
            Placed layer = load(name, 288, 753, 0.5);
            long off = 0;
            std::string at;
            for (int y = 0; y < layer.h; ++y)
                for (int x = 0; x < layer.w; ++x) {
                    if (layer.alpha(x, y) < 128) continue;
                    double dx = layer.designX(x), dy = layer.designY(y);
                    if (face.alphaNear(dx, dy, 2) || whites.alphaNear(dx, dy, 2)) continue;
                    if (off++ == 0) at = std::to_string(int(dx)) + "," + std::to_string(int(dy));
                }
            EXPECT_EQ(off, 0) << name << " reaches off the face at " << at;
        }
}

// The dress-up and the photo show the face at 0.1767 of the make-up level's scale: one pixel of a 640-wide
// phone covers about 6 x 6 pixels of a make-up layer. Blush and face paint must still read there: over
// the bare face, enough of those 6 x 6 blocks change colour plainly.
TEST(LevelLayers, BlushAndFacePaintReadAtTheDressUpsSize) {
    const Placed face = load("Makeup_Face.png", 288, 753, 0.5);
    const int block = 6;
    for (const auto& list : {std::pair<int, int>{4, 10}, {28, 16}})
        for (int n = 1; n <= list.second; ++n) {
            const std::string name =
                "MakeupItem_" + std::to_string(list.first) + "_" + std::to_string(n) + ".png";
            const Placed layer = load(name, 288, 753, 0.5);
            long plain = 0;
            for (int by = 0; by + block <= layer.h; by += block)
                for (int bx = 0; bx + block <= layer.w; bx += block) {
                    double bare[3] = {0, 0, 0}, made[3] = {0, 0, 0};
                    bool onFace = true;
                    for (int y = by; y < by + block; ++y)
                        for (int x = bx; x < bx + block; ++x) {
                            const size_t i = (size_t(y) * face.w + x) * 4;
                            onFace = onFace && face.rgba[i + 3] == 255;
                            const double a = layer.rgba[i + 3] / 255.0;
                            for (int c = 0; c < 3; ++c) {
                                bare[c] += face.rgba[i + size_t(c)];
                                made[c] += face.rgba[i + size_t(c)] * (1 - a) + layer.rgba[i + size_t(c)] * a;
                            }
                        }
                    if (!onFace) continue;
                    const double d =
                        std::sqrt(std::pow(made[0] - bare[0], 2) + std::pow(made[1] - bare[1], 2) +
                                  std::pow(made[2] - bare[2], 2)) /
                        (block * block);
                    plain += d > 70;
                }
            EXPECT_GE(plain, 60) << name << " fades into the face at the dress-up's size";
        }
}

}  // namespace
