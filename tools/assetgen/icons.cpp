// Icons of the pack in a 100-unit box (origin at the centre, y up): button symbols, tools, items.
#include <cmath>
#include <functional>
#include <map>

#include "tools/assetgen/core.h"

namespace assetgen {
namespace {

// Line width shares the units of the coordinates around it, so it must be chosen against a
// 100-unit box. Small details pass 2 or 2.5 instead, and a few shapes use L - 0.6 = 3 so that the
// ink does not swallow them.
constexpr double L = 3.6;  // outline width in box units

using Fn = std::function<void(cairo_t*, int)>;

// Places three bubbles 11 * s apart around x. The middle one sits 9 * s higher and has radius 8 *
// s against 6 * s for its neighbours. Called with (6, 24, 1), it gives centres (-5, 24), (6, 33)
// and (17, 24).
void bubbles(cairo_t* cr, double x, double y, double s) {
    for (int k = 0; k < 3; ++k) {
        double bx = x + (k - 1) * 11 * s, by = y + (k % 2) * 9 * s, r = (6 + 2 * (k % 2)) * s;
        circle(cr, bx, by, r);
        source(cr, pal::white, 0.85);
        // The path has to survive this fill because the outline is stroked along the same circle.
        // A plain cairo_fill would clear it.
        cairo_fill_preserve(cr);
        strokeInk(cr, 2, pal::skyDeep);
        // The highlight's offset and size are fractions of r, so it keeps its place at the upper
        // left of a bubble at any scale.
        gloss(cr, bx - r * 0.3, by + r * 0.35, r * 0.3, r * 0.2, 0.9);
    }
}

// Builds body and neck so that together they span exactly h, centred on the origin. With h = 64
// the body runs from -32 to 17.92 and the neck from 16.64 to 32. The 0.02 * h overlap prevents a
// gap between them. Callers add their own cap and label afterwards, at fixed coordinates, so
// changing h or these fractions means checking those too.
void bottle(cairo_t* cr, RGB c, double w, double h, double neck) {
    roundRect(cr, -w / 2, -h / 2, w, h * 0.78, w * 0.28);
    // The gradient's ends repeat the body's own bottom and top, -h / 2 and -h / 2 + 0.78 * h =
    // 0.28 * h. Change them together with the rectangle above.
    fillVGrad(cr, lighter(c, 0.35), c, -h / 2, h * 0.28, true);
    strokeInk(cr, L);
    roundRect(cr, -neck / 2, h * 0.26, neck, h * 0.24, 3);
    fillInk(cr, lighter(c, 0.55), L);
    gloss(cr, -w * 0.22, 0, w * 0.08, h * 0.22, 0.55);
}

// Maps an icon name to the function that draws it; hasIcon and icon both look names up here. A
// drawer gets the context and a variant number, which it may ignore. Where the variant picks a
// colour, 0 usually means a fixed default and other values index a palette. Names must be unique,
// since a map holds one entry per key.
const std::map<std::string, Fn>& table() {
    // The static local is built on the first call and kept until the program ends, so the returned
    // reference stays valid and later calls cost just a lookup.
    static const std::map<std::string, Fn> t = {
        // ---- button symbols (white with an ink outline, drawn on a candy base) ----
        {"play",
         [](cairo_t* cr, int) {
             // The triangle reaches from x = -14 to 24, which looks lopsided in numbers, but its
             // centre of mass is at (-14 + 24 - 14) / 3, about -1.3, so it appears centred on a
             // button.
             cairo_move_to(cr, -14, -22);
             cairo_line_to(cr, 24, 0);
             cairo_line_to(cr, -14, 22);
             cairo_close_path(cr);
             fillInk(cr, pal::white, L);
         }},
        {"home",
         [](cairo_t* cr, int) {
             // Roof and walls form one path, with the eaves at 24 and the walls at 17, so no ink
             // line separates them.
             cairo_move_to(cr, -24, 0);
             cairo_line_to(cr, 0, 22);
             cairo_line_to(cr, 24, 0);
             cairo_line_to(cr, 17, 0);
             cairo_line_to(cr, 17, -20);
             cairo_line_to(cr, -17, -20);
             cairo_line_to(cr, -17, 0);
             cairo_close_path(cr);
             fillInk(cr, pal::white, L);
             // The door's lower edge lies on the wall's base line at y = -20.
             roundRect(cr, -5, -20, 10, 14, 2);
             fillInk(cr, pal::pinkDeep, 2.5);
         }},
        {"soundOn",
         [](cairo_t* cr, int v) {
             cairo_move_to(cr, -24, -8);
             cairo_line_to(cr, -12, -8);
             cairo_line_to(cr, 2, -20);
             cairo_line_to(cr, 2, 20);
             cairo_line_to(cr, -12, 8);
             cairo_line_to(cr, -24, 8);
             cairo_close_path(cr);
             fillInk(cr, pal::white, L);
             // Variant 0 adds sound waves beside the speaker; any other value adds a cross, which
             // is the muted look.
             if (v == 0) {
                 for (int k = 0; k < 2; ++k) {
                     // Starting a new sub-path stops cairo_arc from joining its first point to a
                     // current point with a straight line.
                     cairo_new_sub_path(cr);
                     cairo_arc(cr, 4, 0, 10 + k * 9, -0.8, 0.8);
                     // The wave is stroked twice along the same arc: 7 wide in ink, then 3.5 wide
                     // in white. That leaves an ink border of 1.75 on either side, and this order
                     // is what keeps the white visible.
                     strokeInk(cr, 7, pal::ink);
                     cairo_new_sub_path(cr);
                     cairo_arc(cr, 4, 0, 10 + k * 9, -0.8, 0.8);
                     strokeInk(cr, 3.5, pal::white);
                 }
             } else {
                 // Each pass draws one bar of the cross, ink first and coral on top. For k = 0 it
                 // falls from (10, 10) to (26, -10); for k = 1 it rises. The second bar's ink
                 // crosses the first bar's coral, so one bar appears to lie over the other.
                 for (int k = 0; k < 2; ++k) {
                     cairo_move_to(cr, 10, k ? -10 : 10);
                     cairo_line_to(cr, 26, k ? 10 : -10);
                     strokeInk(cr, 8, pal::ink);
                     cairo_move_to(cr, 10, k ? -10 : 10);
                     cairo_line_to(cr, 26, k ? 10 : -10);
                     strokeInk(cr, 4, pal::coral);
                 }
             }
         }},
        {"share",
         [](cairo_t* cr, int) {
             // The first point is the hub; both links start from it and run to the other two
             // points.
             double p[3][2] = {{-16, 0}, {16, 16}, {16, -16}};
             cairo_move_to(cr, p[0][0], p[0][1]);
             cairo_line_to(cr, p[1][0], p[1][1]);
             cairo_move_to(cr, p[0][0], p[0][1]);
             cairo_line_to(cr, p[2][0], p[2][1]);
             // The links are drawn before the circles so that the circles cover their ends. Ink at
             // 9 under white at 4 leaves a border of 2.5 on either side.
             strokeInk(cr, 9);
             cairo_move_to(cr, p[0][0], p[0][1]);
             cairo_line_to(cr, p[1][0], p[1][1]);
             cairo_move_to(cr, p[0][0], p[0][1]);
             cairo_line_to(cr, p[2][0], p[2][1]);
             strokeInk(cr, 4, pal::white);
             for (auto& q : p) {
                 circle(cr, q[0], q[1], 9);
                 fillInk(cr, pal::white, L);
             }
         }},
        {"rate",
         [](cairo_t* cr, int) {
             star(cr, 0, -1, 26, 12);
             fillInk(cr, pal::lemon, L);
             gloss(cr, -6, 6, 6, 4, 0.7);
         }},
        {"more",
         [](cairo_t* cr, int) {
             // k % 2 picks the column and k / 2 the row. Squares of 18 start at -21 and 3, leaving
             // a gap of 6 across the middle. As y points up, k = 3, the lemon one, is at the top
             // right.
             for (int k = 0; k < 4; ++k) {
                 roundRect(cr, (k % 2 ? 3 : -21), (k / 2 ? 3 : -21), 18, 18, 5);
                 fillInk(cr, k == 3 ? pal::lemon : pal::white, L - 0.6);
             }
         }},
        {"privacy",
         [](cairo_t* cr, int) {
             cairo_move_to(cr, 0, 26);
             cairo_curve_to(cr, 10, 20, 20, 20, 24, 18);
             cairo_curve_to(cr, 24, -6, 14, -20, 0, -28);
             cairo_curve_to(cr, -14, -20, -24, -6, -24, 18);
             cairo_curve_to(cr, -20, 20, -10, 20, 0, 26);
             cairo_close_path(cr);
             fillInk(cr, pal::white, L);
             roundRect(cr, -9, -12, 18, 14, 3);
             fillInk(cr, pal::lilacDeep, 2.5);
             cairo_new_sub_path(cr);
             // With y up, the angles 0 to pi trace the upper half circle. Its centre is at y = 2,
             // the top edge of the lock body (-12 + 14), so the shackle stands on the lock.
             cairo_arc(cr, 0, 2, 6, 0, M_PI);
             strokeInk(cr, 3);
         }},
        {"next",
         [](cairo_t* cr, int) {
             cairo_move_to(cr, -22, -8);
             cairo_line_to(cr, 2, -8);
             cairo_line_to(cr, 2, -20);
             cairo_line_to(cr, 24, 0);
             cairo_line_to(cr, 2, 20);
             cairo_line_to(cr, 2, 8);
             cairo_line_to(cr, -22, 8);
             cairo_close_path(cr);
             fillInk(cr, pal::white, L);
         }},
        {"close",
         [](cairo_t* cr, int) {
             // Both bars are collected in one path. Cairo transforms points as they are added and
             // does not save the path with the graphics state, so the rotated bars outlive the
             // restore.
             for (int k = 0; k < 2; ++k) {
                 cairo_save(cr);
                 cairo_rotate(cr, (k ? 45 : -45) * M_PI / 180);
                 roundRect(cr, -22, -6, 44, 12, 6);
                 cairo_restore(cr);
             }
             // The fill waits until both bars are in the path, and they run in the same direction,
             // so the winding rule keeps their crossing solid.
             fillInk(cr, pal::white, L);
         }},
        {"gear",
         [](cairo_t* cr, int) {
             // With no current point, the first cairo_line_to below acts as a move, so the loop
             // needs no special first step.
             cairo_new_sub_path(cr);
             for (int k = 0; k < 16; ++k) {
                 // Sixteen slots of 22.5 degrees alternate between radius 26 and 19, which makes
                 // eight teeth. Each slot extends half a step to either side of its angle: slot 0
                 // ends at 11.25 degrees on radius 26 and slot 1 starts at 11.25 degrees on radius
                 // 19, so the sides of the teeth are radial.
                 double a = k * M_PI / 8, r = (k % 2) ? 19 : 26;
                 double a1 = a - M_PI / 16, a2 = a + M_PI / 16;
                 cairo_line_to(cr, r * std::cos(a1), r * std::sin(a1));
                 cairo_line_to(cr, r * std::cos(a2), r * std::sin(a2));
             }
             cairo_close_path(cr);
             circle(cr, 0, 0, 8);
             // The even-odd rule turns the inner circle into a hole. It takes effect when the path
             // is filled, so it must be set before fillInk, and it is put back to cairo's default
             // afterwards.
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
             fillInk(cr, pal::white, L);
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
         }},
        {"camera",
         [](cairo_t* cr, int) {
             roundRect(cr, -30, -20, 60, 40, 9);
             fillInk(cr, pal::white, L);
             // The viewfinder bump starts at y = 18, two units below the body's top edge at 20, so
             // the two shapes join without a gap.
             roundRect(cr, -12, 18, 22, 9, 3);
             fillInk(cr, pal::white, L);
             circle(cr, 2, -1, 14);
             fillInk(cr, pal::skyDeep, L);
             circle(cr, 2, -1, 7);
             fillInk(cr, pal::ink, 2);
             gloss(cr, -2, 3, 3, 2, 0.9);
             circle(cr, -21, 11, 3);
             source(cr, pal::coral);
             cairo_fill(cr);
         }},
        // ---- tools ----
        {"soap",
         [](cairo_t* cr, int v) {
             // Only variants 1 and 2 have their own colours, pink and mint. Everything else,
             // including 0, is lilac.
             RGB c = v == 1 ? pal::pink : v == 2 ? pal::mint : pal::lilac;
             cairo_save(cr);
             cairo_rotate(cr, 0.12);
             roundRect(cr, -32, -22, 64, 36, 14);
             fillVGrad(cr, lighter(c, 0.4), c, -22, 14, true);
             strokeInk(cr, L);
             heart(cr, 0, -4, 20);
             source(cr, lighter(c, 0.6));
             cairo_fill(cr);
             // Restoring here ends the tilt of about 7 degrees, so the heart leans with the bar
             // while the bubbles stay level.
             cairo_restore(cr);
             bubbles(cr, 6, 24, 1);
         }},
        {"shower",
         [](cairo_t* cr, int) {
             // The hose is one curve stroked twice, 13 wide in ink and 6 wide in sky, which leaves
             // 3.5 of ink on either side. Both copies need the same control points.
             cairo_move_to(cr, 18, -40);
             cairo_curve_to(cr, 22, -10, 10, 6, -2, 14);
             strokeInk(cr, 13);
             cairo_move_to(cr, 18, -40);
             cairo_curve_to(cr, 22, -10, 10, 6, -2, 14);
             strokeInk(cr, 6, pal::sky);
             cairo_save(cr);
             // The shower head is drawn in its own moved and turned frame, so its holes line up
             // with it at local x = -12, -4, 4 and 12.
             cairo_translate(cr, -10, 20);
             cairo_rotate(cr, 0.6);
             roundRect(cr, -20, -8, 40, 18, 8);
             fillInk(cr, pal::skyDeep, L);
             for (int k = 0; k < 4; ++k) {
                 circle(cr, -12 + k * 8, -4, 2);
                 source(cr, pal::ink);
                 cairo_fill(cr);
             }
             cairo_restore(cr);
             // Drops fall along a slant, each 6 to the right of and 9 below the last, from (-30,
             // 0) to (-12, -27).
             for (int k = 0; k < 4; ++k) {
                 drop(cr, -30 + k * 6, 0 - k * 9, 9);
                 fillInk(cr, pal::water, 1.8);
             }
         }},
        {"shampoo",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::party(v) : pal::mint;
             bottle(cr, c, 40, 64, 16);
             cairo_move_to(cr, 0, 10 + 8);
             roundRect(cr, -12, 20, 24, 8, 3);
             fillInk(cr, pal::white, L);
             flower(cr, 0, -8, 9, 5);
             fillInk(cr, pal::white, 2);
         }},
        {"maskJar",
         [](cairo_t* cr, int v) {
             RGB c = v == 2 ? pal::pink : pal::mint;
             roundRect(cr, -28, -28, 56, 40, 12);
             fillVGrad(cr, lighter(c, 0.5), lighter(c, 0.1), -28, 12, true);
             strokeInk(cr, L);
             // The rim is centred on the body's top edge, -28 + 40 = 12, and has the same
             // half-width of 28, so the jar looks open from above.
             ellipse(cr, 0, 12, 28, 8);
             fillInk(cr, c, L);
             ellipse(cr, 0, 14, 22, 5);
             source(cr, lighter(c, 0.4));
             cairo_fill(cr);
             roundRect(cr, -18, -18, 36, 16, 5);
             fillInk(cr, pal::white, 2);
             circle(cr, 0, -10, 4);
             source(cr, c);
             cairo_fill(cr);
         }},
        {"spatula",
         [](cairo_t* cr, int v) {
             // The same test as in maskJar, so a jar and a spatula drawn with the same variant
             // show the same mask colour.
             RGB c = v == 2 ? pal::pink : pal::mint;
             cairo_save(cr);
             // The tool is laid out upright and then turned about 45 degrees clockwise, which
             // points its blade to the upper right. The other long tools are built the same way,
             // so their coordinates are easiest to read before the turn.
             cairo_rotate(cr, -0.78);
             roundRect(cr, -5, -40, 10, 50, 5);
             fillInk(cr, pal::wood, L);
             ellipse(cr, 0, 22, 13, 20);
             fillInk(cr, pal::white, L);
             ellipse(cr, 0, 26, 10, 14);
             source(cr, c);
             cairo_fill(cr);
             cairo_restore(cr);
         }},
        {"cucumber",
         [](cairo_t* cr, int) {
             circle(cr, 0, 0, 30);
             fillInk(cr, hex(0x5FBF6A), L);
             circle(cr, 0, 0, 24);
             source(cr, hex(0xD8F5B8));
             cairo_fill(cr);
             for (int k = 0; k < 7; ++k) {
                 // Seven seeds sit at equal steps of about 51 degrees on a circle of radius 12.
                 // Their positions turn around the centre, but the ellipses themselves stay
                 // upright.
                 double a = k * 2 * M_PI / 7;
                 ellipse(cr, 12 * std::cos(a), 12 * std::sin(a), 3, 4.5);
                 source(cr, hex(0x9ED98A));
                 cairo_fill(cr);
             }
         }},
        {"steamer",
         [](cairo_t* cr, int) {
             roundRect(cr, -10, -40, 20, 34, 8);
             fillInk(cr, pal::lilac, L);
             ellipse(cr, 0, 2, 24, 16);
             fillInk(cr, pal::white, L);
             cairo_save(cr);
             cairo_translate(cr, -16, 14);
             cairo_rotate(cr, 0.7);
             roundRect(cr, -6, -4, 12, 22, 5);
             fillInk(cr, pal::lilacDeep, L);
             cairo_restore(cr);
             // Each puff is 4 further right, 8 higher and smaller than the one before: from 18 by
             // 10 at (-30, 32) down to 12 by 6 at (-22, 48).
             for (int k = 0; k < 3; ++k) {
                 cloud(cr, -30 + k * 4, 32 + k * 8, 18 - k * 3, 10 - k * 2);
                 fillInk(cr, pal::white, 2, 0.9);
             }
         }},
        {"tweezers",
         [](cairo_t* cr, int v) {
             // Variant 0 is open and any other value is closed. The tips, at open + 1, are then at
             // x = 14 or 2 on either side, and the bends, at open + 8, at 21 or 9.
             double open = v ? 1 : 13;
             cairo_save(cr);
             cairo_rotate(cr, -0.7);
             for (int sd : {-1, 1}) {
                 cairo_move_to(cr, sd * 4, -38);
                 cairo_line_to(cr, sd * (open + 8), 0);
                 cairo_line_to(cr, sd * (open + 1), 38);
                 strokeInk(cr, 9);
                 cairo_move_to(cr, sd * 4, -38);
                 cairo_line_to(cr, sd * (open + 8), 0);
                 cairo_line_to(cr, sd * (open + 1), 38);
                 strokeInk(cr, 4.5, pal::grey);
             }
             // The grip is drawn last to hide the upper-handle ends of both arms, which start at y
             // = -38 inside its span of -44 to -34.
             roundRect(cr, -7, -44, 14, 10, 4);
             fillInk(cr, pal::pinkDeep, 2.5);
             cairo_restore(cr);
         }},
        {"brushRound",
         [](cairo_t* cr, int v) {
             RGB c = v == 13 ? pal::peach : pal::pink;
             cairo_save(cr);
             cairo_rotate(cr, -0.7);
             roundRect(cr, -6, -44, 12, 50, 6);
             fillInk(cr, c, L);
             roundRect(cr, -8, 2, 16, 10, 3);
             fillInk(cr, pal::gold, L);
             // Variant 13 gets the fuller head, with control points out to 26 instead of 18. Both
             // branches leave an open path from (-8, 12) to (8, 12), which the shared close and
             // fill below finish along the top of the gold band.
             if (v == 13) {
                 cairo_move_to(cr, -8, 12);
                 cairo_curve_to(cr, -26, 28, -20, 44, 0, 44);
                 cairo_curve_to(cr, 20, 44, 26, 28, 8, 12);
             } else {
                 cairo_move_to(cr, -8, 12);
                 cairo_curve_to(cr, -18, 26, -12, 40, 0, 42);
                 cairo_curve_to(cr, 12, 40, 18, 26, 8, 12);
             }
             cairo_close_path(cr);
             fillInk(cr, pal::cream, L);
             cairo_restore(cr);
         }},
        {"polish",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::code(v) : pal::pinkDeep;
             // The cap is drawn before the bottle and reaches down to y = 8, so the bottle, whose
             // top is at 10, covers its lower edge.
             roundRect(cr, -10, 8, 20, 32, 6);
             fillInk(cr, pal::ink, 2);
             roundRect(cr, -22, -36, 44, 46, 14);
             fillVGrad(cr, lighter(c, 0.3), c, -36, 10, true);
             strokeInk(cr, L);
             gloss(cr, -10, -8, 4, 12, 0.6);
         }},
        {"nailBrush",
         [](cairo_t* cr, int) {
             roundRect(cr, -8, -10, 16, 46, 6);
             fillInk(cr, pal::ink, 2);
             cairo_move_to(cr, -4, -10);
             cairo_line_to(cr, 0, -40);
             cairo_line_to(cr, 4, -10);
             cairo_close_path(cr);
             fillInk(cr, pal::pinkDeep, 2.5);
         }},
        {"glitter",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::party(v) : pal::lilac;
             roundRect(cr, -24, -34, 48, 50, 10);
             fillInk(cr, lighter(c, 0.3), L);
             roundRect(cr, -20, 14, 40, 14, 5);
             fillInk(cr, pal::gold, L);
             // The generator is created here from the icon's name and variant, so the sparkles'
             // places do not depend on what was drawn before. Their centres stay within x -16 to
             // 16 and y -28 to 8, at least 6 units from the jar's edges.
             Rng rng("glitter", v);
             for (int k = 0; k < 14; ++k)
                 sparkle4(cr, rng.uniform(-16, 16), rng.uniform(-28, 8), rng.uniform(2.5, 5),
                          k % 2 ? pal::white : pal::gold);
         }},
        {"patternBrush",
         [](cairo_t* cr, int) {
             cairo_save(cr);
             cairo_rotate(cr, -0.5);
             roundRect(cr, -5, -44, 10, 62, 5);
             fillInk(cr, pal::skyDeep, L);
             cairo_move_to(cr, -5, 18);
             cairo_curve_to(cr, -8, 30, -2, 40, 0, 46);
             cairo_curve_to(cr, 2, 40, 8, 30, 5, 18);
             cairo_close_path(cr);
             fillInk(cr, pal::ink, 2);
             cairo_restore(cr);
             // Drawn after the restore, so the star is upright and its position is in box
             // coordinates, not the brush's turned ones.
             star(cr, 20, -18, 12, 5);
             fillInk(cr, pal::lemon, 2.5);
         }},
        {"spray",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::code(v) : pal::pinkDeep;
             roundRect(cr, -18, -40, 36, 62, 10);
             fillVGrad(cr, lighter(c, 0.35), c, -40, 22, true);
             strokeInk(cr, L);
             roundRect(cr, -12, 20, 24, 12, 4);
             fillInk(cr, pal::grey, L);
             roundRect(cr, -8, 30, 14, 10, 3);
             fillInk(cr, pal::white, L);
             // The paint specks leave the nozzle leftwards, from x = -16 to -36 in steps of 5,
             // alternating between y = 36 and 41.
             for (int k = 0; k < 5; ++k) {
                 circle(cr, -16 - k * 5, 36 + (k % 2) * 5, 2.5);
                 source(cr, c);
                 cairo_fill(cr);
             }
             gloss(cr, -8, -10, 3.5, 16, 0.5);
         }},
        {"dryer",
         [](cairo_t* cr, int) {
             cairo_save(cr);
             cairo_translate(cr, 10, -20);
             cairo_rotate(cr, -0.35);
             // The handle goes first so that the round body drawn next covers its upper end.
             roundRect(cr, -8, -26, 18, 32, 7);
             fillInk(cr, pal::pinkDeep, L);
             cairo_restore(cr);
             circle(cr, 12, 10, 22);
             fillInk(cr, pal::pink, L);
             roundRect(cr, -36, 0, 40, 20, 6);
             fillInk(cr, pal::pink, L);
             circle(cr, 12, 10, 10);
             fillInk(cr, pal::white, 2.5);
             roundRect(cr, -40, -1, 8, 22, 3);
             fillInk(cr, pal::pinkDeep, 2.5);
         }},
        {"towel",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::party(v) : pal::sky;
             for (int k = 0; k < 3; ++k) {
                 // The folds are 20 high but only 16 apart, so each one covers the top 4 units of
                 // the fold below. The dots further down are centred on the lowest fold, at y =
                 // -16.
                 roundRect(cr, -30, -26 + k * 16, 60, 20, 8);
                 fillInk(cr, k == 1 ? lighter(c, 0.4) : c, L);
             }
             for (int k = -2; k <= 2; ++k) {
                 circle(cr, k * 10, -16, 2.2);
                 source(cr, pal::white);
                 cairo_fill(cr);
             }
         }},
        {"ring",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::party(v) : pal::pink;
             circle(cr, 0, -6, 22);
             circle(cr, 0, -6, 15);
             // Even-odd filling leaves a band 7 wide between the two circles. The winding rule is
             // restored before the gem so that it is filled in the usual way.
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
             fillInk(cr, pal::gold, L);
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
             // The remainder picks the gem: 2 a heart, 0 a star, 1 a diamond. Variant 0 is
             // therefore a pink star. Each branch only leaves a path behind, and the single
             // fillInk after them paints whichever it is.
             if (v % 3 == 2)
                 heart(cr, 0, 20, 22);
             else if (v % 3 == 0)
                 star(cr, 0, 19, 14, 7);
             else {
                 cairo_move_to(cr, -12, 18);
                 cairo_line_to(cr, 0, 32);
                 cairo_line_to(cr, 12, 18);
                 cairo_line_to(cr, 0, 8);
                 cairo_close_path(cr);
             }
             fillInk(cr, c, L - 0.6);
             gloss(cr, -3, 22, 3, 2, 0.9);
         }},
        {"bracelet",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::party(v) : pal::mint;
             for (int k = 0; k < 9; ++k) {
                 // The angle runs from 1.1 pi to 1.9 pi, the lower part of an ellipse when y
                 // points up. The first bead lands near (-28.5, -0.8), the fifth at (0, -16) and
                 // the last near (28.5, -0.8). The heart charm hangs just below the middle one.
                 double a = M_PI * (0.1 + 0.8 * k / 8.0) + M_PI;
                 circle(cr, 30 * std::cos(a), 6 + 22 * std::sin(a), 7);
                 fillInk(cr, k % 2 ? c : lighter(c, 0.5), 2.5);
             }
             heart(cr, 0, -20, 18);
             fillInk(cr, pal::gold, 2.5);
         }},
        {"stickers",
         [](cairo_t* cr, int) {
             roundRect(cr, -30, -34, 60, 68, 8);
             fillInk(cr, pal::white, L);
             star(cr, -12, 14, 12, 5.5);
             fillInk(cr, pal::lemon, 2.5);
             heart(cr, 12, 14, 20);
             fillInk(cr, pal::pink, 2.5);
             flower(cr, -10, -16, 11);
             fillInk(cr, pal::sky, 2.5);
             circle(cr, 13, -16, 9);
             fillInk(cr, pal::mint, 2.5);
         }},
        {"candle",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::party(v) : pal::pink;
             ellipse(cr, 0, -30, 30, 8);
             fillInk(cr, pal::gold, L);
             roundRect(cr, -14, -30, 28, 44, 6);
             fillVGrad(cr, lighter(c, 0.5), c, -30, 14, true);
             strokeInk(cr, L);
             // The wick starts at the candle's top, -30 + 44 = 14, and the flame is drawn after
             // it.
             cairo_move_to(cr, 0, 14);
             cairo_line_to(cr, 0, 20);
             strokeInk(cr, 2.5);
             drop(cr, 0, 30, 20);
             fillInk(cr, pal::lemonDeep, 2.5);
             drop(cr, 0, 27, 10);
             source(cr, pal::white);
             cairo_fill(cr);
         }},
        {"bathBottle",
         [](cairo_t* cr, int v) {
             // The variant goes straight to the palette here; there is no separate default colour
             // for 0.
             RGB c = pal::party(v);
             bottle(cr, c, 42, 66, 18);
             // The stopper spans 24 to 34 and so covers the top of the neck, which ends at 66 / 2
             // = 33.
             roundRect(cr, -11, 24, 22, 10, 3);
             fillInk(cr, pal::woodDeep, L);
             bubbles(cr, 0, -12, 0.8);
         }},
        {"wipes",
         [](cairo_t* cr, int) {
             roundRect(cr, -36, -24, 72, 40, 12);
             fillVGrad(cr, pal::sky, pal::skyDeep, -24, 16, true);
             strokeInk(cr, L);
             ellipse(cr, 0, 8, 20, 6);
             fillInk(cr, pal::white, L);
             flower(cr, -18, -8, 7);
             fillInk(cr, pal::white, 2);
         }},
        {"wipe",
         [](cairo_t* cr, int) {
             // Four curves, each starting where the last ended, give the cloth its uneven edges.
             cairo_move_to(cr, -22, -20);
             cairo_curve_to(cr, -30, 0, -18, 18, -20, 26);
             cairo_curve_to(cr, 0, 30, 10, 22, 22, 26);
             cairo_curve_to(cr, 26, 10, 18, -4, 24, -22);
             cairo_curve_to(cr, 6, -26, -6, -18, -22, -20);
             cairo_close_path(cr);
             fillInk(cr, pal::white, L);
             for (int k = 0; k < 3; ++k) {
                 circle(cr, -8 + k * 8, 0 + (k % 2) * 6, 2.2);
                 source(cr, pal::sky);
                 cairo_fill(cr);
             }
         }},
        {"lens",
         [](cairo_t* cr, int v) {
             for (int sd : {-1, 1}) {
                 // The two lenses reach to within 1 unit of the centre line, so the gap of 2
                 // between them is narrower than the outline width.
                 circle(cr, sd * 18, 0, 17);
                 fillInk(cr, pal::white, L);
                 circle(cr, sd * 18, 0, 10);
                 fillInk(cr, v ? pal::party(v) : pal::skyDeep, 2.5);
                 circle(cr, sd * 18, 0, 4);
                 source(cr, pal::ink);
                 cairo_fill(cr);
                 // The offset of -4 is not multiplied by sd, so both highlights fall on the same
                 // side, as from one light. The earrings do the same with -3.
                 gloss(cr, sd * 18 - 4, 4, 2.5, 2, 1);
             }
         }},
        {"blush",
         [](cairo_t* cr, int v) {
             circle(cr, 0, 0, 32);
             fillInk(cr, pal::gold, L);
             circle(cr, 0, 0, 24);
             // A variant's colour is mixed half and half with the cheek colour, which keeps it in
             // the range of a blush.
             fillInk(cr, v ? mix(pal::cheek, pal::party(v), 0.5) : pal::cheek, 2.5);
             heart(cr, 0, 0, 20);
             source(cr, pal::white, 0.5);
             cairo_fill(cr);
         }},
        {"lipstick",
         [](cairo_t* cr, int v) {
             RGB c = v ? hex(0xFF4F7E + 0x0A0A00 * (v % 5)) : pal::rose;
             roundRect(cr, -14, -40, 28, 38, 5);
             fillInk(cr, pal::gold, L);
             roundRect(cr, -10, -4, 20, 14, 3);
             fillInk(cr, lighter(pal::gold, 0.4), L);
             // The stick starts at y = 10, where the sleeve ends, and its tip slants from 30 on
             // the left to 40 on the right.
             cairo_move_to(cr, -8, 10);
             cairo_line_to(cr, -8, 30);
             cairo_line_to(cr, 8, 40);
             cairo_line_to(cr, 8, 10);
             cairo_close_path(cr);
             fillInk(cr, c, L);
         }},
        {"eyeshadow",
         [](cairo_t* cr, int) {
             roundRect(cr, -38, -26, 76, 52, 10);
             fillInk(cr, pal::lilacDeep, L);
             for (int k = 0; k < 6; ++k) {
                 // k % 3 picks the column and k / 3 the row, so palette colours 1 to 3 fill the
                 // upper row and 4 to 6 the lower.
                 circle(cr, -24 + (k % 3) * 24, k / 3 ? -10 : 10, 9);
                 fillInk(cr, pal::party(k + 1), 2);
             }
         }},
        {"mascara",
         [](cairo_t* cr, int) {
             cairo_save(cr);
             cairo_rotate(cr, -0.6);
             roundRect(cr, -8, -42, 16, 50, 6);
             fillInk(cr, pal::lilacDeep, L);
             roundRect(cr, -3, 6, 6, 16, 2);
             fillInk(cr, pal::grey, 2);
             roundRect(cr, -7, 20, 14, 22, 6);
             fillInk(cr, pal::ink, 2);
             // The five lines are collected in one path and stroked together after the loop. They
             // reach x = 10 on either side, 3 beyond the brush head, so their ends show as
             // bristles.
             for (int k = 0; k < 5; ++k) {
                 cairo_move_to(cr, -10, 22 + k * 4);
                 cairo_line_to(cr, 10, 22 + k * 4);
             }
             strokeInk(cr, 1.5, pal::grey);
             cairo_restore(cr);
         }},
        {"browPencil",
         [](cairo_t* cr, int) {
             cairo_save(cr);
             cairo_rotate(cr, -0.7);
             roundRect(cr, -6, -42, 12, 64, 3);
             fillInk(cr, pal::woodDeep, L);
             cairo_move_to(cr, -6, 22);
             cairo_line_to(cr, 0, 40);
             cairo_line_to(cr, 6, 22);
             cairo_close_path(cr);
             fillInk(cr, pal::wood, L);
             // At y = 32 the wooden cone is 6 * 8 / 18, about 2.67, wide on either side. The
             // lead's half-width of 2.5 therefore keeps it just inside the cone, and both share
             // the tip at y = 40.
             cairo_move_to(cr, -2.5, 32);
             cairo_line_to(cr, 0, 40);
             cairo_line_to(cr, 2.5, 32);
             cairo_close_path(cr);
             source(cr, hex(0x6B4A5E));
             cairo_fill(cr);
             cairo_restore(cr);
         }},
        {"facePaint",
         [](cairo_t* cr, int) {
             ellipse(cr, 0, -18, 36, 16);
             fillInk(cr, pal::white, L);
             for (int k = 0; k < 5; ++k) {
                 circle(cr, -24 + k * 12, -16, 6);
                 fillInk(cr, pal::party(k + 2), 2);
             }
             cairo_save(cr);
             cairo_rotate(cr, -0.5);
             roundRect(cr, -4, -4, 8, 44, 4);
             fillInk(cr, pal::pink, L);
             cairo_restore(cr);
             star(cr, 22, 22, 10, 4.5);
             fillInk(cr, pal::lemon, 2.5);
         }},
        {"comb",
         [](cairo_t* cr, int) {
             circle(cr, 12, 8, 24);
             fillInk(cr, pal::pink, L);
             circle(cr, 12, 8, 17);
             fillInk(cr, pal::sky, 2.5);
             gloss(cr, 6, 14, 5, 4, 0.9);
             cairo_save(cr);
             cairo_translate(cr, -14, -14);
             cairo_rotate(cr, 0.5);
             roundRect(cr, -24, -6, 48, 12, 4);
             fillInk(cr, pal::lilac, L);
             // Eight teeth, 5.5 apart from x = -20 to 18.5, hang 10 units below the comb's back.
             // They are stroked once, after the loop.
             for (int k = 0; k < 8; ++k) {
                 cairo_move_to(cr, -20 + k * 5.5, -6);
                 cairo_line_to(cr, -20 + k * 5.5, -16);
             }
             strokeInk(cr, 3);
             cairo_restore(cr);
         }},
        {"bow",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::party(v) : pal::pinkDeep;
             // sd mirrors one loop into the other. Both start and end at the origin, and the knot
             // drawn afterwards hides that meeting point.
             for (int sd : {-1, 1}) {
                 cairo_move_to(cr, 0, 0);
                 cairo_curve_to(cr, sd * 16, 26, sd * 38, 22, sd * 36, 0);
                 cairo_curve_to(cr, sd * 38, -20, sd * 16, -24, 0, 0);
                 cairo_close_path(cr);
                 fillInk(cr, c, L);
             }
             circle(cr, 0, 0, 9);
             fillInk(cr, lighter(c, 0.3), L);
         }},
        {"paintBrush",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::code(v) : pal::lilacDeep;
             cairo_save(cr);
             cairo_rotate(cr, -0.7);
             roundRect(cr, -6, -44, 12, 52, 6);
             fillInk(cr, pal::wood, L);
             roundRect(cr, -8, 6, 16, 10, 3);
             fillInk(cr, pal::grey, L);
             cairo_move_to(cr, -8, 16);
             cairo_curve_to(cr, -12, 30, -4, 40, 0, 46);
             cairo_curve_to(cr, 4, 40, 12, 30, 8, 16);
             cairo_close_path(cr);
             fillInk(cr, c, L);
             cairo_restore(cr);
         }},
        {"paintPot",
         [](cairo_t* cr, int v) {
             // Uses the same colours as paintBrush, so a pot and a brush match for equal nonzero
             // variants. At 0 they differ: pinkDeep here, lilacDeep for the brush.
             RGB c = v ? pal::code(v) : pal::pinkDeep;
             roundRect(cr, -28, -32, 56, 44, 12);
             fillInk(cr, pal::white, L);
             ellipse(cr, 0, 12, 28, 8);
             fillInk(cr, c, L);
             drop(cr, -14, -4, 16);
             source(cr, c);
             cairo_fill(cr);
         }},
        {"palettePot",  // a pot of every colour of the game's palette: the choices its list offers
         [](cairo_t* cr, int v) {
             roundRect(cr, -30, -32, 60, 46, 12);
             fillInk(cr, pal::white, L);
             cairo_save(cr);
             ellipse(cr, 0, 14, 30, 10);
             // Clipping limits the wedges to the oval opening. They have radius 40, more than the
             // oval's half-width of 30, so they reach its edge everywhere. The clip lasts until
             // the restore, which is why the save is needed.
             cairo_clip(cr);
             for (int k = 0; k < 10; ++k) {  // wedges from the middle, turned per pot
                 // Ten wedges of 36 degrees close the circle. Each variant step turns them by half
                 // a wedge, 18 degrees.
                 const double a0 = (k + v * 0.5) * M_PI / 5, a1 = a0 + M_PI / 5;
                 cairo_move_to(cr, 0, 14);
                 cairo_arc(cr, 0, 14, 40, a0, a1);
                 cairo_close_path(cr);
                 source(cr, pal::code(k + 1));
                 cairo_fill(cr);
             }
             cairo_restore(cr);
             // The clip used up the first ellipse path, so it is built again. Stroking after the
             // restore keeps the outer half of the outline from being cut off.
             ellipse(cr, 0, 14, 30, 10);
             strokeInk(cr, L);
             for (int k = 0; k < 3; ++k) {  // paint running down the side
                 drop(cr, -18 + k * 16, -6 - (k % 2) * 8, 13);
                 // The remainder plus 1 keeps the index within 1 to 10 for variants from 0 up.
                 // Variant 0 gives colours 1, 4 and 7; variant 1 gives 5, 8 and 1. The step of 3
                 // makes the three drips differ.
                 source(cr, pal::code(1 + (k * 3 + v * 4) % 10));
                 cairo_fill(cr);
             }
         }},
        {"hat",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::party(v) : pal::lilac;
             // The shape is a gold three-pointed crown, highest in the middle. The variant colours
             // just the jewels along its base.
             cairo_move_to(cr, -30, -12);
             cairo_line_to(cr, -22, 18);
             cairo_line_to(cr, -8, 2);
             cairo_line_to(cr, 0, 26);
             cairo_line_to(cr, 8, 2);
             cairo_line_to(cr, 22, 18);
             cairo_line_to(cr, 30, -12);
             cairo_close_path(cr);
             fillInk(cr, pal::gold, L);
             for (int k = -1; k <= 1; ++k) {
                 circle(cr, k * 14, -3, 4);
                 fillInk(cr, c, 2);
             }
         }},
        {"dress",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::party(v) : pal::pink;
             cairo_move_to(cr, -10, 30);
             cairo_line_to(cr, -14, 8);
             cairo_curve_to(cr, -30, -10, -38, -26, -40, -34);
             cairo_line_to(cr, 40, -34);
             cairo_curve_to(cr, 38, -26, 30, -10, 14, 8);
             cairo_line_to(cr, 10, 30);
             cairo_close_path(cr);
             fillInk(cr, c, L);
             // The belt is 30 wide, slightly more than the 28 of the waist at y = 8, so it covers
             // the corners where bodice and skirt meet.
             roundRect(cr, -15, 4, 30, 8, 4);
             fillInk(cr, lighter(c, 0.5), 2.5);
         }},
        {"earrings",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::party(v) : pal::sky;
             for (int sd : {-1, 1}) {
                 circle(cr, sd * 16, 20, 5);
                 fillInk(cr, pal::gold, 2.5);
                 drop(cr, sd * 16, -6, 30);
                 fillInk(cr, c, L);
                 gloss(cr, sd * 16 - 3, -2, 2.5, 4, 0.9);
             }
         }},
        {"necklace",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::party(v) : pal::pink;
             cairo_new_sub_path(cr);
             cairo_arc_negative(cr, 0, 18, 30, M_PI, 0);
             strokeInk(cr, 4, pal::gold);
             heart(cr, 0, -14, 26);
             fillInk(cr, c, L);
         }},
        {"shoe",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::party(v) : pal::pinkDeep;
             cairo_move_to(cr, -36, -10);
             cairo_curve_to(cr, -36, 10, -20, 12, -12, 4);
             cairo_curve_to(cr, 0, -6, 20, -6, 34, -14);
             cairo_line_to(cr, 34, -22);
             cairo_line_to(cr, -30, -22);
             cairo_close_path(cr);
             fillInk(cr, c, L);
             roundRect(cr, -36, -36, 8, 16, 2);
             fillInk(cr, darker(c, 0.2), 2.5);
             flower(cr, 10, -8, 8);
             fillInk(cr, pal::white, 2);
         }},
        {"bag",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::party(v) : pal::mint;
             cairo_new_sub_path(cr);
             // The handle is the upper half of a circle centred at y = 4. The bag, drawn next with
             // its top at 8, hides the ends.
             cairo_arc(cr, 0, 4, 16, 0, M_PI);
             strokeInk(cr, 5);
             roundRect(cr, -28, -30, 56, 38, 10);
             fillInk(cr, c, L);
             heart(cr, 0, -12, 18);
             fillInk(cr, lighter(c, 0.5), 2.5);
         }},
        {"wings",
         [](cairo_t* cr, int v) {
             RGB c = v ? pal::party(v) : pal::lilac;
             for (int sd : {-1, 1}) {
                 smoothClosed(cr, {{sd * 4, 4}, {sd * 20, 32}, {sd * 42, 30}, {sd * 40, 8}, {sd * 14, -2}});
                 fillInk(cr, lighter(c, 0.2), L);
                 smoothClosed(cr, {{sd * 4, -2}, {sd * 30, -10}, {sd * 30, -30}, {sd * 12, -26}});
                 fillInk(cr, lighter(c, 0.5), L);
             }
             // The body comes last and is 4 wide on either side, so it reaches the wing roots at x
             // = 4 and closes the gap between the two sides.
             ellipse(cr, 0, 2, 4, 14);
             fillInk(cr, pal::ink, 1);
         }},
        {"picture",
         [](cairo_t* cr, int) {
             roundRect(cr, -34, -26, 68, 52, 6);
             fillInk(cr, pal::sky, L);
             cairo_move_to(cr, -34, -26);
             cairo_line_to(cr, -10, 4);
             cairo_line_to(cr, 6, -10);
             cairo_line_to(cr, 16, 0);
             cairo_line_to(cr, 34, -20);
             cairo_line_to(cr, 34, -26);
             cairo_close_path(cr);
             fillInk(cr, pal::mintDeep, 2.5);
             circle(cr, 18, 14, 6);
             fillInk(cr, pal::lemon, 2);
         }},
        {"wand",
         [](cairo_t* cr, int v) {
             cairo_move_to(cr, -26, -34);
             cairo_line_to(cr, 6, 6);
             strokeInk(cr, 9);
             cairo_move_to(cr, -26, -34);
             cairo_line_to(cr, 6, 6);
             strokeInk(cr, 4.5, pal::white);
             // The star is drawn over the upper end of the stick, which stops at (6, 6), so no cut
             // end shows.
             star(cr, 12, 14, 22, 10);
             fillInk(cr, v ? pal::party(v) : pal::lemon, L);
             sparkle4(cr, -14, 22, 7);
             sparkle4(cr, 30, -10, 6);
         }},
        {"flowerCrown",
         [](cairo_t* cr, int v) {
             for (int k = -2; k <= 2; ++k) {
                 // The height -4 * |k| bends the row into an arch: 0 in the middle, -4 and then -8
                 // towards the ends.
                 flower(cr, k * 15, -std::abs(k) * 4, 10, 5, k * 20);
                 // The offset of 3 makes the index start at 1 when the variant is 0, giving
                 // colours 1 to 5 from left to right. Each further variant shifts the row by one
                 // colour.
                 fillInk(cr, pal::party(v + k + 3), 2.5);
                 circle(cr, k * 15, -std::abs(k) * 4, 3);
                 source(cr, pal::lemonDeep);
                 cairo_fill(cr);
             }
         }},
    };
    return t;
}

}  // namespace

// Lets a caller tell a known name from an unknown one before drawing, since icon itself reports
// nothing back.
bool hasIcon(const std::string& name) {
    return table().count(name) != 0;
}

// Draws the named icon around the origin of the current transform, so the caller must move and
// scale to the 100-unit box first. The variant is passed on unchecked; its meaning is up to the
// drawer.
void icon(cairo_t* cr, const std::string& name, int variant) {
    auto it = table().find(name);
    // The save and restore pair keeps a drawer's transform, colour, line width and fill rule from
    // leaking into the caller's drawing. The current path is not covered by it.
    cairo_save(cr);
    if (it == table().end()) {
        // An unknown name draws a question mark, so the mistake shows up in the picture and the
        // run goes on.
        text(cr, "?", 0, 0, 50, pal::white, 4);
    } else {
        it->second(cr, variant);
    }
    cairo_restore(cr);
}

}  // namespace assetgen
