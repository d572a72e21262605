// What a young player meets beside the levels' own art: the pointing hand of the hints, the celebration
// star, the finished-level badge, the keep and gallery buttons and the gallery's panel.
#include <cmath>

#include "tools/assetgen/core.h"
#include "tools/assetgen/recipes/util.h"

namespace assetgen {
namespace {

// A cartoon hand pointing up with its index finger; the fingertip is at (0, 46) of the 100-unit box.
void pointingHand(cairo_t* cr) {
    // index finger
    roundRect(cr, -9, 0, 18, 50, 9);
    fillInk(cr, pal::white, 3.5);
    // palm with the folded fingers
    smoothClosed(cr, {{-10, 8}, {-24, 2}, {-30, -20}, {-22, -44}, {4, -48}, {26, -36}, {28, -10}, {12, 6}});
    fillInk(cr, pal::white, 3.5);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 2 + k * 8, 2 - k * 2);
        cairo_line_to(cr, 4 + k * 8, -12 - k * 2);
        strokeInk(cr, 2.5);
    }
    // thumb
    smoothClosed(cr, {{-12, -4}, {-30, 4}, {-36, -4}, {-26, -16}, {-14, -16}});
    fillInk(cr, pal::white, 3.5);
    // cuff
    roundRect(cr, -22, -58, 46, 14, 6);
    fillInk(cr, pal::pinkDeep, 3.5);
    gloss(cr, -2, 30, 3, 8, 0.5);
}

}  // namespace

// The hint's hand.
RECIPE("hintHand") {
    c.boxFrame(100);
    pointingHand(c.cr);
}

// The big celebration star with sparkles round it.
RECIPE("rewardStar") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        sparkle4(cr, 44 * std::cos(a), 44 * std::sin(a), k % 2 ? 4 : 6);
    }
    star(cr, 0, -2, 36, 17);
    source(cr, pal::white);
    cairo_fill(cr);
    star(cr, 0, -2, 29, 14);
    fillInk(cr, pal::lemon, 3);
    star(cr, 0, -2, 16, 7.5);
    source(cr, pal::gold, 0.5);
    cairo_fill(cr);
    gloss(cr, -8, 10, 8, 5, 0.7);
}

// The badge of a finished level: a pink medal with a gold star, unlike the map's plain twinkling stars.
RECIPE("levelBadge") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    circle(cr, 0, 0, 46);
    fillInk(cr, pal::pinkDeep, 4);
    circle(cr, 0, 0, 36);
    fillInk(cr, pal::white, 2.5);
    star(cr, 0, -1, 30, 14);
    fillInk(cr, pal::lemon, 3);
    gloss(cr, -8, 10, 7, 4, 0.7);
}

// A candy button with a heart: the keep button of the photo.
RECIPE("heartButton") {
    c.boxFrame(100);
    buttonBase(c.cr, colorParam(c, "color", pal::rose), 44);
    heart(c.cr, 0, -2, 40);
    fillInk(c.cr, pal::white, 3.5);
    gloss(c.cr, -8, 6, 5, 3, 0.7);
}

// The gallery's strip panel: a soft rounded card.
RECIPE("galleryPanel") {
    c.pixelFrame();
    cairo_t* cr = c.cr;
    const double w = c.w - 12, h = c.h - 12;
    roundRect(cr, -w / 2, -h / 2, w, h, 36);
    fillVGrad(cr, lighter(pal::lilac, 0.5), lighter(pal::pink, 0.4), -h / 2, h / 2, true);
    strokeInk(cr, 5);
    roundRect(cr, -w / 2 + 16, -h / 2 + 16, w - 32, h - 32, 26);
    strokeInk(cr, 3, pal::white, 0.8);
}

}  // namespace assetgen
