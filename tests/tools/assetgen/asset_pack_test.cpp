// The generated art pack: every asset name the game's sources load exists, and the images whose pixels
// the game's logic reads have the properties it relies on.
//
// How names are found in the sources (app/, bridge/, scenes/, graphics/): every string literal that is a
// bare file name ending in .png, .plist, .vsh, .fsh or .mp3 (the sounds come from tools/soundgen). A plain
// name must exist in the generated pack or among the hand-written assets. A name with printf conversions
// ("SettingItem%d.png", "UseNail_Item_%d_%d.png") is covered when at least one file of the pack matches it,
// with each %d (or %i, %02d) standing for a number. Not checked: literals holding a "/" (paths built at run
// time) and the result images the game itself writes to its writable directory (HGS.png, HairPhoto.png,
// BGS.png, FairyPhoto.png, Velmora_PS.png). Names put together by string concatenation are invisible to this
// test; the game writes them as printf patterns instead.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pack_png.h"
#include "scenes/frame/SidePanel.h"
#include "scenes/levels/DressedCharacter.h"
#include "scenes/levels/Dressup.h"
#include "scenes/levels/FairyDacoration.h"
#include "scenes/levels/HairSpa.h"
#include "scenes/levels/SpaVIew.h"
#include "scenes/menu/LevelScreen.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPack = VELMORA_GENERATED_ASSETS_DIR;
const fs::path kHandWritten = VELMORA_SOURCE_ASSETS_DIR;
const fs::path kSource = VELMORA_SOURCE_DIR;

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    int alpha(int x, int y) const {  // y from the top; outside the image counts as transparent
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3];
    }
    // Alpha at a design point, for an image shown with its centre at (cx, cy) and the given scale.
    int alphaAtDesign(double x, double y, double cx, double cy, double scale) const {
        double px = w / 2.0 + (x - cx) / scale, py = h / 2.0 - (y - cy) / scale;
        return alpha(int(std::floor(px)), int(std::floor(py)));
    }
    // The straight colour and alpha at a design point, placed as alphaAtDesign places it.
    std::array<int, 4> colourAtDesign(double x, double y, double cx, double cy, double scale) const {
        const int px = int(std::floor(w / 2.0 + (x - cx) / scale)),
                  py = int(std::floor(h / 2.0 - (y - cy) / scale));
        if (alpha(px, py) == 0) return {0, 0, 0, 0};
        const unsigned char* c = &rgba[(static_cast<size_t>(py) * w + px) * 4];
        return {c[0], c[1], c[2], c[3]};
    }
};

Image load(const std::string& name) {
    Image img;
    assetgen_test::PackPixels pixels;
    std::string error;
    if (!assetgen_test::readPackPng(kPack / name, &pixels, &error)) {
        ADD_FAILURE() << error;
        return img;
    }
    img.w = pixels.w;
    img.h = pixels.h;
    img.rgba = std::move(pixels.rgba);
    return img;
}

std::set<std::string> packFiles() {
    std::set<std::string> names;
    for (const fs::path& dir : {kPack, kHandWritten})
        if (fs::is_directory(dir))
            for (const auto& e : fs::directory_iterator(dir))
                names.insert(e.path().filename().string());
    return names;
}

// The source with // and /* */ comments blanked out (names in comments are examples, not loads).
std::string withoutComments(const std::string& src) {
    std::string out;
    out.reserve(src.size());
    for (size_t k = 0; k < src.size(); ++k) {
        char ch = src[k];
        if (ch == '"' || ch == '\'') {  // copy a literal whole
            size_t end = k + 1;
            while (end < src.size() && src[end] != ch && src[end] != '\n')
                end += src[end] == '\\' ? 2 : 1;
            out.append(src, k, end - k + 1);
            k = end;
        } else if (ch == '/' && k + 1 < src.size() && src[k + 1] == '/') {
            while (k < src.size() && src[k] != '\n')
                ++k;
            out += '\n';
        } else if (ch == '/' && k + 1 < src.size() && src[k + 1] == '*') {
            size_t end = src.find("*/", k + 2);
            k = end == std::string::npos ? src.size() : end + 1;
            out += ' ';
        } else {
            out += ch;
        }
    }
    return out;
}

std::set<std::string> namesInSources() {
    static const std::regex literal(R"re("([A-Za-z0-9_ %.\-]*\.(?:png|plist|vsh|fsh|mp3))")re");
    static const std::set<std::string> results = {"HGS.png", "HairPhoto.png", "BGS.png", "FairyPhoto.png",
                                                  "Velmora_PS.png"};
    std::set<std::string> names;
    for (const char* dir : {"app", "bridge", "scenes", "graphics"}) {
        fs::path root = kSource / dir;
        if (!fs::is_directory(root)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            auto ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            std::string text = withoutComments(ss.str());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                std::string name = (*it)[1];
                if (name.find('/') != std::string::npos || results.count(name) || name.front() == '.')
                    continue;
                names.insert(name);
            }
        }
    }
    return names;
}

// "UseNail_Item_%d_%d.png" -> ^UseNail_Item_-?[0-9]+_-?[0-9]+\.png$
std::regex patternRegex(const std::string& pattern) {
    static const std::regex conversion(R"(%0?[0-9]*[di])");
    std::string out = "^";
    std::sregex_token_iterator it(pattern.begin(), pattern.end(), conversion, {-1, 0}), end;
    for (; it != end; ++it) {
        std::string piece = *it;
        if (std::regex_match(piece, conversion)) {
            out += "-?[0-9]+";
            continue;
        }
        for (char ch : piece) {
            if (std::strchr(".^$|()[]{}*+?\\", ch)) out += '\\';
            out += ch;
        }
    }
    return std::regex(out + "$");
}

}  // namespace

TEST(AssetPack, EveryNameTheGameLoadsIsInThePack) {
    auto files = packFiles();
    ASSERT_GT(files.size(), 900u) << "the pack in " << kPack << " looks incomplete; build target art_pack";
    auto names = namesInSources();
    ASSERT_FALSE(names.empty()) << "no asset names found in the game sources";
    std::vector<std::string> missing;
    for (const auto& name : names) {
        if (name.find('%') == std::string::npos) {
            if (!files.count(name)) missing.push_back(name);
            continue;
        }
        std::regex re = patternRegex(name);
        bool any = false;
        for (const auto& f : files)
            if (std::regex_match(f, re)) {
                any = true;
                break;
            }
        if (!any) missing.push_back(name);
    }
    EXPECT_TRUE(missing.empty()) << "names loaded by the game without art or sound: "
                                 << ::testing::PrintToString(missing);
}

// Images are stored cropped to what shows, with one clear pixel around it inside the image.
TEST(AssetPack, ImagesAreStoredTrimmedToWhatShowsWithAClearPixelAround) {
    std::ifstream table(kPack / "trim.tsv");
    size_t rows = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        int w = 0, h = 0, left = 0, top = 0;
        ASSERT_TRUE(std::getline(fields, name, '\t') && (fields >> w >> h >> left >> top)) << line;
        SCOPED_TRACE(name);
        ++rows;
        assetgen_test::PackPixels s;
        std::string error;
        ASSERT_TRUE(assetgen_test::readStoredPng(kPack / name, &s, &error)) << error;
        ASSERT_TRUE(left >= 0 && top >= 0 && left + s.w <= w && top + s.h <= h);
        auto alpha = [&](int x, int y) { return s.rgba[(size_t(y) * s.w + x) * 4 + 3]; };
        auto clearRow = [&](int y) {
            for (int x = 0; x < s.w; ++x)
                if (alpha(x, y)) return false;
            return true;
        };
        auto clearColumn = [&](int x) {
            for (int y = 0; y < s.h; ++y)
                if (alpha(x, y)) return false;
            return true;
        };
        if (s.w == 1 && s.h == 1) continue;  // nothing shows
        // Each cut side has exactly one clear pixel before what shows.
        EXPECT_TRUE(left == 0 || (clearColumn(0) && !clearColumn(1))) << "left";
        EXPECT_TRUE(top == 0 || (clearRow(0) && !clearRow(1))) << "top";
        EXPECT_TRUE(left + s.w == w || (clearColumn(s.w - 1) && !clearColumn(s.w - 2))) << "right";
        EXPECT_TRUE(top + s.h == h || (clearRow(s.h - 1) && !clearRow(s.h - 2))) << "bottom";
    }
    EXPECT_GT(rows, 800u) << "most images have room to trim";
}

// Each packed image sits in its page as stored, its edge repeated one texel around it, apart from every
// other image of the page, so sampling it from the page reads what sampling its own file would.
TEST(AssetPack, AtlasPagesHoldEachImageAsStoredWithItsEdgeRepeatedAround) {
    std::ifstream table(kPack / "atlas.tsv");
    std::map<std::string, assetgen_test::PackPixels> pages;
    std::map<std::string, std::vector<std::array<int, 4>>> taken;  // each page's boxes, borders included
    size_t rows = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, page;
        int left = 0, top = 0, w = 0, h = 0;
        ASSERT_TRUE(std::getline(fields, name, '\t') && std::getline(fields, page, '\t') &&
                    (fields >> left >> top >> w >> h))
            << line;
        SCOPED_TRACE(name);
        ++rows;
        std::string error;
        if (!pages.count(page)) {
            ASSERT_TRUE(assetgen_test::readStoredPng(kPack / page, &pages[page], &error)) << error;
        }
        const assetgen_test::PackPixels& p = pages[page];
        assetgen_test::PackPixels s;
        ASSERT_TRUE(assetgen_test::readStoredPng(kPack / name, &s, &error)) << error;
        ASSERT_EQ(s.w, w);
        ASSERT_EQ(s.h, h);
        ASSERT_TRUE(left >= 1 && top >= 1 && left + w + 1 <= p.w && top + h + 1 <= p.h)
            << "room for the border";
        int wrong = 0;
        for (int y = -1; y <= h; ++y)
            for (int x = -1; x <= w; ++x) {
                const int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
                wrong += std::memcmp(&p.rgba[(size_t(top + y) * size_t(p.w) + size_t(left + x)) * 4],
                                     &s.rgba[(size_t(sy) * size_t(w) + size_t(sx)) * 4], 4) != 0;
            }
        EXPECT_EQ(wrong, 0) << "texels unlike the stored image or its repeated edge";
        const std::array<int, 4> box{left - 1, top - 1, left + w + 1, top + h + 1};
        for (const auto& o : taken[page])
            EXPECT_FALSE(box[0] < o[2] && o[0] < box[2] && box[1] < o[3] && o[1] < box[3])
                << "overlaps another";
        taken[page].push_back(box);
    }
    EXPECT_GT(rows, 400u) << "the scenes' art is packed";
    for (const auto& [page, pixels] : pages)
        EXPECT_LE(std::max(pixels.w, pixels.h), 2048) << page;
}

TEST(AssetPack, PatternRuleMatchesNumbersOnly) {
    EXPECT_TRUE(std::regex_match("SettingItem3.png", patternRegex("SettingItem%d.png")));
    EXPECT_TRUE(std::regex_match("UseNail_Item_1_16.png", patternRegex("UseNail_Item_1_1%d.png")));
    EXPECT_FALSE(std::regex_match("SettingItemX.png", patternRegex("SettingItem%d.png")));
    EXPECT_FALSE(std::regex_match("SettingItem3Apng", patternRegex("SettingItem%d.png")));
}

// The nail dots of the nail scene and points between the nails (design units; hand at (325, 588)).
TEST(AssetPack, NailStencilsAreOpaqueOnTheNailsAndClearBetweenThem) {
    const double dots[5][2] = {{54, 675}, {215, 977}, {316, 1023}, {402, 988}, {545, 852}};
    for (int shape = 0; shape <= 6; ++shape) {
        SCOPED_TRACE(shape);
        Image s = load("UseNail_Item_1_1" + std::to_string(shape) + ".png");
        for (const auto& d : dots)
            EXPECT_EQ(s.alphaAtDesign(d[0], d[1], 325, 588, 1), 255) << d[0] << "," << d[1];
        for (int k = 0; k + 1 < 5; ++k) {
            double mx = (dots[k][0] + dots[k + 1][0]) / 2, my = (dots[k][1] + dots[k + 1][1]) / 2;
            EXPECT_EQ(s.alphaAtDesign(mx, my, 325, 588, 1), 0)
                << "between nails " << k + 1 << " and " << k + 2;
        }
        EXPECT_EQ(s.alphaAtDesign(330, 540, 325, 588, 1), 0) << "back of the hand";
    }
}

TEST(AssetPack, BlankChoicesAreBlank) {
    for (const char* name : {"UseNail_Item_2_0.png", "UseNail_Item_3_0.png", "UseNail_Item_4_0.png",
                             "UseNail_Item_5_0.png", "UseNail_Item_6_0.png", "UseNail_Item_9_0.png",
                             "SpaCacumber_0.png", "HairDecorationUseItem_4_0.png"}) {
        Image img = load(name);
        bool clear = !img.rgba.empty();
        for (int y = 0; y < img.h && clear; ++y)
            for (int x = 0; x < img.w && clear; ++x)
                clear = img.alpha(x, y) == 0;
        EXPECT_TRUE(clear) << name;
    }
}

// Hair drawings and tint shapes are shown at (267, 525), scale 0.5; the hit shape at (317, 586), scale 1;
// the white base at (320, 568), scale 1.
TEST(AssetPack, HitShapesCoverTheirHairAndTheWhiteBaseCoversEveryHitShape) {
    Image white = load("WhitePart.png");
    for (int style = 1; style <= 10; ++style) {
        SCOPED_TRACE(style);
        std::string n = std::to_string(style);
        Image hit = load("DummyHairWhitePart_" + n + ".png");
        for (const std::string& layer :
             {"HairDecorationUseItem_1_" + n + ".png", "HairDecorationUseItem_1_" + n + "_1.png"}) {
            Image hair = load(layer);
            long drawn = 0, uncovered = 0;
            for (int y = 0; y < hair.h; ++y)
                for (int x = 0; x < hair.w; ++x) {
                    if (hair.alpha(x, y) == 0) continue;
                    ++drawn;
                    double dx = 267 + 0.5 * (x + 0.5 - hair.w / 2.0),
                           dy = 525 + 0.5 * (hair.h / 2.0 - y - 0.5);
                    if (hit.alphaAtDesign(dx, dy, 317, 586, 1) == 0) ++uncovered;
                }
            EXPECT_GT(drawn, 10000) << layer;
            EXPECT_EQ(uncovered, 0) << layer;
        }
        long outside = 0;
        for (int y = 0; y < hit.h; ++y)
            for (int x = 0; x < hit.w; ++x) {
                if (hit.alpha(x, y) == 0) continue;
                double dx = 317 + (x + 0.5 - hit.w / 2.0), dy = 586 + (hit.h / 2.0 - y - 0.5);
                if (white.alphaAtDesign(dx, dy, 320, 568, 1) != 255) ++outside;
            }
        EXPECT_EQ(outside, 0);
    }
}

// The wings scene drops its stickers at its spots and tests them against "Fairy_Shape_1_1.png" shown at
// (326, 597), scale 0.6; the drag hint ends where a dragged sticker should be kept too. The saved wings
// come back behind the girl in the dress-up and the photo (at (275, 730), scale 0.7 to 0.8 as they beat):
// a sticker at a spot must stay in sight there, on every wing design, whatever she wears.
TEST(AssetPack, StickerSpotsLieOnTheWingsWhereTheGirlLeavesThemInSight) {
    using namespace character;
    std::vector<Image> wings;
    for (int design = 1; design <= 3; ++design)
        wings.push_back(load("Fairy_Shape_" + std::to_string(design) + "_1.png"));
    struct Layer {
        Image img;
        petal::Vec2 at;
        float scale;
    };
    std::vector<Layer> girl = {{load("DressupBody.png"), kBodyAt, 1},
                               {load("DressUpHand.png"), kHandAt, 1},
                               {load("DressUpRHand.png"), kRightHandAt, 1},
                               {load("Makeup_Face.png"), kFaceAt, kFaceScaleX},
                               {load("HairDecorationUseItem_1_1_1.png"), {255.5f, 780.5f}, 0.216f}};
    for (int n = 0; n <= 10; ++n)
        for (const std::string& item :
             {"DressupMainItem_2_" + std::to_string(n), "DressupMainItem_2_" + std::to_string(n) + "_1"})
            girl.push_back({load(item + ".png"), kDressBackAt, 1});
    for (int n = 0; n <= 10; ++n)
        for (int c : {1, 6})
            girl.push_back({load("DressupMainItem_" + std::to_string(c) + "_" + std::to_string(n) + ".png"),
                            kDressItemAt[c], 1});
    for (int k = 0; k < FairyDacoration::kSpotCount; ++k) {
        for (const petal::Vec2 p : {FairyDacoration::kStickerSpots[k], FairyDacoration::kHintEnds[k]})
            EXPECT_GT(wings[0].alphaAtDesign(p.x, p.y, 326, 597, 0.6), 200) << p.x << "," << p.y;
        const petal::Vec2 s = FairyDacoration::kStickerSpots[k];
        long hidden = 0, offWing = 0;
        for (int a = 0; a < 8; ++a) {  // the middle of a sticker: a disc of 22 units
            const double x = s.x + 22 * std::cos(a * M_PI / 4), y = s.y + 22 * std::sin(a * M_PI / 4);
            for (const Image& w : wings)
                offWing += w.alphaAtDesign(x, y, 326, 597, 0.6) <= 200;
            for (const float beat : {0.7f, 0.8f})
                for (const Layer& l : girl)
                    hidden += l.img.alphaAtDesign(275 + beat * (x - 320), 730 + 0.8 * (y - 568), l.at.x,
                                                  l.at.y, l.scale) >= 16;
        }
        EXPECT_EQ(offWing, 0) << "spot " << k + 1 << " at " << s.x << "," << s.y << " leaves the wings";
        EXPECT_EQ(hidden, 0) << "spot " << k + 1 << " at " << s.x << "," << s.y << " is hidden by the girl";
    }
}

// The wings scene makes sticker n when its list entry n is tapped: both show the same picture.
TEST(AssetPack, WingStickersAreTheOnesTheirListShows) {
    for (int n = 1; n <= 10; ++n) {
        const Image sticker = load("Fairy_DecorationStker_3_" + std::to_string(n) + ".png");
        const Image thumb = load("Fairy_DecorationThumb_3_" + std::to_string(n) + ".png");
        const int s = (sticker.h / 2 * sticker.w + sticker.w / 2) * 4,
                  t = (thumb.h / 2 * thumb.w + thumb.w / 2) * 4;
        if (sticker.rgba.empty() || thumb.rgba.empty() || sticker.rgba[size_t(s) + 3] == 0) continue;
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(sticker.rgba[size_t(s + c)], thumb.rgba[size_t(t + c)], 8) << "sticker " << n;
    }
}

TEST(AssetPack, BrushesHaveTheirShape) {
    // Faint and round: strokes pile forty stamps on a point, so the brush itself stays well below opaque.
    Image dot = load("DOT.png");
    const int middle = dot.alpha(dot.w / 2, dot.h / 2);
    EXPECT_GT(middle, 128) << "enough to clear an 8-bit pixel in one stamp";
    EXPECT_LT(middle, 200);
    EXPECT_EQ(dot.alpha(0, 0), 0);
    for (int x = dot.w / 2; x + 4 < dot.w; x += 4)
        EXPECT_GE(dot.alpha(x, dot.h / 2), dot.alpha(x + 4, dot.h / 2)) << "falls off from the middle";
    EXPECT_LT(dot.alpha(dot.w / 2, 2), 3) << "nothing left at the rim";
    // The spray's mist: round and soft, with no holes for the black base to show through.
    Image spray = load("comm_brushFb.png");
    EXPECT_GT(spray.alpha(spray.w / 2, spray.h / 2), 128);
    EXPECT_LT(spray.alpha(spray.w / 2, 0), 3) << "nothing left at the rim";
    long asymmetric = 0;
    for (int y = 0; y < spray.h; ++y)
        for (int x = 0; x < spray.w; ++x)
            asymmetric += std::abs(spray.alpha(x, y) - spray.alpha(spray.w - 1 - x, y)) > 2 ||
                          std::abs(spray.alpha(x, y) - spray.alpha(y, x)) > 2;
    EXPECT_EQ(asymmetric, 0) << "a round mist";
    for (int x = spray.w / 2; x + 3 < spray.w; x += 3)
        EXPECT_GE(spray.alpha(x, spray.h / 2), spray.alpha(x + 3, spray.h / 2))
            << "falls off from the middle";
}

// The hair spa raises its bubbles at these 73 points; they should all sit on the wet hair, shown at
// (306, 452), scale 1.
TEST(AssetPack, HairSpaBubbleSpotsLieOnTheHair) {
    Image hair = load("HairSpa_DHair.png");
    for (const petal::Vec2 s : HairSpa::kBubbleSpots)
        EXPECT_EQ(hair.alphaAtDesign(s.x, s.y, HairSpa::kHairAt.x, HairSpa::kHairAt.y, 1), 255)
            << s.x << "," << s.y;
}

namespace {

// The drawn (alpha > 16) part of an image shown with its centre at `at` and the given design scale, in
// design units (y up).
petal::Rect drawnBox(const Image& img, petal::Vec2 at, double scale = 1) {
    int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.alpha(x, y) > 16) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {at, {0, 0}};
    const double left = at.x + (x0 - img.w / 2.0) * scale, top = at.y + (img.h / 2.0 - y0) * scale;
    return {float(left), float(top - (y1 + 1 - y0) * scale), float((x1 + 1 - x0) * scale),
            float((y1 + 1 - y0) * scale)};
}

bool inside(const petal::Rect& inner, const petal::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

const petal::Rect kScreen{0, 0, 640, 1136};

TEST(AssetLayout, LevelMapRibbonsLieInsideTheScreenAndOffEveryBadge) {
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        const petal::Rect ribbon = drawnBox(load("Level_Title_" + std::to_string(level) + ".png"),
                                            LevelScreen::kIconPlaces[level - 1].title);
        EXPECT_GT(ribbon.size.width, 100);
        EXPECT_TRUE(inside(ribbon, kScreen));
        for (int badge = 1; badge <= LevelScreen::kLevelCount; ++badge) {
            const petal::Rect box = drawnBox(load("Level_Icon_" + std::to_string(badge) + "_1.png"),
                                             LevelScreen::kIconPlaces[badge - 1].icon);
            EXPECT_FALSE(ribbon.intersectsRect(box)) << "over badge " << badge;
        }
    }
}

// The hue of an image's mean colour over its opaque pixels, in degrees.
double meanHue(const Image& img) {
    double r = 0, g = 0, b = 0, n = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        if (img.rgba[i + 3] < 200) continue;
        const double k = std::max({img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]}) -
                         std::min({img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]});
        if (k < 30) continue;  // outlines and white highlights carry no hue
        r += img.rgba[i], g += img.rgba[i + 1], b += img.rgba[i + 2], ++n;
    }
    if (n == 0) return -1;
    r /= n, g /= n, b /= n;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    if (d <= 0) return 0;
    double h = mx == r ? std::fmod((g - b) / d, 6) : mx == g ? (b - r) / d + 2 : (r - g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

// Soap n of either spa raises "Bubble_Color_<n + 7>.png": its bubbles have the soap's colour.
TEST(AssetLayout, EachSoapAndItsBubblesShareOneHue) {
    for (int soap = 1; soap <= 3; ++soap) {
        SCOPED_TRACE(soap);
        const double bubble = meanHue(load("Bubble_Color_" + std::to_string(soap + 7) + ".png"));
        for (const std::string& icon : {"SpaPenalTool_" + std::to_string(soap) + ".png",
                                        "HairSpaPenalTool_" + std::to_string(soap + 7) + ".png"}) {
            const double hue = meanHue(load(icon));
            const double apart = std::min(std::abs(hue - bubble), 360 - std::abs(hue - bubble));
            EXPECT_LT(apart, 30) << icon << " " << hue << " against " << bubble;
        }
    }
}

// The face spa's dirt, as the scene stacks it over the face: dust 1 on top, then dust 2 to 5, then the two
// dirt layers over the body. The showers of pages 0, 1 and 2 clear dust 1, 2 and 3; the brushes of the last
// page dust 4 with dirt 1 and dust 5 with dirt 2. Each of those four pages takes away about a quarter of
// the dirt, all over the face and chin.
TEST(AssetLayout, EachFaceSpaPageWashesAQuarterOfTheDirtOffTheWholeFace) {
    struct Layer {
        Image img;
        petal::Vec2 at;
    };
    std::vector<Layer> stack;  // top first
    for (int n = 1; n <= 5; ++n)
        stack.push_back({load("SpaDust_" + std::to_string(n) + ".png"), SpaVIew::kDustAt});
    for (int n = 2; n >= 1; --n)
        stack.push_back({load("Spa_Last2Tool_Dirt_" + std::to_string(n) + ".png"), SpaVIew::kBodyAt});
    const Image body = load("Spa_Body.png"), mask = load("SpaMask_1.png");
    // Layers left on after each page: all, then without dust 1, 2, 3, then without dust 4 and dirt 1.
    const std::vector<std::vector<bool>> pages = {{1, 1, 1, 1, 1, 1, 1},
                                                  {0, 1, 1, 1, 1, 1, 1},
                                                  {0, 0, 1, 1, 1, 1, 1},
                                                  {0, 0, 0, 1, 1, 1, 1},
                                                  {0, 0, 0, 0, 1, 1, 0}};
    std::vector<double> dirt(pages.size(), 0);
    long points = 0, bare = 0, outside = 0;
    std::string firstOutside;
    for (int y = 380; y < 740; ++y) {
        int left = 640, right = -1;  // the mask's outline on this row
        for (int x = 100; x < 440; ++x)
            if (mask.alphaAtDesign(x + 0.5, y + 0.5, SpaVIew::kMaskAt.x, SpaVIew::kMaskAt.y, 1) > 0)
                left = std::min(left, x), right = std::max(right, x);
        for (int x = 100; x < 440; ++x) {
            const double dx = x + 0.5, dy = y + 0.5;
            const bool underMask =
                mask.alphaAtDesign(dx, dy, SpaVIew::kMaskAt.x, SpaVIew::kMaskAt.y, 1) == 255;
            int drawn = 0;
            for (const Layer& l : stack)
                drawn = std::max(drawn, l.img.alphaAtDesign(dx, dy, l.at.x, l.at.y, 1));
            if (drawn > 8 && (x < left - 2 || x > right + 2) && outside++ == 0)
                firstOutside = std::to_string(x) + "," + std::to_string(y);
            if (!underMask) continue;
            ++points;
            // The first three pages' dust each lie over the whole face.
            for (int k = 0; k < 3; ++k)
                if (stack[size_t(k)].img.alphaAtDesign(dx, dy, SpaVIew::kDustAt.x, SpaVIew::kDustAt.y, 1) <
                    20)
                    ++bare;
            const auto skin = body.colourAtDesign(dx, dy, SpaVIew::kBodyAt.x, SpaVIew::kBodyAt.y, 1);
            for (size_t p = 0; p < pages.size(); ++p) {
                double c[3] = {double(skin[0]), double(skin[1]), double(skin[2])};
                for (size_t k = stack.size(); k-- > 0;) {
                    if (!pages[p][k]) continue;
                    const auto d = stack[k].img.colourAtDesign(dx, dy, stack[k].at.x, stack[k].at.y, 1);
                    for (int i = 0; i < 3; ++i)
                        c[i] += (d[size_t(i)] - c[i]) * d[3] / 255.0;
                }
                dirt[p] += std::sqrt(std::pow(c[0] - skin[0], 2) + std::pow(c[1] - skin[1], 2) +
                                     std::pow(c[2] - skin[2], 2));
            }
        }
    }
    ASSERT_GT(points, 40000);
    for (double& d : dirt)
        d /= double(points);
    EXPECT_GT(dirt[0], 60) << "a plainly dirty face to start with";
    const double left[] = {1, 0.75, 0.5, 0.25, 0.125};
    for (size_t p = 1; p < pages.size(); ++p)
        EXPECT_NEAR(dirt[p] / dirt[0], left[p], 0.08) << "after page step " << p;
    EXPECT_LT(bare, points / 100) << "face points without the first pages' dust";
    EXPECT_EQ(outside, 0) << "dirt beyond the masks' outline, first at " << firstOutside;
}

// The shampoo page captures the body and the wet hair into a cover over the whole scene: the body must end
// under the tub's rim, or the cover hides the tub and its water. The shampoo is a light foam over the
// whole hair, in its shape; the candles light a good part of the wall.
TEST(AssetLayout, HairSpaCoverKeepsTheTubAndTheShampooIsALightFoamOnTheHair) {
    const Image body = load("HairSpa_Body.png"), tub = load("SpaWaterColor_0.png");
    long overTub = 0;
    for (int y = 0; y < body.h; ++y)
        for (int x = 0; x < body.w; ++x) {
            if (body.alpha(x, y) < 128) continue;
            const double dx = HairSpa::kHairAt.x + x + 0.5 - body.w / 2.0,
                         dy = HairSpa::kHairAt.y + body.h / 2.0 - y - 0.5;
            overTub += tub.alphaAtDesign(dx, dy, HairSpa::kBathAt.x, HairSpa::kBathAt.y, 1) > 128;
        }
    EXPECT_LT(overTub, 200) << "body pixels the cover would draw over the tub";

    const Image hair = load("HairSpa_DHair.png"), foam = load("hair_ShmpooLayer.png");
    ASSERT_EQ(foam.w, hair.w);
    ASSERT_EQ(foam.h, hair.h);
    long onHair = 0, thin = 0, dark = 0, offHair = 0;
    for (int y = 0; y < hair.h; ++y)
        for (int x = 0; x < hair.w; ++x) {
            const size_t i = (size_t(y) * hair.w + x) * 4;
            if (hair.alpha(x, y) == 0) {
                offHair += foam.alpha(x, y) > 16;
                continue;
            }
            if (hair.alpha(x, y) < 255 || hair.alpha(x - 6, y) < 255 || hair.alpha(x + 6, y) < 255 ||
                hair.alpha(x, y - 6) < 255 || hair.alpha(x, y + 6) < 255)
                continue;  // the hair's outline frames the foam
            ++onHair;
            thin += foam.alpha(x, y) < 240;
            dark += (foam.rgba[i] + foam.rgba[i + 1] + foam.rgba[i + 2]) / 3 < 170;
        }
    ASSERT_GT(onHair, 50000);
    EXPECT_LT(thin, onHair / 200) << "hair showing through the foam";
    EXPECT_LT(dark, onHair / 100) << "dark stripes or outlines in the foam";
    EXPECT_EQ(offHair, 0) << "foam beyond the hair's shape";

    for (int v = 1; v <= 4; ++v) {
        const Image candles = load("Candal_Use_" + std::to_string(v) + ".png");
        long lit = 0;
        for (int y = 0; y < candles.h; ++y)
            for (int x = 0; x < candles.w; ++x)
                lit += candles.alpha(x, y) > 48;
        EXPECT_GT(lit, 60000) << "candles " << v << " light too little of the wall";
    }
}

// The nail art's hand is one piece: no holes where its parts overlap, and its dark outline only along its
// outer edge; the back of the hand drawn again on top has the hand's own pixels.
TEST(AssetLayout, NailHandIsOnePieceOutlinedOnlyAtItsEdge) {
    const Image hand = load("NailView_Hand.png"), upper = load("NailView_Hand_1.png");
    ASSERT_FALSE(hand.rgba.empty());
    // Flood the clear pixels from the border: a clear pixel the flood does not reach is a hole.
    std::vector<char> outside(size_t(hand.w) * hand.h, 0);
    std::vector<int> todo;
    auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= hand.w || y >= hand.h || hand.alpha(x, y) >= 128) return;
        char& o = outside[size_t(y) * hand.w + x];
        if (!o) o = 1, todo.push_back(y * hand.w + x);
    };
    for (int x = 0; x < hand.w; ++x)
        reach(x, 0), reach(x, hand.h - 1);
    for (int y = 0; y < hand.h; ++y)
        reach(0, y), reach(hand.w - 1, y);
    while (!todo.empty()) {
        const int p = todo.back();
        todo.pop_back();
        reach(p % hand.w - 1, p / hand.w), reach(p % hand.w + 1, p / hand.w);
        reach(p % hand.w, p / hand.w - 1), reach(p % hand.w, p / hand.w + 1);
    }
    long holes = 0, innerLines = 0, mismatched = 0;
    auto nearOutside = [&](int x, int y) {
        for (int dy = -12; dy <= 12; ++dy)  // the outline's width, a little more in concave corners
            for (int dx = -12; dx <= 12; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= hand.w || py >= hand.h || outside[size_t(py) * hand.w + px])
                    return true;
            }
        return false;
    };
    for (int y = 0; y < hand.h; ++y)
        for (int x = 0; x < hand.w; ++x) {
            const size_t i = (size_t(y) * hand.w + x) * 4;
            if (hand.alpha(x, y) < 128) {
                holes += !outside[size_t(y) * hand.w + x];
                continue;
            }
            // Below the finger bases (design y 670) only: higher up, touching fingers keep their line.
            const bool palm = 588 + hand.h / 2.0 - y < 670;
            if (palm && hand.rgba[i] + hand.rgba[i + 1] + hand.rgba[i + 2] < 3 * 110 && !nearOutside(x, y))
                ++innerLines;
            if (upper.alpha(x, y) >= 64)
                for (int c = 0; c < 3; ++c)
                    if (std::abs(upper.rgba[i + size_t(c)] - hand.rgba[i + size_t(c)]) > 12) {
                        ++mismatched;
                        break;
                    }
        }
    EXPECT_EQ(holes, 0) << "gaps inside the hand";
    EXPECT_EQ(innerLines, 0) << "outline pixels inside the hand";
    EXPECT_EQ(mismatched, 0) << "the back of the hand differs from the hand under it";
}

// A nail design lies under the nail mask over the polish: it must cover every nail shape, or polish shows
// past it. Pattern motifs on the back of the hand stay whole, clear of the hand's edge.
TEST(AssetLayout, NailDesignsCoverEveryNailShapeAndPatternsStayWhole) {
    std::vector<Image> stencils;
    for (int shape = 0; shape <= 6; ++shape)
        stencils.push_back(load("UseNail_Item_1_1" + std::to_string(shape) + ".png"));
    for (int tool : {3, 4})
        for (int n = 1; n <= 10; ++n) {
            const std::string name =
                "UseNail_Item_" + std::to_string(tool) + "_" + std::to_string(n) + ".png";
            const Image design = load(name);
            for (size_t shape = 0; shape < stencils.size(); ++shape) {
                long bare = 0;
                const Image& st = stencils[shape];
                for (int y = 0; y < st.h; ++y)
                    for (int x = 0; x < st.w; ++x)
                        bare += st.alpha(x, y) == 255 && design.alpha(x, y) < 128;
                EXPECT_EQ(bare, 0) << name << " leaves nail shape " << shape << " bare";
            }
        }
    const Image back = load("NailView_Hand_1.png");
    for (int n = 1; n <= 10; ++n) {
        const std::string name = "UseNail_Item_6_" + std::to_string(n) + ".png";
        const Image pattern = load(name);
        long motif = 0, atEdge = 0;
        for (int y = 0; y < pattern.h; ++y)
            for (int x = 0; x < pattern.w; ++x) {
                if (pattern.alpha(x, y) <= 16) continue;
                ++motif;
                // The pattern is shown at (299, 542), the hand at (325, 588), both at scale 1.
                const double dx = 299 + x + 0.5 - pattern.w / 2.0, dy = 542 + pattern.h / 2.0 - y - 0.5;
                for (const auto& d : {std::pair<int, int>{-5, 0}, {5, 0}, {0, -5}, {0, 5}})
                    if (back.alphaAtDesign(dx + d.first, dy + d.second, 325, 588, 1) < 255) {
                        ++atEdge;
                        break;
                    }
            }
        EXPECT_GT(motif, 3000) << name;
        EXPECT_EQ(atEdge, 0) << name << " has motifs cut by the hand's edge";
    }
}

// The visible area of a window, in design units, as the launch adapts the design frame to it.
struct ScreenShape {
    int w, h;
    petal::Size visible() const {
        return 640.0 / 1136 >= double(w) / h ? petal::Size(640, float(h * 640.0 / w))
                                             : petal::Size(float(w * 1136.0 / h), 1136);
    }
    petal::Vec2 gameLayerAt() const {
        const petal::Size v = visible();
        return {(v.width - 640) / 2, (v.height - 1136) / 2};
    }
    petal::Vec2 edgeMargin() const {  // LongdeviceScaleXDiff, LongdeviceScaleYDiff
        const petal::Size v = visible();
        return {v.width > 640 ? 35.f : 0.f, v.height > 1136 + 35 ? 35.f : 0.f};
    }
};
// The shapes the game is looked at in, from 9:21 to 3:4.
const ScreenShape kShapes[] = {{1080, 2520}, {1080, 2340}, {640, 1136}, {1536, 2048}};

petal::Rect unite(const petal::Rect& a, const petal::Rect& b) {
    if (a.size.width <= 0) return b;
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

// Each category's zoom of the dress-up keeps its items and the part of the girl they are worn on in view.
TEST(AssetLayout, DressUpZoomsKeepTheItemAndHerFigureForItInView) {
    using namespace character;
    const petal::Rect face = drawnBox(load("Makeup_Face.png"), kFaceAt, kFaceScaleX);
    const petal::Rect body = drawnBox(load("DressupBody.png"), kBodyAt);
    const petal::Rect arm =
        unite(drawnBox(load("DressUpHand.png"), kHandAt), drawnBox(load("DressUpLHand.png"), kHandAt));
    const petal::Rect figure[kCategoryCount + 1] = {{},   face, body, face, unite(face, {220, 700, 100, 80}),
                                                    body, arm};
    for (int c = 1; c <= kCategoryCount; ++c) {
        petal::Rect items = figure[c];
        for (int n = 1; n <= 10; ++n)
            items = unite(items, drawnBox(load("DressupMainItem_" + std::to_string(c) + "_" +
                                               std::to_string(n) + ".png"),
                                          kDressItemAt[c]));
        for (const ScreenShape& shape : kShapes) {
            const petal::Size v = shape.visible();
            const petal::Vec2 anchor{v.width / 2, v.height / 2},
                at = shape.gameLayerAt() + Dressup::kZoom[c].shift;
            const float s = Dressup::kZoom[c].scale;
            auto world = [&](petal::Vec2 p) { return at + anchor + (p - anchor) * s; };
            const petal::Vec2 lo = world(items.origin), hi = world({items.maxX(), items.maxY()});
            EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= v.width && hi.y <= v.height)
                << "category " << c << " at " << shape.w << "x" << shape.h << ": " << lo.x << "," << lo.y
                << " to " << hi.x << "," << hi.y;
        }
    }
}

// Held items sit in the raised fist; the category buttons, drawn over the side panel, leave its list clear.
TEST(AssetLayout, DressUpHeldItemsAreInTheFistAndButtonsClearTheList) {
    const petal::Vec2 fist = character::kHandAt;
    for (int n = 1; n <= 10; ++n) {
        const Image item = load("DressupMainItem_6_" + std::to_string(n) + ".png");
        const petal::Vec2 at = character::kDressItemAt[6];
        bool held = false;
        for (int dy = -12; dy <= 12 && !held; ++dy)
            for (int dx = -12; dx <= 12 && !held; ++dx)
                held = item.alphaAtDesign(fist.x + dx, fist.y + dy, at.x, at.y, 1) > 128;
        EXPECT_TRUE(held) << "held item " << n << " is not in the fist";
    }
    const Image panel = load("DressupSidePenal.png"), thumb = load("DressupSubThumb_1_1.png");
    for (const ScreenShape& shape : kShapes) {
        const petal::Size v = shape.visible();
        const petal::Vec2 r{v.width / 640, v.height / 1136}, margin = shape.edgeMargin();
        const float panelX = frame::kThumbPanelShownAt.x * r.x + margin.x / 1.5f;
        const float column = float(panelX - panel.w / 2.0 + panel.w * frame::kThumbColumnShare);
        const float listLeft = drawnBox(thumb, {column, 500}).minX();
        for (int i = 1; i <= character::kCategoryCount; ++i) {
            const petal::Rect button = drawnBox(load("DressupMainThumb_" + std::to_string(i) + ".png"),
                                                {Dressup::kCategoryShownX * r.x + 1.5f * margin.x, 500});
            EXPECT_LT(button.maxX(), listLeft) << "button " << i << " at " << shape.w << "x" << shape.h;
        }
    }
}

// The tool tray reaches the screen's foot on every shape, and the strip under the design frame, seen below
// it when the scene is squeezed for the banner, goes on in the tray's own colour: nothing dark shows.
TEST(AssetLayout, TheToolTrayReachesTheFootAndTheStripUnderItMatchesIt) {
    const Image tray = load("HairSpaDownPenal.png"), strip = load("DDBlack_Part.png");
    for (const ScreenShape& shape : kShapes) {
        const petal::Size v = shape.visible();
        const petal::Rect box = drawnBox(tray, {320 * v.width / 640, 140 * v.height / 1136});
        EXPECT_LE(box.minY(), 0) << shape.w << "x" << shape.h;
        EXPECT_LE(box.minX(), 0) << shape.w << "x" << shape.h;
        EXPECT_GE(box.maxX(), v.width) << shape.w << "x" << shape.h;
    }
    const size_t foot = (size_t(tray.h - 10) * tray.w + tray.w / 2) * 4, top = size_t(strip.w / 2) * 4;
    ASSERT_EQ(strip.alpha(strip.w / 2, 0), 255);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(strip.rgba[top + size_t(c)], tray.rgba[foot + size_t(c)], 6) << "channel " << c;
}

// The wings' paint pots offer the palette's ten colours: each pot shows all of them.
TEST(AssetLayout, WingPaintPotsShowTheColoursTheyOffer) {
    const std::array<std::array<int, 3>, 10> palette = {{{0, 156, 255},
                                                         {7, 213, 3},
                                                         {236, 147, 178},
                                                         {255, 138, 0},
                                                         {255, 0, 139},
                                                         {252, 0, 255},
                                                         {255, 0, 0},
                                                         {0, 254, 255},
                                                         {58, 61, 255},
                                                         {255, 252, 0}}};
    for (int pot = 1; pot <= 2; ++pot) {
        const Image img = load("Fairy_Decoration_" + std::to_string(pot) + ".png");
        for (size_t k = 0; k < palette.size(); ++k) {
            long near = 0;
            for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
                if (img.rgba[i + 3] == 255 && std::abs(img.rgba[i] - palette[k][0]) < 24 &&
                    std::abs(img.rgba[i + 1] - palette[k][1]) < 24 &&
                    std::abs(img.rgba[i + 2] - palette[k][2]) < 24)
                    ++near;
            EXPECT_GT(near, 40) << "pot " << pot << " lacks colour " << k + 1;
        }
    }
}

// The side panels where the frame shows them, on every shape: inside the screen with their frame, and every
// list's thumbnails inside the panel.
TEST(AssetLayout, SidePanelsAndTheirListsLieInsideEveryScreen) {
    std::vector<std::string> thumbs;
    static const std::regex listImage(R"(.*(Thumb_|SpaCacumber_[1-8]).*\.png)");
    for (const std::string& name : packFiles())
        if (std::regex_match(name, listImage) && name.find("MainThumb") == std::string::npos)
            thumbs.push_back(name);
    ASSERT_GT(thumbs.size(), 100u);
    for (const char* name : {"NailViewSidePenal.png", "DressupSidePenal.png"}) {
        const Image panel = load(name);
        for (const ScreenShape& shape : kShapes) {
            const petal::Size v = shape.visible();
            const petal::Vec2 shown{frame::kThumbPanelShownAt.x * v.width / 640 + shape.edgeMargin().x / 1.5f,
                                    frame::kThumbPanelShownAt.y * v.height / 1136};
            const petal::Rect box = drawnBox(panel, shown);
            EXPECT_TRUE(inside(box, {4, 4, v.width - 8, v.height - 8}))
                << name << " at " << shape.w << "x" << shape.h << ": " << box.minX() << ".." << box.maxX();
            const petal::Vec2 column{float(shown.x - panel.w / 2.0 + panel.w * frame::kThumbColumnShare),
                                     shown.y};
            for (const std::string& thumb : thumbs) {
                const petal::Rect t = drawnBox(load(thumb), column);
                EXPECT_TRUE(t.minX() >= box.minX() && t.maxX() <= box.maxX())
                    << thumb << " out of " << name << " at " << shape.w << "x" << shape.h;
            }
        }
    }
}

// Every backdrop covers the whole screen round the design frame, from 9:21 to 3:4.
TEST(AssetLayout, BackdropsReachEveryEdge) {
    static const std::regex backdrop(R"(.*(_Bg|Bg_[0-9]+|Background|SplashScreen)\.png)");
    int checked = 0;
    for (const std::string& name : packFiles()) {
        if (!std::regex_match(name, backdrop)) continue;
        ++checked;
        const Image img = load(name);
        for (const ScreenShape& shape : kShapes) {
            const petal::Size v = shape.visible();
            const petal::Rect box = drawnBox(img, shape.gameLayerAt() + petal::Vec2{320, 568});
            EXPECT_TRUE(inside({0, 0, v.width, v.height}, box))
                << name << " at " << shape.w << "x" << shape.h;
        }
    }
    EXPECT_GE(checked, 12);
}

}  // namespace
