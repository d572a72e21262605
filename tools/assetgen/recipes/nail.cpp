// Nail art: the hand with five fingers whose nails lie under the scene's nail dots, the nail shapes and
// their stencils, polish-independent designs, glitter, patterns, stickers, rings and bracelets.
#include <cmath>
#include <functional>

#include "tools/assetgen/core.h"
#include "tools/assetgen/recipes/util.h"

namespace assetgen {
namespace {

// Draws a hand and everything laid on it from one table of fingers, where a knuckle and a nail
// centre fix each finger's axis. The finger outlines and the nail frame both take their angle from
// that axis, so shapes, stencils and designs land on the drawn fingers without positions of their
// own. The recipes set up a frame, read their parameters and hand over to path helpers, which
// mostly leave a path on the shared cairo context for the caller to paint. Nail designs are drawn
// larger than a nail and rely on a clip or stencil to trim them. Units have y growing upwards.
struct Finger {
    double bx, by;  // base (knuckle)
    double nx, ny;  // nail centre: the scene's nail dot
    double width;
};
// Thumb, index, middle, ring, little finger. The ring places lie on the fingers' axes.
const Finger fingers[5] = {{205, 470, 54, 675, 82},
                           {250, 640, 215, 977, 74},
                           {330, 650, 316, 1023, 76},
                           {405, 640, 402, 988, 72},
                           {440, 620, 545, 852, 62}};

// The angle is measured from +x, so callers subtract a quarter turn to make +y run along the
// finger. atan2 is needed because most fingers lean left: the thumb's offset is (-151, 205), which
// gives about 126 degrees and so a frame turned by 36. A plain arctangent of the quotient would
// point it the opposite way.
double angleOf(const Finger& f) {
    return std::atan2(f.ny - f.by, f.nx - f.bx);
}

// Moves the transform to the nail frame: origin at the nail centre, +y towards the finger tip.
void nailFrame(cairo_t* cr, const Finger& f) {
    // The order matters: translating first makes the rotation turn about the nail centre. The
    // other way round, the centre's own coordinates would be rotated and the nail would leave its
    // finger.
    cairo_translate(cr, f.nx, f.ny);
    cairo_rotate(cr, angleOf(f) - M_PI / 2);
}

// Nail outline of shape n (0..6) for a finger of width fw, in the nail frame.
void nailShape(cairo_t* cr, int n, double fw) {
    // The shapes scale with the finger and, except for the oval, share the cuticle line at base,
    // so a longer nail grows towards the tip alone. At fw 40, w is 28, h is 31.2 and base is
    // -15.6: the short nail ends at 15.6 and the stiletto at -15.6 + 1.55 * 31.2 = 32.8. nailMax
    // repeats these proportions as factors of fw, so a change here has to be carried over there.
    double w = fw * 0.7, h = fw * 0.78;  // half-extents are w/2, h/2
    double hw = w / 2, base = -h / 2;
    cairo_new_sub_path(cr);
    switch (n) {
        case 1:  // oval, a bit longer
            ellipse(cr, 0, 4, hw, h * 0.6);
            return;
        case 2:  // square
            roundRect(cr, -hw, base, w, h * 1.08, 6);
            return;
        case 3:  // almond
            cairo_move_to(cr, -hw, base + 6);
            cairo_curve_to(cr, -hw, base + h * 0.8, -hw * 0.4, base + h * 1.25, 0, base + h * 1.35);
            cairo_curve_to(cr, hw * 0.4, base + h * 1.25, hw, base + h * 0.8, hw, base + 6);
            // Closes the cuticle side with a shallow bulge. The control points lie at base - 4,
            // but a curve goes only three quarters of the way to them from its ends at base + 6,
            // so the lowest point is base - 1.5.
            cairo_curve_to(cr, hw, base - 4, -hw, base - 4, -hw, base + 6);
            break;
        case 4:  // stiletto
            cairo_move_to(cr, -hw, base + 6);
            cairo_curve_to(cr, -hw, base + h * 0.7, -hw * 0.2, base + h * 1.3, 0, base + h * 1.55);
            cairo_curve_to(cr, hw * 0.2, base + h * 1.3, hw, base + h * 0.7, hw, base + 6);
            cairo_curve_to(cr, hw, base - 4, -hw, base - 4, -hw, base + 6);
            break;
        case 5:  // coffin
            cairo_move_to(cr, -hw, base + 6);
            cairo_line_to(cr, -hw * 0.9, base + h * 0.9);
            cairo_line_to(cr, -hw * 0.55, base + h * 1.35);
            cairo_line_to(cr, hw * 0.55, base + h * 1.35);
            cairo_line_to(cr, hw * 0.9, base + h * 0.9);
            cairo_line_to(cr, hw, base + 6);
            cairo_curve_to(cr, hw, base - 4, -hw, base - 4, -hw, base + 6);
            break;
        case 6:  // long round
            roundRect(cr, -hw, base, w, h * 1.4, hw);
            return;
        default:  // 0: short natural
            roundRect(cr, -hw, base, w, h, hw * 0.9);
            return;
    }
    cairo_close_path(cr);
}

// An outline round every nail shape, so a design covers whichever shape it is laid on: square corners at
// the cuticle (the square nail's), straight sides and a round top over the stiletto's point.
void nailMax(cairo_t* cr, double fw) {
    // The limits come from nailShape, written as factors of fw plus a margin: half the width is
    // 0.35 fw, the cuticle line is -0.39 fw and the stiletto's point is 1.05 * 0.78 fw, just under
    // 0.82 fw. The margins of 2, 5 and 4 units also take in the oval's slightly lower cuticle end
    // at the finger widths used here.
    const double w = fw * 0.35 + 2, bottom = -fw * 0.39 - 5, top = fw * 0.82 + 4, r = 5;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -w, top - w);
    cairo_line_to(cr, -w, bottom + r);
    cairo_arc(cr, -w + r, bottom + r, r, M_PI, 1.5 * M_PI);
    cairo_line_to(cr, w - r, bottom);
    cairo_arc(cr, w - r, bottom + r, r, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, w, top - w);
    // The half circle starts at (w, top - w), where the last line ended, and finishes on the
    // path's first point, so the dome meets both straight sides without a step.
    cairo_arc(cr, 0, top - w, w, 0, M_PI);
    cairo_close_path(cr);
}

// Runs fn once per finger, thumb first, with the origin on that nail. The save and restore pair
// keeps one finger's transform, clip and colours from carrying over to the next. The current path
// is not part of what cairo saves, so fn has to use up or clear the path it builds.
void forEachNail(cairo_t* cr, const std::function<void(const Finger&, int)>& fn) {
    for (int k = 0; k < 5; ++k) {
        cairo_save(cr);
        nailFrame(cr, fingers[k]);
        fn(fingers[k], k);
        cairo_restore(cr);
    }
}

// Leaves the outline as the current path and paints nothing, because it serves both for drawing
// and for the hit test in onBackOfHand. The five knuckles lie inside this outline, which is what
// lets the fingers grow out of the palm without a gap; move an edge inwards and a finger root may
// show.
void palmPath(cairo_t* cr) {
    smoothClosed(cr, {{210, 410},
                      {175, 520},
                      {215, 640},
                      {330, 690},
                      {430, 675},
                      {485, 610},
                      {500, 500},
                      {470, 410},
                      {380, 375},
                      {290, 380}});
}

// The upper end at y 420 lies inside the palm, whose lower edge runs between about 375 and 410
// there, so the two fills join at the wrist. The lower end goes down to -60, past the bottom of
// the design frame and behind the sleeve.
void forearmPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 280, 420);
    cairo_curve_to(cr, 300, 250, 330, 100, 350, -60);
    cairo_line_to(cr, 600, -60);
    cairo_curve_to(cr, 540, 120, 490, 280, 470, 420);
    cairo_close_path(cr);
}

// The finger runs from 20 units behind the knuckle, hidden in the palm, to 0.45 of its width past
// the nail centre. For the middle finger that is 373 + 34 = 407 units from the knuckle. Cairo
// transforms points as they are added, so the path stays in place after the restore and the caller
// strokes it with an unrotated pen.
void fingerPath(cairo_t* cr, const Finger& f) {
    double a = angleOf(f), len = std::hypot(f.nx - f.bx, f.ny - f.by) + f.width * 0.45;
    cairo_save(cr);
    cairo_translate(cr, f.bx, f.by);
    cairo_rotate(cr, a - M_PI / 2);
    roundRect(cr, -f.width / 2, -20, f.width, len + 20, f.width / 2);
    cairo_restore(cr);
}

// The hand's parts one by one: filled each on its own, so where they overlap they join (one path of them
// all would leave holes where parts of opposite winding cross).
void forEachHandPart(cairo_t* cr, bool fingersToo, const std::function<void()>& paint) {
    // paint is called with one part as the current path and must consume it. A path left over by a
    // preserving fill would be joined to the next part and bring back the winding trouble that
    // painting them singly avoids.
    forearmPath(cr);
    paint();
    palmPath(cr);
    paint();
    if (fingersToo)
        for (const auto& f : fingers) {
            fingerPath(cr, f);
            paint();
        }
}

void drawHand(cairo_t* cr, bool fingersToo, bool shadowOnly) {
    if (shadowOnly) {
        cairo_save(cr);
        cairo_translate(cr, 10, -14);
        // The parts are painted opaque into a group and the group is laid down once at 18%.
        // Painted straight at that alpha, two overlapping parts would add up to 1 - 0.82 * 0.82,
        // about 33%, and the palm's joints would show as darker patches. The shadow takes in the
        // fingers whatever fingersToo says.
        cairo_push_group(cr);
        forEachHandPart(cr, true, [&] {
            source(cr, pal::ink);
            cairo_fill(cr);
        });
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.18);
        cairo_restore(cr);
        return;
    }
    // Every outline first, then every fill over them: only the hand's outer edge keeps its line.
    forEachHandPart(cr, fingersToo, [&] { strokeInk(cr, 10); });
    // The 10-unit pen straddles each outline, so these fills cover its inner half as well as the
    // lines that run through a neighbouring part. About 5 units of ink remain outside the hand.
    forEachHandPart(cr, fingersToo, [&] {
        source(cr, pal::skin);
        cairo_fill(cr);
    });
    if (fingersToo) {
        for (const auto& f : fingers) {  // knuckle creases and a soft tip shade
            cairo_save(cr);
            cairo_translate(cr, f.bx, f.by);
            cairo_rotate(cr, angleOf(f) - M_PI / 2);
            double len = std::hypot(f.nx - f.bx, f.ny - f.by);
            // Crease positions are fractions of the knuckle-to-nail distance, with the ends at
            // 0.48 and 0.68 of it: 179 and 254 units up the middle finger. The control points sit
            // 0.02 lower, so the creases sag towards the knuckle.
            for (int k = 1; k <= 2; ++k) {
                cairo_move_to(cr, -f.width * 0.22, len * (0.28 + 0.2 * k));
                cairo_curve_to(cr, -f.width * 0.1, len * (0.26 + 0.2 * k), f.width * 0.1,
                               len * (0.26 + 0.2 * k), f.width * 0.22, len * (0.28 + 0.2 * k));
                strokeInk(cr, 2.5, pal::skinShade);
            }
            cairo_restore(cr);
        }
    }
    ellipse(cr, 330, 540, 90, 60);
    fillRadial(cr, 330, 540, 100, pal::white, pal::skin, 0.35, 0);
}

// A design drawn in the nail frame over the nail's largest area: tool 3 (design A), 4 (glitter),
// 5 (design B: gems), 6 is on the hand instead.
void nailDesign(cairo_t* cr, int tool, int n, double fw) {
    RGB c = pal::party(n);
    // w is about the full nail width, not half of it, so the stripes and bands drawn from -w to w
    // overshoot on both sides. For the thumb that is -59 to 59 against a nail reaching 28.7 each
    // way. Nothing in this method trims the excess.
    double w = fw * 0.72, top = fw * 0.8;
    if (tool == 4) {
        // Seeding with the choice and the finger width gives the same nail the same scatter on
        // each run, while the five different widths keep the fingers of one hand from repeating
        // each other. Choice 3 on the thumb is seeded with 30 + 82 = 112.
        Rng rng("glitter", n * 10 + int(fw));
        nailMax(cr, fw);
        // At 0.55 the coat lets the polish below show through. The sparkles on top are opaque to
        // that degree of choice only in colour: with k % 3, 14 of the 40 take the tint and the
        // other 26 are white.
        source(cr, c, 0.55);
        cairo_fill(cr);
        for (int k = 0; k < 40; ++k)
            sparkle4(cr, rng.uniform(-w / 2, w / 2), rng.uniform(-fw * 0.4, top), rng.uniform(2, 4.5),
                     k % 3 ? pal::white : lighter(c, 0.5));
        return;
    }
    // This branch paints no background, so the nail around the motif stays transparent and keeps
    // its polish. The motif is centred 2 units above the nail centre, inside even the short shape.
    if (tool == 5) {  // gems and hearts sitting on the nail's middle
        RGB g = pal::party(n + 3);
        switch (n % 4) {
            case 0:
                heart(cr, 0, 2, fw * 0.32);
                break;
            case 1:
                star(cr, 0, 2, fw * 0.17, fw * 0.08);
                break;
            case 2:
                flower(cr, 0, 2, fw * 0.14);
                break;
            default:
                circle(cr, 0, 2, fw * 0.12);
                break;
        }
        fillInk(cr, g, 2.2);
        for (int sd : {-1, 1}) {
            circle(cr, sd * fw * 0.14, -fw * 0.2, 3.5);
            fillInk(cr, pal::white, 1.2);
        }
        gloss(cr, -3, 6, 3, 2, 0.9);
        return;
    }
    // tool 3: patterns covering the nail
    nailMax(cr, fw);
    source(cr, lighter(c, 0.5));
    cairo_fill(cr);
    switch (n % 5) {
        case 1:  // stripes
            // Spacing is fixed at 12 units and does not scale with the finger, so the stripes are
            // equally wide on all nails. The nine lines start between y -36 and 60 on the left and
            // end 14 higher on the right.
            for (int k = -3; k <= 5; ++k) {
                cairo_move_to(cr, -w, k * 12);
                cairo_line_to(cr, w, k * 12 + 14);
                strokeInk(cr, 5, c);
            }
            break;
        case 2:  // dots
            for (int y = -3; y <= 5; ++y)
                for (int x = -2; x <= 2; ++x) {
                    // For a negative odd row y % 2 is -1 in C++, so rows below zero shift left by
                    // 5 and those above shift right by 5. Either way the dots fall about midway
                    // between columns 11 apart, and the staggering holds across y = 0.
                    circle(cr, x * 11 + (y % 2) * 5, y * 10, 3.2);
                    source(cr, c);
                    cairo_fill(cr);
                }
            break;
        case 3:  // french tip
            // The white starts at 0.36 fw from the nail centre whatever the shape, so longer nails
            // show a deeper tip. At fw 40 the line is at 14.4, while the short nail ends at 15.6.
            cairo_rectangle(cr, -w, top * 0.45, 2 * w, top);
            source(cr, pal::white);
            cairo_fill(cr);
            cairo_move_to(cr, -w, top * 0.45);
            cairo_line_to(cr, w, top * 0.45);
            strokeInk(cr, 3, c);
            break;
        case 4:  // hearts
            for (int k = 0; k < 3; ++k) {
                heart(cr, (k - 1) * 10, -8 + k * 14, 14);
                source(cr, c);
                cairo_fill(cr);
            }
            break;
        default:  // gradient with a star
            cairo_rectangle(cr, -w, -fw * 0.5, 2 * w, fw * 1.6);
            fillVGrad(cr, c, lighter(c, 0.7), -fw * 0.5, top);
            star(cr, 0, 6, 10, 4.5);
            fillInk(cr, pal::white, 1.5);
            break;
    }
    gloss(cr, -w * 0.22, 4, 3, 10, 0.5);
}

// Whether a disc lies wholly on the back of the hand (palm or forearm), clear of its outline.
bool onBackOfHand(cairo_t* cr, double x, double y, double r) {
    // Tests 16 points on the rim, 22.5 degrees apart, and accepts a point that lies in either
    // part, so a disc across the wrist still passes. Path and points go through the same
    // transform, which keeps the answer valid in the scaled list picture too. The test replaces
    // the current path, so a caller must not have one pending.
    for (int k = 0; k < 16; ++k) {
        const double px = x + r * std::cos(k * M_PI / 8), py = y + r * std::sin(k * M_PI / 8);
        bool in = false;
        for (auto part : {palmPath, forearmPath}) {
            // Starting afresh tests one outline at a time. Without it the second round would still
            // hold the palm, and overlapping parts of opposite winding could cancel out.
            cairo_new_path(cr);
            part(cr);
            in = in || cairo_in_fill(cr, px, py);
        }
        cairo_new_path(cr);
        if (!in) return false;
    }
    return true;
}

// Pattern n on the back of the hand: only whole motifs, none cut by the hand's edge.
void patternDesign(cairo_t* cr, int n) {
    RGB c = pal::party(n);
    cairo_save(cr);
    Rng rng("pattern", n);
    // A 3 by 3 grid with up to 10 units of jitter, columns from x 250 to 420 and rows from y 450
    // to 610. The three random numbers are drawn before the edge test, so a rejected cell uses up
    // its share and the later motifs stay put when the hand's outline changes. The tested radius
    // of 30 * s + 8 is 38 at normal size, more than the motifs need.
    for (int k = 0; k < 9; ++k) {
        double x = 250 + (k % 3) * 85 + rng.uniform(-10, 10), y = 450 + (k / 3) * 80 + rng.uniform(-10, 10);
        double s = rng.uniform(0.8, 1.2);
        if (!onBackOfHand(cr, x, y, 30 * s + 8)) continue;
        switch (n % 5) {
            case 1:
                heart(cr, x, y, 44 * s);
                break;
            case 2:
                star(cr, x, y, 24 * s, 11 * s);
                break;
            case 3:
                flower(cr, x, y, 22 * s, 6);
                break;
            case 4:
                // sparkle4 takes its colour and paints by itself, leaving nothing for the shared
                // fill and outline below, hence the continue.
                sparkle4(cr, x, y, 26 * s, c);
                continue;
            default:
                circle(cr, x, y, 14 * s);
                break;
        }
        source(cr, c, 0.85);
        cairo_fill_preserve(cr);
        strokeInk(cr, 2.5, darker(c, 0.3), 0.8);
    }
    cairo_restore(cr);
}

}  // namespace

// Centred on the origin and reaching about 45 units each way. The outline repeats after ten
// choices while the colour follows the full n, and choices 0 and 10 fall to the default heart. It
// sits outside the unnamed namespace, so other source files can link to it.
void stickerArt(cairo_t* cr, int n) {  // in a 100-unit box
    RGB c = pal::party(n);
    switch (n % 10) {
        case 1:
            heart(cr, 0, 0, 84);
            break;
        case 2:
            star(cr, 0, 0, 44, 20);
            break;
        case 3:
            flower(cr, 0, 0, 40, 6);
            break;
        case 4:
            circle(cr, 0, 0, 40);
            break;
        case 5:
            for (int sd : {-1, 1}) {
                ellipse(cr, sd * 22, 10, 22, 24);
                ellipse(cr, sd * 16, -22, 15, 16);
            }
            break;
        case 6:
            cloud(cr, 0, 0, 90, 56);
            break;
        case 7:
            star(cr, 0, 0, 44, 30, 8);
            break;
        case 8:
            drop(cr, 0, 0, 90);
            break;
        case 9:
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 40, 0, 2 * M_PI);
            // Without a new sub-path cairo would draw a line from the end of the first circle to
            // the start of the second, and that line would show in the outline.
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 14, 10, 34, 2 * M_PI, 0);
            break;
        default:
            heart(cr, 0, 0, 84);
            break;
    }
    // Even-odd leaves areas covered twice unpainted, which hollows the large circle of case 9 into
    // a crescent. The rule belongs to the context and outlives this shape, so it is set back right
    // after the fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillInk(cr, c, 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (n % 10 == 4) {  // a smiley
        for (int sd : {-1, 1}) {
            circle(cr, sd * 13, 8, 5);
            source(cr, pal::ink);
            cairo_fill(cr);
        }
        cairo_new_sub_path(cr);
        // The negative arc runs clockwise from -0.4 down through -90 degrees, which is the lower
        // side with y upwards. cairo_arc with the same angles would go round over the top and turn
        // the smile into a large open ring.
        cairo_arc_negative(cr, 0, 0, 20, -0.4, -M_PI + 0.4);
        strokeInk(cr, 4);
    }
    gloss(cr, -14, 14, 10, 6, 0.7);
    sparkle4(cr, 30, 30, 10, pal::white);
}

// The hand: part=hand (whole hand), upper (back of the hand and wrist only), shadow, sleeve
RECIPE("hand") {
    c.designFrame();
    cairo_t* cr = c.cr;
    std::string part = c.p.str("part", "hand");
    if (part == "shadow")
        drawHand(cr, true, true);
    else if (part == "sleeve") {
        // Covers the forearm's cut end at y -60, where the arm spans x 350 to 600. The eight trim
        // circles have radius 20 and stand 40 apart, so they touch along the cuff at y 60.
        smoothClosed(cr, {{330, 60}, {600, 60}, {700, -60}, {640, -180}, {380, -180}, {300, -60}});
        fillInk(cr, pal::lilac, 6);
        for (int k = 0; k < 8; ++k) {
            circle(cr, 320 + k * 40, 60, 20);
            fillInk(cr, pal::white, 4);
        }
    } else if (part == "upper") {  // the whole hand's pixels, masked to the palm and the forearm
        // Both groups are drawn under the same transform, so they line up. The mask uses the
        // second group's alpha, which is the parts' fill without any stroke, so the ink just
        // outside the fill is left out. The popped patterns belong to this code and are destroyed
        // after use; the context holds its own reference to the source.
        cairo_push_group(cr);
        drawHand(cr, true, false);
        cairo_pattern_t* hand = cairo_pop_group(cr);
        cairo_push_group(cr);
        forEachHandPart(cr, false, [&] {
            source(cr, pal::white);
            cairo_fill(cr);
        });
        cairo_pattern_t* back = cairo_pop_group(cr);
        cairo_set_source(cr, hand);
        cairo_mask(cr, back);
        cairo_pattern_destroy(back);
        cairo_pattern_destroy(hand);
    } else {
        drawHand(cr, true, false);
    }
}

// Nails: kind=base (natural nail in shape n), stencil (opaque exactly on the nails of shape n),
// shine (fixed highlights), cuticle (fixed), design (tool=3/4/5 choice n)
RECIPE("nails") {
    c.designFrame();
    cairo_t* cr = c.cr;
    std::string kind = c.p.str("kind");
    int n = intParam(c, "n", c.j);
    forEachNail(cr, [&](const Finger& f, int) {
        if (kind == "stencil") {
            nailShape(cr, n, f.width);
            source(cr, pal::white);
            cairo_fill(cr);
        } else if (kind == "base") {
            nailShape(cr, n, f.width);
            source(cr, hex(0xFFD1DC));
            cairo_fill_preserve(cr);
            cairo_save(cr);
            // Clipping to the nail before stroking hides the outer half of the 6-unit pen, leaving
            // a rim of 3 units inside the shape. The base therefore stays the same size as the
            // stencil. The restore lifts the clip but not the preserved path, which is why it is
            // cleared separately.
            cairo_clip_preserve(cr);
            strokeInk(cr, 6, darker(hex(0xFFD1DC), 0.35));
            cairo_restore(cr);
            cairo_new_path(cr);
        } else if (kind == "shine") {
            // The choice n plays no part here. The bar spans -0.2 to -0.11 of the width and ends
            // at 0.23 fw, low enough that even the stiletto is still wide enough to hold it.
            roundRect(cr, -f.width * 0.2, -f.width * 0.05, f.width * 0.09, f.width * 0.28, 3);
            source(cr, pal::white, 0.7);
            cairo_fill(cr);
        } else if (kind == "cuticle") {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, -f.width * 0.3, f.width * 0.22, 0.3, M_PI - 0.3);
            strokeInk(cr, 2, pal::white, 0.6);
        } else {
            nailDesign(cr, intParam(c, "tool", c.i), n, f.width);
        }
    });
}

// patternDesign checks its motifs against the palm in hand coordinates, so it needs the same
// design frame as the hand picture it lies over.
RECIPE("handPattern") {
    c.designFrame();
    patternDesign(c.cr, intParam(c, "n", c.j));
}

RECIPE("nailSticker") {
    c.boxFrame(100);
    cairo_scale(c.cr, 0.92, 0.92);
    stickerArt(c.cr, intParam(c, "n", c.j));
}

// A ring across a vertical finger: n=0 blank (keeps the size), 1..10 bands with a stone.
RECIPE("ring") {
    int n = intParam(c, "n", c.j);
    if (n == 0) return;
    c.pixelFrame();
    cairo_t* cr = c.cr;
    // The 4-unit inset keeps the band's outline inside the picture, since half of its 4-unit pen
    // falls outside the path.
    double hw = c.w / 2.0 - 4;
    roundRect(cr, -hw, -12, 2 * hw, 24, 12);
    fillVGrad(cr, lighter(pal::gold, 0.4), pal::gold, -12, 12, true);
    strokeInk(cr, 4);
    cairo_save(cr);
    cairo_translate(cr, 0, 6);
    cairo_scale(cr, 0.5, 0.5);
    RGB g = pal::party(n);
    if (n % 3 == 2)
        heart(cr, 0, 0, 60);
    else if (n % 3 == 0)
        star(cr, 0, 0, 34, 16);
    else
        flower(cr, 0, 0, 28, 6);
    fillInk(cr, g, 6);
    gloss(cr, -8, 8, 7, 5, 0.9);
    cairo_restore(cr);
}

// A bracelet round the wrist at (375, 375): n=0 blank.
RECIPE("bracelet") {
    int n = intParam(c, "n", c.j);
    if (n == 0) return;
    c.designFrame();
    cairo_t* cr = c.cr;
    RGB col = pal::party(n);
    // Eleven charms 19 apart, from x 278 to 468, hang on half a sine wave: the ends sit at y 382
    // and the middle one at 368. Light and full colour alternate, starting and ending light. The
    // gold charm comes last so that it covers the middle of the row.
    for (int k = 0; k < 11; ++k) {
        double x = 278 + k * 19, y = 382 - std::sin(k * M_PI / 10) * 14;
        switch (n % 4) {
            case 0:
                heart(cr, x, y, 22);
                break;
            case 1:
                star(cr, x, y, 11, 5.5);
                break;
            case 2:
                flower(cr, x, y, 10);
                break;
            default:
                circle(cr, x, y, 9);
                break;
        }
        fillInk(cr, k % 2 ? col : lighter(col, 0.5), 3);
    }
    circle(cr, 375, 356, 14);
    fillInk(cr, pal::gold, 3);
    gloss(cr, 371, 360, 4, 3, 0.9);
}

// List pictures of the nail scene: tool=t, n=choice
RECIPE("nailThumb") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    int tool = intParam(c, "tool", c.i), n = intParam(c, "n", c.j);
    // For tools 1 and 7 a zero is a real choice, drawn by the default cases of nailShape and
    // stickerArt, so it must not turn into the empty card. Tool 8 is likewise passed on to its
    // icon.
    bool removable = tool != 1 && tool != 7 && tool != 8;
    if (n == 0 && removable) {
        thumbCard(cr, pal::grey);
        noneMark(cr, 24);
        return;
    }
    thumbCard(cr, pal::lilac);
    if (tool == 1 || tool == 3 || tool == 4 || tool == 5) {
        cairo_save(cr);
        // Moving the finger down makes room for long nails. The stiletto's point is 18 + 32.8 =
        // 50.8 above the finger's origin, which becomes 1.1 * 50.8 - 14 = 41.9 and stays within
        // the 50 units above the centre.
        cairo_translate(cr, 0, -14);
        cairo_scale(cr, 1.1, 1.1);
        roundRect(cr, -22, -30, 44, 70, 22);  // a finger
        fillInk(cr, pal::skin, 3.5);
        cairo_translate(cr, 0, 18);
        if (tool == 1) {
            nailShape(cr, n, 40);
            fillInk(cr, hex(0xFFD1DC), 3);
        } else {
            // The clip trims nailDesign, which paints beyond the nail. cairo_clip uses up the
            // path, and the outline must not be cut by it, so the clip is dropped and the shape
            // built again before stroking.
            cairo_save(cr);
            nailShape(cr, tool == 4 ? 1 : 0, 40);
            cairo_clip(cr);
            nailDesign(cr, tool, n, 40);
            cairo_restore(cr);
            nailShape(cr, tool == 4 ? 1 : 0, 40);
            strokeInk(cr, 2.5);
        }
        cairo_restore(cr);
    } else if (tool == 2) {
        cairo_scale(cr, 0.8, 0.8);
        icon(cr, "polish", n);
    } else if (tool == 6) {
        cairo_save(cr);
        // With the scale applied first, the shift is in hand units and brings (340, 540), near the
        // middle of the motif grid, to the card's centre. Motifs are still tested against the
        // hand, though none is drawn here, so the picture shows the same selection as the hand
        // itself.
        cairo_scale(cr, 0.32, 0.32);
        cairo_translate(cr, -340, -540);
        patternDesign(cr, n);
        cairo_restore(cr);
    } else if (tool == 7) {
        cairo_scale(cr, 0.62, 0.62);
        stickerArt(cr, n);
    } else if (tool == 8) {
        cairo_scale(cr, 0.8, 0.8);
        icon(cr, "ring", n);
    } else {
        cairo_scale(cr, 0.8, 0.8);
        icon(cr, "bracelet", n);
    }
}

// Strip icons of the nail scene; part=insert draws only the lifted part, aligned on the icon's centre.
RECIPE("nailTool") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    int t = intParam(c, "tool", c.i);
    bool insert = c.p.str("part") == "insert";
    if (!insert) {
        ellipse(cr, 0, -44, 34, 6);
        source(cr, pal::ink, 0.18);
        cairo_fill(cr);
    }
    switch (t) {
        case 1:
            cairo_save(cr);
            cairo_rotate(cr, -0.5);
            roundRect(cr, -8, -42, 16, 84, 8);
            fillInk(cr, pal::pink, 3.6);
            for (int k = 0; k < 6; ++k) {
                cairo_move_to(cr, -5, -30 + k * 12);
                cairo_line_to(cr, 5, -26 + k * 12);
            }
            strokeInk(cr, 2, pal::white);
            cairo_restore(cr);
            break;
        case 2:
        case 3:
        case 6:
            if (!insert) {
                if (t == 2) {
                    roundRect(cr, -24, -40, 48, 50, 16);
                    fillVGrad(cr, lighter(pal::pinkDeep, 0.3), pal::pinkDeep, -40, 10, true);
                    strokeInk(cr, 3.6);
                    gloss(cr, -10, -14, 4, 12, 0.6);
                } else {
                    roundRect(cr, -30, -40, 60, 34, 10);
                    fillInk(cr, t == 3 ? pal::mint : pal::sky, 3.6);
                    for (int k = 0; k < 3; ++k) {
                        circle(cr, -16 + k * 16, -23, 7);
                        fillInk(cr, pal::party(k + t), 2);
                    }
                }
            } else {
                // The brush starts at the top edge of its container: y 10 for the bottle (-40 +
                // 50) and y -6 for the palette (-40 + 34). Both parts share the icon's
                // coordinates, so drawing the insert over the container puts it in place. The
                // palette brushes lean about 20 degrees to the right.
                double x = t == 2 ? 0 : 18, y = t == 2 ? 10 : -6;
                cairo_save(cr);
                cairo_translate(cr, x, y);
                if (t != 2) cairo_rotate(cr, -0.35);
                roundRect(cr, -9, 0, 18, 40, 6);
                fillInk(cr, t == 6 ? pal::lilacDeep : pal::ink, 2.5);
                cairo_move_to(cr, -5, 40);
                cairo_curve_to(cr, -4, 48, 4, 48, 5, 40);
                fillInk(cr, t == 3 ? pal::white : pal::ink, 2);
                cairo_restore(cr);
            }
            break;
        case 4:
            icon(cr, "glitter", 6);
            break;
        case 5:
            roundRect(cr, -32, -34, 64, 46, 10);
            fillInk(cr, pal::lilac, 3.6);
            for (int k = 0; k < 4; ++k) {
                heart(cr, -18 + k * 12, -10 + (k % 2) * 8, 14);
                fillInk(cr, pal::party(k + 1), 2);
            }
            break;
        case 7:
            icon(cr, "stickers");
            break;
        case 8:
            roundRect(cr, -30, -36, 60, 40, 10);
            fillInk(cr, pal::rose, 3.6);
            cairo_save(cr);
            cairo_translate(cr, 0, 12);
            cairo_scale(cr, 0.7, 0.7);
            icon(cr, "ring", 3);
            cairo_restore(cr);
            break;
        default:
            icon(cr, "bracelet", 2);
            break;
    }
}

// The three brushes in hand: tool=2 polish brush, 4 glitter brush, 6 pattern brush (tip at tip=x,y).
RECIPE("nailBrush") {
    c.pixelFrame();
    cairo_t* cr = c.cr;
    int t = intParam(c, "tool", 2);
    // Both lists are read at positions 0 and 1, so a given tip or grip needs two numbers. With the
    // defaults the brush is upright and 180 long: the handle ends at 126 and the bristles finish
    // at 180, exactly on the tip. Only the lengths follow the distance; the thickness is fixed.
    auto tip = c.p.nums("tip", {0, 90});
    auto grip = c.p.nums("grip", {0, -90});
    double ang = std::atan2(tip[1] - grip[1], tip[0] - grip[0]),
           len = std::hypot(tip[1] - grip[1], tip[0] - grip[0]);
    cairo_translate(cr, grip[0], grip[1]);
    cairo_rotate(cr, ang - M_PI / 2);
    RGB handle = t == 2 ? pal::ink : t == 4 ? pal::lilacDeep : pal::skyDeep;
    roundRect(cr, -12, -30, 24, len * 0.7 + 30, 10);
    fillInk(cr, handle, 4);
    gloss(cr, -4, len * 0.3, 3, len * 0.2, 0.4);
    cairo_move_to(cr, -8, len * 0.7);
    cairo_curve_to(cr, -10, len * 0.85, -3, len * 0.97, 0, len);
    cairo_curve_to(cr, 3, len * 0.97, 10, len * 0.85, 8, len * 0.7);
    cairo_close_path(cr);
    fillInk(cr, t == 2 ? pal::pinkDeep : t == 4 ? pal::lemon : pal::white, 3.5);
    if (t == 4)
        for (int k = 0; k < 4; ++k)
            sparkle4(cr, -4 + k * 3, len * (0.78 + k * 0.05), 4, pal::white);
}

}  // namespace assetgen
