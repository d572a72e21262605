// Hair decoration: the girl without hair, each hairstyle's line drawing, tint shape and hit shape, hair
// bands, hair stickers, tools and list pictures.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/core.h"
#include "tools/assetgen/girl.h"
#include "tools/assetgen/recipes/util.h"

namespace assetgen {

// Numbers pair up on shared art: 5 and 9 are larger versions of 1 and 3, and n also goes to icon()
// as the variant. Any number without its own case gets the default headband, so 4, 7 and 10 differ
// there only in ornament and tint.
void drawBand(cairo_t* cr, int n) {  // centred at the origin, about 200 x 110 units
    RGB c = pal::party(n);
    switch (n) {
        case 1:
        case 5:
            cairo_save(cr);
            cairo_scale(cr, n == 5 ? 2.4 : 1.9, n == 5 ? 2.4 : 1.9);
            icon(cr, "bow", n);
            cairo_restore(cr);
            break;
        case 2:
        case 8:
            cairo_save(cr);
            cairo_scale(cr, 2.0, 2.0);
            icon(cr, "flowerCrown", n);
            cairo_restore(cr);
            break;
        case 3:
        case 9:
            cairo_save(cr);
            cairo_scale(cr, n == 9 ? 2.3 : 1.8, n == 9 ? 2.3 : 1.8);
            icon(cr, "hat", n);
            cairo_restore(cr);
            break;
        case 6:  // bunny ears
            for (int sd : {-1, 1}) {
                smoothClosed(cr,
                             {{sd * 20, -20}, {sd * 30, 40}, {sd * 50, 60}, {sd * 62, 30}, {sd * 50, -20}});
                fillInk(cr, pal::white, 4);
                smoothClosed(cr,
                             {{sd * 30, -10}, {sd * 36, 30}, {sd * 48, 44}, {sd * 54, 24}, {sd * 44, -10}});
                source(cr, pal::pink);
                cairo_fill(cr);
            }
            cairo_new_sub_path(cr);
            // The new sub-path keeps cairo_arc from joining a line to an earlier point. The arc is
            // stroked twice, 14 wide and then 8 wide in pink, which leaves a 3 unit border on each
            // side.
            cairo_arc(cr, 0, -120, 100, 0.9, M_PI - 0.9);
            strokeInk(cr, 14);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, -120, 100, 0.9, M_PI - 0.9);
            strokeInk(cr, 8, pal::pink);
            break;
        default: {  // headbands with hearts, stars or pearls
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, -130, 110, 0.75, M_PI - 0.75);
            strokeInk(cr, 18);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, -130, 110, 0.75, M_PI - 0.75);
            strokeInk(cr, 11, c);
            for (int k = -2; k <= 2; ++k) {
                // Ornaments sit on the band's own circle, 0.28 radians apart about its top. k = 0
                // gives (0, -20) and k = 2 gives about (-58, -37), still inside the arc's ends.
                double a = M_PI / 2 + k * 0.28, x = 110 * std::cos(a), y = -130 + 110 * std::sin(a);
                if (n == 4)
                    heart(cr, x, y + 4, 30);
                else if (n == 7)
                    star(cr, x, y + 4, 17, 8);
                else
                    circle(cr, x, y, 9);
                fillInk(cr, n == 10 ? pal::white : lighter(c, 0.3), 3);
            }
            break;
        }
    }
}

// The girl of the hair decoration, without hair (hair layers go over her).
RECIPE("hairGirl") {
    c.designFrame();
    cairo_t* cr = c.cr;
    frames::hairDeco.apply(cr);
    drawTorso(cr, pal::lilac, -900);
    drawWholeFace(cr);
}

// One hairstyle layer: n=style, layer=lines|shape|hit, frame at the image's own position.
RECIPE("hair") {
    c.designFrame();
    cairo_t* cr = c.cr;
    frames::hairDeco.apply(cr);
    std::string layer = c.p.str("layer", "lines");
    // Any layer name other than shape or hit falls back to the line drawing.
    HairLayer l = layer == "shape" ? HairLayer::Shape : layer == "hit" ? HairLayer::Hit : HairLayer::Lines;
    drawHair(cr, intParam(c, "n", c.i), l);
}

RECIPE("band") {
    int n = intParam(c, "n", c.i);
    // Style 0 means no band, so the recipe leaves before it draws anything.
    if (n == 0) return;
    c.pixelFrame();
    // The smaller ratio keeps the band's proportions and fits it both ways. The 220 x 130 box
    // leaves about 10 units around the art; a 440 x 130 image gives min(2, 1) = 1.
    double k = std::min(c.w / 220.0, c.h / 130.0);
    cairo_scale(c.cr, k, k);
    drawBand(c.cr, n);
}

RECIPE("sticker") {
    c.boxFrame(100);
    cairo_scale(c.cr, 0.92, 0.92);
    stickerArt(c.cr, intParam(c, "n", c.i));
}

// List pictures of the hair decoration: tool=1 hairstyles, 2/3 colours, 4 bands, 5 stickers
RECIPE("hairThumb") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    int tool = intParam(c, "tool", c.i), n = intParam(c, "n", c.j);
    if (n == 0) {
        // Entry 0 is shown and never chosen: it heads its list with the tool's own picture.
        struct Header {
            const char* icon;
            int variant;
        };
        static const Header headers[] = {
            {"comb", 0}, {"comb", 0}, {"paintBrush", 0}, {"spray", 0}, {"bow", 1}};
        // The clamp keeps the index within 1 to 4, so slot 0 of the table is only a filler that
        // lets tool numbers index it directly.
        const Header& header = headers[std::clamp(tool, 1, 4)];
        thumbCard(cr, pal::lilac);
        cairo_scale(cr, 0.8, 0.8);
        icon(cr, header.icon, header.variant);
        return;
    }
    thumbCard(cr, tool == 5 ? pal::lemon : pal::lilac);
    cairo_save(cr);
    roundRect(cr, -40, -36, 80, 74, 15);
    // Clipping to the card's inside stops the scaled head, bands and stickers from spilling over
    // its border.
    cairo_clip(cr);
    if (tool == 1) {
        cairo_translate(cr, 0, 6);
        cairo_scale(cr, 0.115, 0.115);
        drawTorso(cr, pal::pink, -420);
        drawWholeFace(cr);
        drawHair(cr, n, HairLayer::Colored, hex(0x8A5A44));
    } else if (tool == 2 || tool == 3) {
        RGB col = pal::code(n);
        // The colour swatch is drawn without the card's clip, so the clip is dropped here. The
        // save further down this branch replaces the one used up, because the restore that ends
        // the recipe is shared by all branches.
        cairo_restore(cr);
        circle(cr, 0, 0, 28);
        fillRadial(cr, -8, 10, 40, lighter(col, 0.35), col, 1, 1, true);
        strokeInk(cr, 4);
        gloss(cr, -10, 12, 9, 6, 0.6);
        cairo_save(cr);
        cairo_translate(cr, 24, -22);
        cairo_scale(cr, 0.3, 0.3);
        icon(cr, tool == 2 ? "paintBrush" : "spray", n);
    } else if (tool == 4) {
        cairo_translate(cr, 0, -4);
        cairo_scale(cr, 0.34, 0.34);
        drawBand(cr, n);
    } else {
        cairo_scale(cr, 0.7, 0.7);
        stickerArt(cr, n);
    }
    cairo_restore(cr);
}

}  // namespace assetgen
