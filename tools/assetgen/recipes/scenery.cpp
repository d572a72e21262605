// Backdrops of the scenes, in design units; each covers the design frame and the extra margins that tall
// and wide screens show around it, from 3:4 tablets to 9:21 phones (x -110..750, y -232..1368).
#include "tools/assetgen/recipes/scenery.h"

#include <cmath>

namespace assetgen {
namespace {

// Paints a scene's background in layers from back to front, so the order of the calls is the order
// of depth. The theme name selects a branch of drawBackdrop, which starts with a sky or wallpaper
// over the whole area and then places windows, hills, furniture and sparkles on it. These four
// limits are shared by the helpers and reach about 10 units past the margins that screens can
// show. Random decoration is seeded with fixed names, which keeps a scene's scatter repeatable.
// Coordinates grow upwards, so floors and hills are filled from Y0 up.
const double X0 = -120, X1 = 760, Y0 = -240, Y1 = 1380;

// Covers the full area with opaque colour, so it has to be the first call of a scene; whatever was
// painted before it would be lost.
void sky(cairo_t* cr, RGB top, RGB bottom) {
    cairo_rectangle(cr, X0, Y0, X1 - X0, Y1 - Y0);
    fillVGrad(cr, top, bottom, Y0, Y1);
}

void wallpaper(cairo_t* cr, RGB base, RGB dots, int kind) {
    cairo_rectangle(cr, X0, Y0, X1 - X0, Y1 - Y0);
    fillVGrad(cr, lighter(base, 0.3), base, Y0, Y1);
    // The row has its own counter because y moves in steps of 70 from -220 and is always even, so
    // its parity could not tell rows apart. Odd rows shift by half a step: row 0 starts at x -110,
    // row 1 at -75.
    for (int y = int(Y0) + 20, row = 0; y < Y1; y += 70, ++row)
        for (int x = -110 + (row % 2) * 35; x < 760; x += 70) {
            if (kind == 0) {
                circle(cr, x, y, 8);
            } else if (kind == 1) {
                heart(cr, x, y, 18);
            } else if (kind == 2) {
                star(cr, x, y, 10, 4.5);
            } else {
                // Tiles of 60 on a pitch of 70 leave joints of 10. They are outlined instead of
                // filled, so the continue skips the fill that the other motifs share.
                roundRect(cr, x - 30, y - 30, 60, 60, 10);
                source(cr, dots, 0.45);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                continue;
            }
            source(cr, dots, 0.55);
            cairo_fill(cr);
        }
}

// top is the y of the floor's far edge, and the band fills all below it down to Y0. A scene calls
// this after the things that stand behind the floor, since it paints over their lower ends. The
// board lines shift 60 to the left whatever the height, so they look steeper on a taller floor.
void floorBand(cairo_t* cr, double top, RGB col) {
    cairo_rectangle(cr, X0, Y0, X1 - X0, top - Y0);
    fillVGrad(cr, col, darker(col, 0.08), Y0, top);
    cairo_move_to(cr, X0, top);
    cairo_line_to(cr, X1, top);
    strokeInk(cr, 5, pal::ink, 0.6);
    for (int x = -120; x < 760; x += 80) {
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x - 60, Y0);
        strokeInk(cr, 2, darker(col, 0.2), 0.35);
    }
}

void window(cairo_t* cr, double cx, double cy, double w, double h, RGB curtain) {
    roundRect(cr, cx - w / 2, cy - h / 2, w, h, w / 2);
    fillVGrad(cr, hex(0xCDEBFF), hex(0xFFF3FA), cy - h / 2, cy + h / 2, true);
    strokeInk(cr, 6);
    cloud(cr, cx - w * 0.15, cy + h * 0.1, w * 0.4, h * 0.14);
    fillInk(cr, pal::white, 3);
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_line_to(cr, cx, cy + h / 2 - w / 2 + 10);
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_line_to(cr, cx + w / 2, cy);
    strokeInk(cr, 6, pal::white);
    // a scalloped valance over the window
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - w / 2 - 30, cy + h / 2 + 30);
    // Six scallops share the width of w + 60. For the bathroom's 260 that makes 53.3 each. Their
    // control points lie 60 below the ends, so the hem dips 45: from 1110 to 1065, which is 15
    // under the window's top at 1080. Coming last, the valance hides that edge.
    for (int k = 0; k < 6; ++k) {
        double x0 = cx - w / 2 - 30 + k * (w + 60) / 6, x1 = x0 + (w + 60) / 6;
        cairo_curve_to(cr, x0, cy + h / 2 - 30, x1, cy + h / 2 - 30, x1, cy + h / 2 + 30);
    }
    cairo_line_to(cr, cx + w / 2 + 30, cy + h / 2 + 60);
    cairo_line_to(cr, cx - w / 2 - 30, cy + h / 2 + 60);
    cairo_close_path(cr);
    fillInk(cr, curtain, 5);
}

// y is the middle of the plank, so things standing on it belong at y + 10.
void shelf(cairo_t* cr, double x, double y, double w) {
    roundRect(cr, x - w / 2, y - 10, w, 20, 8);
    fillInk(cr, pal::wood, 5);
}

// y is a base level, not the crest. The control points range from y - 40 to y + 160 and a curve
// stays within theirs, so the ridge does too. That makes y - 40 the height up to which hills
// reliably cover what was painted earlier, and y + 160 a sufficient end for the gradient.
void hills(cairo_t* cr, double y, RGB a, RGB b) {
    cairo_move_to(cr, X0, Y0);
    cairo_line_to(cr, X0, y);
    cairo_curve_to(cr, 100, y + 160, 250, y - 40, 380, y + 60);
    cairo_curve_to(cr, 500, y + 150, 650, y + 20, X1, y + 80);
    cairo_line_to(cr, X1, Y0);
    cairo_close_path(cr);
    fillVGrad(cr, a, b, Y0, y + 160, true);
    strokeInk(cr, 5);
}

// base is the ground line and k scales the building but not its pen widths. The middle tower with
// its roof is 270 * k high: on the level map 985 + 0.52 * 270 = 1125, just under the design top of
// 1136. The front wall follows the towers to cover their lower parts, and the door follows the
// wall.
void castle(cairo_t* cr, double cx, double base, double k) {
    for (int t = -1; t <= 1; ++t) {
        double x = cx + t * 70 * k, hgt = (t == 0 ? 200 : 140) * k;
        roundRect(cr, x - 26 * k, base, 52 * k, hgt, 6);
        fillInk(cr, t ? pal::cream : pal::white, 4);
        cairo_move_to(cr, x - 34 * k, base + hgt);
        cairo_line_to(cr, x, base + hgt + 70 * k);
        cairo_line_to(cr, x + 34 * k, base + hgt);
        cairo_close_path(cr);
        fillInk(cr, t ? pal::pinkDeep : pal::lilacDeep, 4);
        roundRect(cr, x - 9 * k, base + hgt * 0.55, 18 * k, 26 * k, 9 * k);
        fillInk(cr, pal::sky, 3);
    }
    roundRect(cr, cx - 60 * k, base, 120 * k, 90 * k, 6);
    fillInk(cr, pal::cream, 4);
    roundRect(cr, cx - 18 * k, base, 36 * k, 55 * k, 18 * k);
    fillInk(cr, pal::pinkDeep, 4);
}

// The seed fixes the whole scatter, so equal arguments give equal sparkles. Positions cover the
// full area including the margins, which means that n is the count for the largest screen and a
// smaller one shows fewer.
void sparkles(cairo_t* cr, const std::string& seed, int n, RGB col, double alpha) {
    Rng rng(seed);
    for (int k = 0; k < n; ++k)
        sparkle4(cr, rng.uniform(X0, X1), rng.uniform(Y0, Y1), rng.uniform(6, 14), col, alpha);
}

// Its legs go straight down from the arc to the ground, so no screen sees them end in the air.
void rainbow(cairo_t* cr, double cx, double cy, double r, double ground) {
    // Six bands, each 16 further in than the last and drawn with a 16-unit pen, so they meet
    // without gaps. With r 420 their centre lines run from 420 down to 340. cairo_arc adds the
    // line from the current point to its start, and that line is the right leg.
    for (int k = 0; k < 6; ++k) {
        const double rk = r - k * 16;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx + rk, ground);
        cairo_arc(cr, cx, cy, rk, 0, M_PI);
        cairo_line_to(cr, cx - rk, ground);
        source(cr, pal::party(k + 1), 0.8);
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
    }
}

void mirror(cairo_t* cr, double cx, double cy, double w, double h) {
    ellipse(cr, cx, cy, w / 2 + 22, h / 2 + 22);
    fillInk(cr, pal::gold, 6);
    ellipse(cr, cx, cy, w / 2, h / 2);
    fillVGrad(cr, hex(0xE6F6FF), hex(0xC9E3F7), cy - h / 2, cy + h / 2, true);
    strokeInk(cr, 5);
    cairo_move_to(cr, cx - w * 0.3, cy + h * 0.1);
    cairo_line_to(cr, cx - w * 0.1, cy + h * 0.3);
    cairo_move_to(cr, cx - w * 0.3, cy - h * 0.05);
    cairo_line_to(cr, cx + w * 0.05, cy + h * 0.3);
    strokeInk(cr, 8, pal::white, 0.7);
    // The beads sit on the outer edge of the gold frame, so they use the same half-axes of w / 2 +
    // 22 and h / 2 + 22; change the frame's width and both have to follow. The angle is the
    // ellipse's parameter, so the spacing is not quite even on a tall mirror.
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4;
        circle(cr, cx + (w / 2 + 22) * std::cos(a), cy + (h / 2 + 22) * std::sin(a), 10);
        fillInk(cr, pal::pink, 3);
    }
}

void path(cairo_t* cr) {
    static const std::vector<std::pair<double, double>> pts = {
        {135, 150}, {135, 277}, {410, 359}, {105, 545},  {480, 637},
        {173, 818}, {547, 817}, {395, 956}, {193, 1030}, {320, 1200}};
    smoothOpen(cr, pts);
    // One curve is stroked three times, wide to narrow: ink at 66, then sand at 56, which leaves 5
    // units of edge on both sides, then the dashes. The curve is built again for each pass because
    // a stroke uses up the path.
    strokeInk(cr, 66);
    smoothOpen(cr, pts);
    strokeInk(cr, 56, hex(0xFFE9C2));
    smoothOpen(cr, pts);
    cairo_set_line_width(cr, 6);
    double dash[] = {16, 18};
    cairo_set_dash(cr, dash, 2, 0);
    source(cr, pal::white);
    cairo_stroke(cr);
    // The dash pattern is context state and would otherwise break up the outlines of the castle
    // and trees that the level map draws next.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// y is the foot of the trunk, and the crown's top is at y + 120 * k. The middle ball sits 24 * k
// higher than its neighbours; the left one is painted before it and the right one after, so they
// overlap in that order.
void tree(cairo_t* cr, double x, double y, double k) {
    roundRect(cr, x - 10 * k, y, 20 * k, 50 * k, 6);
    fillInk(cr, pal::woodDeep, 4);
    for (int t = 0; t < 3; ++t) {
        circle(cr, x + (t - 1) * 26 * k, y + 60 * k + (t == 1 ? 24 : 0) * k, 36 * k);
        fillInk(cr, t == 1 ? pal::mint : pal::mintDeep, 4);
    }
    for (int t = 0; t < 3; ++t) {
        circle(cr, x - 20 * k + t * 20 * k, y + 70 * k + (t % 2) * 20 * k, 5 * k);
        source(cr, pal::rose);
        cairo_fill(cr);
    }
}

}  // namespace

// v is read by the photo theme alone, and its unlisted values give candy land. An unknown theme
// name is no error: it ends in the plain gradient of the last branch. Helpers change colour, pen
// and path on the shared context, so a new branch should set what it needs and wrap its transforms
// in save and restore.
void drawBackdrop(cairo_t* cr, const std::string& theme, int v) {
    if (theme == "splash" || theme == "main") {
        sky(cr, hex(0xBFE6FF), hex(0xFFE3F1));
        rainbow(cr, 320, 700, 420, 200);  // the hills hide its feet
        for (int k = 0; k < 5; ++k) {
            cloud(cr, -60 + k * 180, 1040 + (k % 2) * 90, 200, 90);
            fillInk(cr, pal::white, 5, 0.95);
        }
        castle(cr, 520, 380, 1.0);
        hills(cr, 300, hex(0xC8F2DA), hex(0x9FE0BE));
        for (int k = 0; k < 4; ++k)
            tree(cr, -30 + k * 220, 150 + (k % 2) * 40, 1);
        sparkles(cr, theme, 40, pal::white, 0.9);
    } else if (theme == "loading") {
        sky(cr, hex(0xE3D4FF), hex(0xFFD8EA));
        // Twelve rays turn about the design centre (320, 568) in steps of 30 degrees. Each is
        // about 10 degrees wide, so clear gaps remain. The farthest corner of the area is some 924
        // units away, and a length of 1000 takes the rays past it.
        for (int k = 0; k < 12; ++k) {
            cairo_save(cr);
            cairo_translate(cr, 320, 568);
            cairo_rotate(cr, k * M_PI / 6);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, -90, 1000);
            cairo_line_to(cr, 90, 1000);
            cairo_close_path(cr);
            source(cr, pal::white, 0.18);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        sparkles(cr, theme, 50, pal::white, 0.9);
        for (int k = 0; k < 4; ++k) {
            cloud(cr, -40 + k * 230, 40 + (k % 2) * 60, 240, 110);
            fillInk(cr, pal::white, 5);
        }
    } else if (theme == "levelmap") {
        sky(cr, hex(0xC9F0D9), hex(0xA8E2C4));
        Rng rng("map");
        for (int k = 0; k < 60; ++k) {
            flower(cr, rng.uniform(X0, X1), rng.uniform(Y0, Y1), rng.uniform(6, 11), 5);
            source(cr, pal::party(k), 0.8);
            cairo_fill(cr);
        }
        // This strip of sky lies over the flowers scattered up there. The clouds then hide its
        // lower edge at 1120, and the path is drawn after both so that its upper end stays visible
        // in front of them.
        cairo_rectangle(cr, X0, 1120, X1 - X0, Y1 - 1120);
        fillVGrad(cr, hex(0xBFE6FF), hex(0xDDF3FF), 1120, Y1);
        for (int k = 0; k < 4; ++k) {
            cloud(cr, -40 + k * 230, 1150 + (k % 2) * 50, 220, 90);
            fillInk(cr, pal::white, 5);
        }
        path(cr);
        // The castle stands in the top right corner, whole on every screen (the design top is 1136).
        castle(cr, 560, 985, 0.52);
        tree(cr, 560, 200, 0.9);
        tree(cr, 300, 470, 0.8);
        tree(cr, 30, 880, 0.8);
        tree(cr, 280, 700, 0.7);
        for (int k = 0; k < 3; ++k) {
            ellipse(cr, 560 - k * 40, 470 + k * 15, 60, 24);
            fillInk(cr, hex(0x9BD9FF), 4);
        }
    } else if (theme == "bathroom") {
        wallpaper(cr, hex(0xCFEFF5), pal::white, 3);
        window(cr, 320, 930, 260, 300, pal::pink);
        // Short shelves at the edges: the face spa's girl stands between them without touching them.
        shelf(cr, 42, 520, 100);
        shelf(cr, 598, 492, 100);
        floorBand(cr, 140, hex(0xF6D9E6));
        for (int k = 0; k < 3; ++k) {
            bubbleCluster(cr, -40 + k * 340, 760 + k * 60);
        }
    } else if (theme == "nail") {
        wallpaper(cr, hex(0xFFE0EC), pal::white, 1);
        roundRect(cr, X0, Y0, X1 - X0, 600, 30);
        fillVGrad(cr, hex(0xF7D6FF), hex(0xE6C2F5), Y0, 460, true);
        strokeInk(cr, 5);
        // The bottles are scaled to 0.8, so a 100-unit icon reaches 40 below its centre at 1090.
        // That is 1050, the upper side of the shelf placed at 1040.
        for (int k = 0; k < 5; ++k) {
            cairo_save(cr);
            cairo_translate(cr, -40 + k * 170, 1090);
            cairo_scale(cr, 0.8, 0.8);
            icon(cr, "polish", k * 2 + 1);
            cairo_restore(cr);
        }
        shelf(cr, 320, 1040, 900);
    } else if (theme == "hairview" || theme == "makeup") {
        wallpaper(cr, theme == "makeup" ? hex(0xFFE6D6) : hex(0xE9DDFF), pal::white,
                  theme == "makeup" ? 0 : 2);
        mirror(cr, 300, 700, 560, 760);
        roundRect(cr, X0, Y0, X1 - X0, 360, 30);
        fillVGrad(cr, hex(0xFFD3E4), hex(0xF5B5CF), Y0, 220, true);
        strokeInk(cr, 5);
        for (int k = 0; k < 4; ++k) {
            cairo_save(cr);
            cairo_translate(cr, 40 + k * 190, 280);
            cairo_scale(cr, 0.9, 0.9);
            icon(cr, k % 2 ? "lipstick" : "shampoo", k);
            cairo_restore(cr);
        }
    } else if (theme == "dressup") {
        wallpaper(cr, hex(0xFFE4EE), pal::white, 1);
        // One set of points gives both curtains, mirrored about x 320 by the sign. The outer
        // points at 320 - 460 = -140 and 780 lie beyond the painted area, so only the inner edges
        // and lower hems come into view.
        for (int sd : {-1, 1}) {
            smoothClosed(cr, {{320 + sd * 460, Y1},
                              {320 + sd * 200, Y1},
                              {320 + sd * 300, 700},
                              {320 + sd * 280, 100},
                              {320 + sd * 460, 60}});
            fillInk(cr, hex(0xE7B6FF), 6);
        }
        ellipse(cr, 300, 150, 330, 90);
        fillInk(cr, hex(0xFFF1C2), 6);
        ellipse(cr, 300, 160, 280, 62);
        source(cr, pal::white, 0.6);
        cairo_fill(cr);
        sparkles(cr, theme, 30, pal::white, 0.9);
    } else if (theme == "fairy") {
        sky(cr, hex(0x9CC9FF), hex(0xE7D4FF));
        sparkles(cr, theme, 70, pal::white, 0.95);
        for (int k = 0; k < 6; ++k) {
            circle(cr, -80 + k * 160, 1120 + (k % 2) * 60, 8);
            fillRadial(cr, -80 + k * 160, 1120 + (k % 2) * 60, 30, pal::lemon, pal::lemon, 1, 0);
        }
        hills(cr, 240, hex(0xB7EBC9), hex(0x86D7A8));
        for (int k = 0; k < 8; ++k) {
            flower(cr, -60 + k * 110, 120 + (k % 3) * 40, 22, 6, k * 12);
            fillInk(cr, pal::party(k), 3);
            circle(cr, -60 + k * 110, 120 + (k % 3) * 40, 7);
            source(cr, pal::lemonDeep);
            cairo_fill(cr);
        }
    } else if (theme == "photo") {
        switch (v) {
            case 1:  // studio with spotlights
                wallpaper(cr, hex(0xF2E2FF), pal::white, 2);
                // The beams end at y 0, and the floor painted after them reaches up to 160, so
                // their cut-off ends do not show. They have to stay ahead of floorBand.
                for (int sd : {-1, 1}) {
                    cairo_move_to(cr, 320 + sd * 420, 1300);
                    cairo_line_to(cr, 320 + sd * 40, 0);
                    cairo_line_to(cr, 320 + sd * 260, 0);
                    cairo_close_path(cr);
                    source(cr, pal::white, 0.35);
                    cairo_fill(cr);
                }
                floorBand(cr, 160, hex(0xF7C6DC));
                break;
            case 2:  // beach
                sky(cr, hex(0x8FD3FF), hex(0xDDF4FF));
                circle(cr, 520, 1050, 80);
                fillInk(cr, pal::lemonDeep, 5);
                // The sea starts at 250 and the sand, painted later, ends at 260. The overlap of
                // 10 keeps the wallpaperless sky from showing between them.
                cairo_rectangle(cr, X0, 250, X1 - X0, 220);
                fillVGrad(cr, hex(0x7FD0F5), hex(0x4FB6E6), 250, 470);
                floorBand(cr, 260, hex(0xFFE6B0));
                for (int k = 0; k < 3; ++k) {
                    cairo_save(cr);
                    cairo_translate(cr, 60 + k * 250, 100 + (k % 2) * 40);
                    cairo_scale(cr, 0.6, 0.6);
                    star(cr, 0, 0, 40, 18);
                    fillInk(cr, pal::coral, 5);
                    cairo_restore(cr);
                }
                break;
            case 3:  // castle garden
                sky(cr, hex(0xFFD9EC), hex(0xFFF0E0));
                castle(cr, 320, 420, 1.5);
                hills(cr, 320, hex(0xC8F2DA), hex(0x9FE0BE));
                for (int k = 0; k < 4; ++k)
                    tree(cr, -40 + k * 240, 200 + (k % 2) * 50, 1.1);
                break;
            case 4:  // starry night
                sky(cr, hex(0x3B3A8C), hex(0x8E6CCB));
                sparkles(cr, "night", 90, pal::lemon, 0.95);
                circle(cr, 500, 1050, 70);
                fillInk(cr, pal::lemon, 5);
                // The second disc is shifted by (30, 25) and bites a crescent out of the moon,
                // covering part of its outline and any sparkles there. It repeats the sky's first
                // colour, so the two values need to change together.
                circle(cr, 530, 1075, 62);
                source(cr, hex(0x3B3A8C));
                cairo_fill(cr);
                hills(cr, 200, hex(0x7C6FC2), hex(0x5A4FA0));
                break;
            default:  // candy land
                sky(cr, hex(0xFFE1F0), hex(0xE0F4FF));
                // Here the arc stands on its own ground line, so the legs have no length. The ends
                // are out of sight instead: the innermost edge has radius 440 - 8 = 432 and
                // reaches x -112 and 752, just past the widest margins.
                rainbow(cr, 320, 420, 520, 420);
                for (int k = 0; k < 6; ++k) {
                    // The sticks start at y - 160, which is 40 or 120, both below the floor's edge
                    // at 130. The floor follows later and so plants them. The sweet's lower rim is
                    // at y - 10 and covers the stick's top at y + 20.
                    double x = -60 + k * 150, y = 200 + (k % 2) * 80;
                    roundRect(cr, x - 8, y - 160, 16, 180, 8);
                    fillInk(cr, pal::white, 4);
                    circle(cr, x, y + 40, 50);
                    fillInk(cr, pal::party(k + 1), 5);
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x, y + 40, 30, 0, 4.5);
                    strokeInk(cr, 8, pal::white, 0.8);
                }
                floorBand(cr, 130, hex(0xFFF0F6));
                break;
        }
    } else {
        sky(cr, pal::lilac, pal::pink);
    }
}

// (x, y) is the centre of the first bubble, not of the group, which grows to the right and
// upwards. The centres are offset by (0, 0), (40, 20), (80, 0), (0, 70) and (40, 50), with radii
// 12, 20, 28, 12 and 20. The highlight scales with the radius, so it stays inside the small
// bubbles too.
void bubbleCluster(cairo_t* cr, double x, double y) {
    for (int k = 0; k < 5; ++k) {
        double bx = x + (k % 3) * 40, by = y + (k / 3) * 50 + (k % 2) * 20, r = 12 + (k % 3) * 8;
        circle(cr, bx, by, r);
        fillRadial(cr, bx + 4, by - 4, r, pal::white, pal::sky, 0.2, 0.6, true);
        strokeInk(cr, 3, pal::white, 0.9);
        gloss(cr, bx - r * 0.3, by + r * 0.35, r * 0.3, r * 0.2, 0.9);
    }
}

}  // namespace assetgen
