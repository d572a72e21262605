// Wings decoration and photo shoot: the wing designs in three matching parts (silhouette, inner panels,
// outlines), the stand, brushes, stickers, and the photo shoot's panel, icons and list pictures.
#include <cmath>

#include "tools/assetgen/core.h"
#include "tools/assetgen/recipes/scenery.h"
#include "tools/assetgen/recipes/util.h"

namespace assetgen {
namespace {

using Pts = std::vector<std::pair<double, double>>;

// Wing lobes in pixels from the image centre (y up), for the right side; the left side mirrors them.
Pts upperLobe(int design) {
    double s = design == 2 ? 1.05 : 1;
    return {{18 * s, 24},  {80 * s, 150}, {200 * s, 236}, {286 * s, 200},
            {290 * s, 70}, {215 * s, 2},  {60 * s, -14}};
}
Pts lowerLobe(int design) {
    double d = design == 3 ? 20 : 0;
    return {{18, -6}, {150, -30}, {272, -160 - d}, {256, -262 - d}, {160, -262}, {60, -170}, {16, -60}};
}
Pts innerUpper() {
    return {{60, 30}, {120, 130}, {215, 180}, {250, 110}, {205, 40}};
}
Pts innerLower() {
    return {{50, -40}, {150, -60}, {225, -170}, {175, -225}, {80, -150}};
}

Pts mirror(const Pts& p) {
    Pts m;
    for (auto [x, y] : p)
        m.push_back({-x, y});
    return m;
}

void lobes(cairo_t* cr, int design, bool inner) {
    for (int sd : {-1, 1}) {
        Pts u = inner ? innerUpper() : upperLobe(design), l = inner ? innerLower() : lowerLobe(design);
        smoothClosed(cr, sd < 0 ? mirror(u) : u);
        smoothClosed(cr, sd < 0 ? mirror(l) : l);
    }
}

}  // namespace

// Wing parts: part=1 whole silhouette (recoloured by tool 1, also the sticker hit shape), 2 inner panels
// (tool 2), 3 outlines and veins drawn on top. design=1..3.
RECIPE("wing") {
    c.pixelFrame();
    cairo_t* cr = c.cr;
    int part = intParam(c, "part", 1), design = intParam(c, "design", c.i);
    if (part == 1) {
        lobes(cr, design, false);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 20, 0, 0, 300);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.88, 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else if (part == 2) {
        lobes(cr, design, true);
        source(cr, hex(0xFFF4FA));
        cairo_fill(cr);
    } else {
        lobes(cr, design, false);
        strokeInk(cr, 6);
        lobes(cr, design, true);
        strokeInk(cr, 3.5, pal::ink, 0.8);
        for (int sd : {-1, 1}) {
            Pts veins[] = {{{20, 20}, {110, 120}, {220, 200}},
                           {{20, 10}, {160, 60}, {270, 120}},
                           {{20, -10}, {140, -100}, {220, -220}}};
            for (auto& v : veins) {
                if (sd < 0) v = mirror(v);
                smoothOpen(cr, v);
                strokeInk(cr, 2.5, pal::ink, 0.45);
            }
            for (int k = 0; k < 6; ++k) {
                double a = 0.3 + k * 0.35;
                sparkle4(cr, sd * (150 + 60 * std::cos(a)), 60 + 80 * std::sin(a) - k * 40, 7, pal::white);
            }
        }
        ellipse(cr, 0, -10, 14, 60);
        fillInk(cr, pal::lilacDeep, 4);
    }
}

RECIPE("wingStand") {
    c.designFrame();
    cairo_t* cr = c.cr;
    ellipse(cr, 320, 250, 120, 30);
    fillInk(cr, pal::woodDeep, 5);
    ellipse(cr, 320, 262, 100, 18);
    source(cr, pal::wood);
    cairo_fill(cr);
    roundRect(cr, 310, 255, 20, 340, 10);
    fillInk(cr, pal::wood, 4);
    roundRect(cr, 290, 585, 60, 30, 15);
    fillInk(cr, pal::pink, 4);
    heart(cr, 320, 640, 44);
    fillInk(cr, pal::pinkDeep, 4);
}

// The same art as its list picture (hairThumb tool=5), so the sticker is the one the child tapped.
RECIPE("stickerWing") {
    c.boxFrame(100);
    cairo_scale(c.cr, 0.92, 0.92);
    stickerArt(c.cr, intParam(c, "n", c.i));
}

// The photo shoot's category panel: a tall pill.
RECIPE("photoPanel") {
    c.localFrame();
    cairo_t* cr = c.cr;
    roundRect(cr, 4, 4, c.w - 8, c.h - 8, (c.w - 8) / 2.0);
    fillVGrad(cr, pal::white, pal::lilac, 4, c.h - 4, true);
    strokeInk(cr, 5);
}

// A backdrop in miniature on a card: v=backdrop
RECIPE("backdropThumb") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    thumbCard(cr, pal::sky);
    cairo_save(cr);
    roundRect(cr, -39, -35, 78, 74, 15);
    cairo_clip(cr);
    cairo_scale(cr, 0.09, 0.09);
    cairo_translate(cr, -320, -568);
    drawBackdrop(cr, "photo", intParam(c, "v", c.i));
    cairo_restore(cr);
}

// Effect pictures for the photo effects list: shape of the particle on a card.
RECIPE("effectThumb") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    thumbCard(cr, pal::lilac);
    int n = c.i;
    Rng rng("effect", n);
    for (int k = 0; k < 7; ++k) {
        double x = rng.uniform(-28, 28), y = rng.uniform(-26, 28), s = rng.uniform(9, 15);
        RGB col = pal::party(n + k);
        switch (n) {
            case 1:
                circle(cr, x, y, s * 0.8);
                fillRadial(cr, x, y, s, pal::white, pal::sky, 0.3, 0.9, true);
                strokeInk(cr, 2);
                break;
            case 2:  // snowflakes, as the effect's particles
                for (double w : {5.0, 2.6}) {
                    for (int a = 0; a < 3; ++a) {
                        double ang = a * M_PI / 3 + 0.3;
                        cairo_move_to(cr, x - s * std::cos(ang), y - s * std::sin(ang));
                        cairo_line_to(cr, x + s * std::cos(ang), y + s * std::sin(ang));
                    }
                    w > 3 ? strokeInk(cr, w) : strokeInk(cr, w, pal::sky);
                }
                break;
            case 3:
                heart(cr, x, y, s * 1.8);
                fillInk(cr, col, 2);
                break;
            case 4:
                ellipse(cr, x, y, s * 0.7, s * 0.85);
                fillInk(cr, col, 2);
                break;
            case 5:
                star(cr, x, y, s, s * 0.45);
                fillInk(cr, pal::lemon, 2);
                break;
            case 6:
                flower(cr, x, y, s * 0.8);
                fillInk(cr, col, 2);
                break;
            case 7:
                roundRect(cr, x - s * 0.6, y - s * 0.3, s * 1.2, s * 0.6, 2);
                fillInk(cr, col, 1.5);
                break;
            case 8:
                drop(cr, x, y, s * 1.5);
                fillInk(cr, pal::sky, 2);
                break;
            case 9:
                ellipse(cr, x - s * 0.4, y, s * 0.45, s * 0.55);
                ellipse(cr, x + s * 0.4, y, s * 0.45, s * 0.55);
                fillInk(cr, col, 2);
                break;
            default:
                sparkle4(cr, x, y, s, pal::gold);
                break;
        }
    }
}

}  // namespace assetgen
