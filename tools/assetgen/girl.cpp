// The girl's head model: face, eyes, make-up layers, hairstyles and torso, all in model units.
#include "tools/assetgen/girl.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace frames {
const HeadFrame makeup{288, 753, 1};
const HeadFrame dressup{269, 865, 0.3534};
const HeadFrame hairDeco{296.2, 720.7, 0.8207};
const HeadFrame faceSpa{265, 592, 1.094};
const HeadFrame hairSpa{307, 610, 0.85};
const HeadFrame mainScreen{432, 690, 0.75};  // the whole girl inside the screen, feet and skirt too
const HeadFrame loading{320, 585, 0.62};
const HeadFrame splash{320, 640, 0.95};
}  // namespace frames

using Pts = std::vector<std::pair<double, double>>;

namespace {

const RGB browColor = hex(0x6B4A5E);

// Face outline as a dense polygon, counter-clockwise from the right temple.
const Pts& facePoly() {
    // The outline is built on the first call and kept for the life of the program, so the returned
    // reference stays valid. Model y grows upward: the top of the arc is at y 138 and the chin at
    // -150. The three loops give 41, 30 and 29 points, 100 in all, with none repeated.
    static const Pts poly = [] {
        Pts p;
        for (int k = 0; k <= 40; ++k) {
            double a = M_PI * k / 40;
            p.push_back({128 * std::cos(a), 10 + 128 * std::sin(a)});
        }
        auto bez = [](double t, double a, double b, double c, double d) {
            double u = 1 - t;
            return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
        };
        // Counting starts at 1 because t = 0 would repeat the arc's last point, (-128, 10). The
        // curve leaves the temple straight down (x is held at -128) and reaches the chin level (y
        // is held at -150), so neither join shows a corner.
        for (int k = 1; k <= 30; ++k) {
            double t = k / 30.0;
            p.push_back({bez(t, -128, -128, -60, 0), bez(t, 10, -90, -150, -150)});
        }
        // The right cheek mirrors the left one, run from the chin upwards. Both ends are left out:
        // the chin (0, -150) is already in the list, and closing the polygon leads back to its
        // first point, (128, 10).
        for (int k = 1; k < 30; ++k) {
            double t = k / 30.0;
            p.push_back({bez(t, 0, 60, 128, 128), bez(t, -150, -150, -90, 10)});
        }
        return p;
    }();
    return poly;
}

// The polygon is added to the current path without clearing it, so a caller can put further
// outlines into the same fill, as drawFaceSkin does with the eye openings.
void polyPath(cairo_t* cr, const Pts& p) {
    cairo_new_sub_path(cr);
    for (size_t k = 0; k < p.size(); ++k)
        k ? cairo_line_to(cr, p[k].first, p[k].second) : cairo_move_to(cr, p[k].first, p[k].second);
    cairo_close_path(cr);
}

// The upper lid runs from the inner corner (26, -16) to the outer corner (91, -6), and sd (1 or
// -1) mirrors it to the other side. Halfway along it passes about (57, 20). Lid lines, lashes and
// eye shadow share this curve; with move false it continues from the current point instead of
// starting a new piece.
void eyeTop(cairo_t* cr, int sd, bool move) {
    if (move) cairo_move_to(cr, sd * 26, -16);
    cairo_curve_to(cr, sd * 28, 30, sd * 86, 32, sd * 91, -6);
}

}  // namespace

void facePath(cairo_t* cr) {
    polyPath(cr, facePoly());
}

void eyeOpeningPath(cairo_t* cr, int sd) {
    // A new sub-path keeps the opening separate from what is already in the path, so both eyes, or
    // the face and both eyes, can go into one fill or clip.
    cairo_new_sub_path(cr);
    eyeTop(cr, sd, true);
    // The lower lid runs back from the outer corner to the inner one. Mirroring by sd also
    // reverses the direction of travel, so the two eyes wind opposite ways; this matters wherever
    // they share a path with another outline.
    cairo_curve_to(cr, sd * 90, -42, sd * 30, -46, sd * 26, -16);
    cairo_close_path(cr);
}

// The bare lips in drawFaceSkin and the colour in drawLipstick both use this outline, so lipstick
// covers the lips exactly. The upper edge dips to y -98 in the middle and the lower edge sinks to
// -116, between corners at x -30 and 30.
void lipsPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -30, -101);
    cairo_curve_to(cr, -18, -95, -8, -93, 0, -98);
    cairo_curve_to(cr, 8, -93, 18, -95, 30, -101);
    cairo_curve_to(cr, 22, -121, -22, -121, -30, -101);
    cairo_close_path(cr);
}

void drawFaceSkin(cairo_t* cr, bool eyeHoles) {
    // ears behind the face
    for (int sd : {-1, 1}) {
        // Ears go first so that the face, whose side is at x 128, covers their inner part.
        ellipse(cr, sd * 124, -22, 19, 27);
        fillInk(cr, pal::skin, 4);
        ellipse(cr, sd * 126, -22, 9, 15);
        source(cr, pal::skinShade);
        cairo_fill(cr);
    }
    cairo_save(cr);
    facePath(cr);
    if (eyeHoles) {
        eyeOpeningPath(cr, -1);
        eyeOpeningPath(cr, 1);
        // Even-odd makes each opening a hole whichever way it winds. Under the winding rule the
        // eye at negative x turns the same way as the face and would be filled with skin, while
        // the other one would stay open.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    }
    source(cr, pal::skin);
    cairo_fill_preserve(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The filled path still holds the eye openings, so it is dropped and the face is added alone;
    // otherwise the heavy outline would run round the eyes too.
    cairo_new_path(cr);
    facePath(cr);
    strokeInk(cr, 4.5);
    cairo_restore(cr);
    // a soft shade under the fringe line and on the chin
    cairo_save(cr);
    facePath(cr);
    // The clip keeps the chin shade from spilling over the jaw line, and the save and restore
    // around it free the features that follow.
    cairo_clip(cr);
    ellipse(cr, 0, -140, 60, 14);
    source(cr, pal::skinShade, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    // nose
    cairo_move_to(cr, -6, -52);
    cairo_curve_to(cr, -3, -59, 3, -59, 6, -52);
    strokeInk(cr, 3, pal::ink, 0.55);
    // lips and smile
    lipsPath(cr);
    source(cr, pal::lips);
    cairo_fill_preserve(cr);
    strokeInk(cr, 3);
    cairo_move_to(cr, -24, -103);
    cairo_curve_to(cr, -10, -108, 10, -108, 24, -103);
    strokeInk(cr, 2.2, darker(pal::lips, 0.4), 0.8);
    gloss(cr, 8, -111, 8, 3, 0.5);
    // lid lines with two lash flicks at the outer corner
    for (int sd : {-1, 1}) {
        // The lid line is drawn over the skin, along the upper edge of the eye opening, so it also
        // covers the seam between skin and eye. The faint curve further down in this loop, at y
        // -36 to -48, marks the lower lid.
        eyeTop(cr, sd, true);
        strokeInk(cr, 6);
        cairo_move_to(cr, sd * 86, 8);
        cairo_line_to(cr, sd * 98, 14);
        cairo_move_to(cr, sd * 90, -2);
        cairo_line_to(cr, sd * 102, 1);
        strokeInk(cr, 4.5);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, sd * 34, -42);
        cairo_curve_to(cr, sd * 50, -48, sd * 70, -47, sd * 84, -36);
        strokeInk(cr, 2.2, pal::ink, 0.45);
    }
}

void drawEyeWhites(cairo_t* cr) {
    for (int sd : {-1, 1}) {
        cairo_save(cr);
        // The opening is enlarged about the eye's centre (58, -14), so the white reaches a little
        // under the skin and no gap shows at the rim. The inner corner, for example, moves from x
        // 26 to 58 - 32 * 1.08 = 23.4. The skin has to be drawn afterwards to hide the excess.
        cairo_translate(cr, sd * 58, -14);
        cairo_scale(cr, 1.08, 1.1);
        cairo_translate(cr, -sd * 58, 14);
        eyeOpeningPath(cr, sd);
        // Restoring undoes the scaling but not the path, which cairo does not keep in the saved
        // state. The enlarged outline therefore survives for the fill and the clip, while the
        // shade below is placed in plain model units.
        cairo_restore(cr);
        source(cr, pal::white);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        // A lilac shade in the upper part of the white, as if cast by the lid; the clip holds it
        // inside the eye.
        ellipse(cr, sd * 58, 14, 40, 16);
        source(cr, hex(0xD9D2EC), 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Lens 0 is the natural eye with a round pupil and no ring; higher numbers pick a colour and a
// pupil shape. Nothing here confines the iris to the eye, so the caller sets the clip, as
// drawWholeFace does.
void drawIris(cairo_t* cr, int lens) {
    static const uint32_t colors[] = {0x8A5A3C, 0x3FA9F5, 0x3CC47C, 0xA070E8, 0xF26FA8, 0x2FC9C0,
                                      0xF5A623, 0x7C8CFF, 0xE94B6A, 0x9B6BD6, 0x5EC8F2};
    // Colours repeat after eleven lenses while shapes repeat after four, so the pairing changes on
    // the second round. The lens number must not be negative, because the remainder would then be
    // a negative index.
    RGB c = hex(colors[lens % 11]);
    for (int sd : {-1, 1}) {
        double cx = sd * 57, cy = -14;
        circle(cr, cx, cy, 25);
        fillRadial(cr, cx, cy - 6, 26, lighter(c, 0.35), darker(c, 0.25), 1, 1, true);
        strokeInk(cr, 3);
        // pupil: round, heart, star or flower by lens
        int shape = lens == 0 ? 0 : lens % 4;
        source(cr, darker(c, 0.75));
        if (shape == 1)
            heart(cr, cx, cy - 1, 20);
        else if (shape == 2)
            star(cr, cx, cy, 13, 6);
        else if (shape == 3)
            flower(cr, cx, cy, 11, 5);
        else
            circle(cr, cx, cy, 11);
        cairo_fill(cr);
        if (lens > 0) {  // a ring of light in coloured lenses
            circle(cr, cx, cy, 18);
            source(cr, lighter(c, 0.6), 0.7);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
        // The highlights are mirrored with the eye: the large one sits high on the side towards
        // the nose (x 49 or -49), the small one low on the outer side.
        circle(cr, cx - sd * 8, cy + 10, 7.5);
        source(cr, pal::white);
        cairo_fill(cr);
        circle(cr, cx + sd * 8, cy - 10, 3.5);
        cairo_fill(cr);
    }
}

void drawBrows(cairo_t* cr, int style) {
    static const uint32_t colors[] = {0x6B4A5E, 0x4A3A5C, 0x8A5A3C, 0x2E2A3A, 0xB57A4E, 0x9B6BD6,
                                      0xE2729C, 0x5A84C8, 0x6B4A5E, 0xC89A3C, 0x3FA08A};
    RGB c = hex(colors[style % 11]);
    // Colour, height, thickness and shape each come from a different remainder of the style, so
    // neighbouring styles differ in several ways at once. Style 7 gives a lift of 4 and a
    // thickness of 5 + 3 * 1.6 = 9.8; style 9 gives no lift, a thickness of 6.6 and the straight
    // shape.
    double lift = (style % 3) * 4, thick = 5 + (style % 4) * 1.6;
    for (int sd : {-1, 1}) {
        cairo_new_sub_path(cr);
        if (style % 5 == 4) {  // straight brows
            cairo_move_to(cr, sd * 28, 36 + lift);
            cairo_line_to(cr, sd * 90, 38 + lift);
        } else {
            cairo_move_to(cr, sd * 28, 32 + lift);
            cairo_curve_to(cr, sd * 45, 46 + lift + (style % 2) * 6, sd * 75, 50 + lift, sd * 92, 34 + lift);
        }
        // The brow is stroked twice: first darker and 2.5 wider, then in its own colour on top,
        // which leaves a dark rim of 1.25 on each side. The path is written out for both strokes,
        // so a change to one copy has to be made in the other.
        strokeInk(cr, thick + 2.5, darker(c, 0.35));
        cairo_new_sub_path(cr);
        if (style % 5 == 4) {
            cairo_move_to(cr, sd * 28, 36 + lift);
            cairo_line_to(cr, sd * 90, 38 + lift);
        } else {
            cairo_move_to(cr, sd * 28, 32 + lift);
            cairo_curve_to(cr, sd * 45, 46 + lift + (style % 2) * 6, sd * 75, 50 + lift, sd * 92, 34 + lift);
        }
        strokeInk(cr, thick, c);
    }
}

void drawLashes(cairo_t* cr, int style) {
    if (style <= 0) return;
    static const uint32_t colors[] = {0,        0x2E2A3A, 0x5A3A2A, 0x3A5AC8, 0x7A3AC8, 0xE2468C,
                                      0x2E2A3A, 0x1E8A7A, 0xC8503A, 0x2E2A3A, 0x6A2A8A};
    RGB c = hex(colors[style % 11]);
    // Styles have three to six lashes of length 10, 15 or 20. Style 5, for instance, gets 3 + 1 =
    // 4 lashes of length 10 + 2 * 5 = 20.
    int count = 3 + style % 4;
    double len = 10 + (style % 3) * 5;
    for (int sd : {-1, 1}) {
        eyeTop(cr, sd, true);
        // A lid line in the lash colour, wider than the 6 used by drawFaceSkin, covers the ink
        // line and ties the roots together.
        strokeInk(cr, 8, c);
        for (int k = 0; k < count; ++k) {
            // Lashes are spread over the outer part of the lid, from t = 0.45 to the outer corner
            // at t = 1. With four lashes t is 0.45, 0.63, 0.82 and 1.
            double t = 0.45 + 0.55 * k / std::max(1, count - 1);
            // point on the lid curve (cubic) and its outward direction
            double u = 1 - t;
            // These coefficients are the control points of eyeTop written out again. If the lid
            // curve changes, both lines must follow, or the lashes will no longer grow from the
            // lid.
            double x = u * u * u * 26 + 3 * u * u * t * 28 + 3 * u * t * t * 86 + t * t * t * 91;
            double y = u * u * u * -16 + 3 * u * u * t * 30 + 3 * u * t * t * 32 + t * t * t * -6;
            // The direction turns with the position along the lid, from 71.5 degrees at t = 0.45
            // to 110 degrees at the outer corner.
            double ang = (40 + 70 * t) * M_PI / 180;
            cairo_move_to(cr, sd * x, y);
            // The curve rises to the full length and its end drops back to 0.8 of the height,
            // which gives each lash a curled tip.
            cairo_curve_to(cr, sd * (x + 0.5 * len * std::cos(ang)), y + 0.9 * len * std::sin(ang),
                           sd * (x + len * std::cos(ang)), y + len * std::sin(ang),
                           sd * (x + 1.3 * len * std::cos(ang)), y + 0.8 * len * std::sin(ang));
            strokeInk(cr, 3.5, c);
        }
        if (style >= 9) sparkle4(cr, sd * 96, 20, 9, pal::gold);
    }
}

void drawEyeShadow(cairo_t* cr, int style) {
    if (style <= 0) return;
    RGB c = pal::party(style);
    for (int sd : {-1, 1}) {
        cairo_new_sub_path(cr);
        // The lower edge is the lid curve itself, so the colour sits directly on the lid line; two
        // more curves lead over a top at y 46 and back to the inner corner.
        eyeTop(cr, sd, true);
        cairo_curve_to(cr, sd * 96, 20, sd * 80, 46, sd * 56, 46);
        cairo_curve_to(cr, sd * 36, 46, sd * 22, 20, sd * 26, -16);
        cairo_close_path(cr);
        cairo_save(cr);
        // The colour fades upwards from 0.95 opacity at y 0 to 0.15 at y 46, and is about 0.55
        // halfway. Below y 0 the gradient holds its first value, so the corners of the lid get
        // full colour.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 46);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.15);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context keeps its own reference to the pattern, so this releases only the one
        // obtained when it was created.
        cairo_pattern_destroy(g);
        cairo_restore(cr);
        // Even styles glitter: five sparkles at x 40, 51, 62, 73 and 84, alternating between y 16
        // and 25.
        if (style % 2 == 0)
            for (int k = 0; k < 5; ++k)
                sparkle4(cr, sd * (40 + k * 11), 16 + (k % 2) * 9, 4, pal::white, 0.9);
    }
}

// Blush is strong enough to read where the dress-up and the photo show the face at a fifth of its size:
// saturated, nearly opaque in the middle, hearts with a darker edge.
void drawBlush(cairo_t* cr, int style) {
    if (style <= 0) return;
    RGB c = mix(mix(pal::cheek, pal::party(style), 0.4), hex(0xE8507A), 0.3);
    for (int sd : {-1, 1}) {
        double cx = sd * 74, cy = -74;
        // The remainder by three picks the form: 0 is a heart, 1 a plain oval and 2 an oval with
        // three slanted strokes. Style 5 gives 2 and so gets the strokes.
        if (style % 3 == 0) {
            heart(cr, cx, cy, 40);
            source(cr, c, 0.9);
            cairo_fill_preserve(cr);
            strokeInk(cr, 3.5, darker(c, 0.3), 0.9);
        } else {
            ellipse(cr, cx, cy, 30, 18);  // a solid middle, soft only at the rim
            // Opacity stays at 0.85 or more out to 21 units from the centre, 0.7 of the radius,
            // and only then falls to 0.2 at 30.
            cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 30);
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.95);
            cairo_pattern_add_color_stop_rgba(g, 0.7, c.r, c.g, c.b, 0.85);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.2);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        if (style % 3 == 2)
            for (int k = 0; k < 3; ++k) {
                // The offsets do not use sd, so the strokes slant the same way on both cheeks
                // rather than mirroring each other.
                cairo_move_to(cr, cx - 12 + k * 10, cy - 7);
                cairo_line_to(cr, cx - 6 + k * 10, cy + 7);
                strokeInk(cr, 3.5, darker(c, 0.35), 0.9);
            }
    }
}

void drawLipstick(cairo_t* cr, int style) {
    if (style <= 0) return;
    static const uint32_t colors[] = {0,        0xFF4F7E, 0xE8305A, 0xFF8FB0, 0xC2185B, 0xFF7043,
                                      0xB048D0, 0xF06292, 0xD81B60, 0xFF5C8A, 0x9C27B0, 0xFFA0C0,
                                      0xE57373, 0x7E57C2, 0xF48FB1, 0xFF3D00, 0xEC407A};
    RGB c = hex(colors[style % 17]);
    // The whole mouth is painted again over the one from drawFaceSkin, so the smile line and the
    // gloss, which the fill has just covered, are drawn once more below.
    lipsPath(cr);
    source(cr, c);
    cairo_fill_preserve(cr);
    strokeInk(cr, 3, darker(c, 0.45));
    cairo_move_to(cr, -24, -103);
    cairo_curve_to(cr, -10, -108, 10, -108, 24, -103);
    strokeInk(cr, 2.2, darker(c, 0.5), 0.8);
    // Finish grows with the number: styles above 8 have a stronger gloss, and those above 12 also
    // have six small sparkles across the lips.
    gloss(cr, 9, -112, 9, 3.5, style > 8 ? 0.85 : 0.55);
    if (style > 12)
        for (int k = 0; k < 6; ++k)
            sparkle4(cr, -20 + k * 8, -110 + (k % 2) * 5, 3, pal::white, 0.9);
}

void drawFacePaint(cairo_t* cr, int style) {
    if (style <= 0) return;
    // The clip set here lasts for the entire function, and the restore at the end is the only one.
    // Each case therefore has to leave through break; a return would keep the caller clipped to
    // the face.
    cairo_save(cr);
    facePath(cr);  // paint near the jaw and the glitter stay on the cheeks
    cairo_clip(cr);
    RGB c = pal::party(style), d = darker(c, 0.25);
    double lw = 3.5;  // outlines that still show at the dress-up's fifth of the size
    // There are eight motifs, and later styles go round again with the colour taken from the full
    // number. Style 10 gives 10 % 8 = 2, the stars, this time with glitter; styles 8 and 16 give 0
    // and reach the default.
    switch (style % 8) {
        case 1:  // hearts on both cheeks
            for (int sd : {-1, 1}) {
                heart(cr, sd * 80, -58, 30);
                fillInk(cr, c, lw);
            }
            break;
        case 2:  // stars
            star(cr, 82, -55, 20, 9);
            fillInk(cr, c, lw);
            star(cr, 100, -28, 10, 4.5);
            fillInk(cr, lighter(c, 0.3), 2);
            break;
        case 3:  // butterfly on the cheek
            // Here sd picks the left or right wing about x 80, not the cheek, so there is a single
            // butterfly. Its body comes last to cover the place where the wings meet.
            for (int sd : {-1, 1}) {
                ellipse(cr, 80 + sd * 14, -52, 13, 17);
                fillInk(cr, c, lw);
                ellipse(cr, 80 + sd * 11, -72, 9, 10);
                fillInk(cr, lighter(c, 0.3), lw);
            }
            ellipse(cr, 80, -60, 3.5, 18);
            fillInk(cr, d, 1.5);
            break;
        case 4:  // flowers
            for (int sd : {-1, 1}) {
                flower(cr, sd * 82, -60, 21, 5);
                fillInk(cr, c, lw);
                circle(cr, sd * 82, -60, 6.5);
                fillInk(cr, pal::lemonDeep, 2);
            }
            break;
        case 5:  // rainbow arc on the cheek
            for (int k = 0; k < 4; ++k) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, 80, -78, 30 - k * 6, 0, M_PI);
                strokeInk(cr, 5, pal::party(style + k * 2));
            }
            break;
        case 6:  // whiskers and a nose dot
            for (int sd : {-1, 1})
                for (int k = -1; k <= 1; ++k) {
                    // The whiskers fan out: their inner ends are 9 apart (y -79, -70, -61) and
                    // their outer ends 16 apart (y -82, -66, -50).
                    cairo_move_to(cr, sd * 45, -70 + k * 9);
                    cairo_line_to(cr, sd * 100, -66 + k * 16);
                    strokeInk(cr, 3, d);
                }
            circle(cr, 0, -50, 7);
            source(cr, d);
            cairo_fill(cr);
            break;
        case 7:  // a star on the forehead-side and sparkles
            star(cr, -82, -56, 18, 8);
            fillInk(cr, c, lw);
            for (int k = 0; k < 3; ++k)
                sparkle4(cr, 68 + k * 14, -48 - k * 10, 7, c);
            break;
        default:  // moon and little stars
            cairo_new_sub_path(cr);
            cairo_arc(cr, 82, -60, 18, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 90, -54, 15, 2 * M_PI, 0);
            fillInk(cr, c, lw);
            star(cr, -80, -60, 13, 6);
            fillInk(cr, c, lw);
            break;
    }
    if (style > 8) {  // the second half of the list adds glitter
        Rng rng("facepaint", style);
        // Each sparkle goes to either cheek with equal chance, at 55 to 105 units from the middle,
        // which keeps the mouth and nose free.
        for (int k = 0; k < 10; ++k)
            sparkle4(cr, (rng.uniform(0, 1) < 0.5 ? -1 : 1) * rng.uniform(55, 105), rng.uniform(-90, -35),
                     rng.uniform(2.5, 5), pal::white, 0.9);
    }
    cairo_restore(cr);
}

void drawDirt(cairo_t* cr, int seed, double amount) {
    Rng rng("dirt", seed);
    const RGB mud = hex(0x9C7A5B);
    // The amount scales the number of tries and the fraction is cut off: 0.5 gives 3, and anything
    // below a sixth gives none. A try that lands on an eye is skipped and not repeated, so fewer
    // blobs may appear.
    int blobs = int(6 * amount);
    for (int k = 0; k < blobs; ++k) {
        double x = rng.uniform(-105, 105), y = rng.uniform(-135, 100);
        // The blocked box spans x 22 to 94 on both sides and y -42 to 18, and it is the blob's
        // centre that is tested.
        if (std::abs(y + 12) < 30 && std::abs(std::abs(x) - 58) < 36) continue;  // keep the eyes clear
        double r = rng.uniform(10, 22);
        ellipse(cr, x, y, r * rng.uniform(0.8, 1.3), r);
        fillRadial(cr, x, y, r * 1.2, mud, mud, 0.75, 0.05);
        for (int d = 0; d < 4; ++d) {
            circle(cr, x + rng.uniform(-r, r) * 1.4, y + rng.uniform(-r, r) * 1.4, rng.uniform(1.5, 3.5));
            source(cr, darker(mud, 0.2), 0.7);
            cairo_fill(cr);
        }
    }
}

// Layers go from back to front: eyeballs, then skin with openings over them, then brows and
// cheeks. When blinking, the eyeballs are left out and the skin is filled without holes, so the
// two choices must always go together.
void drawWholeFace(cairo_t* cr, bool blink) {
    if (!blink) {
        drawEyeWhites(cr);
        cairo_save(cr);
        eyeOpeningPath(cr, -1);
        eyeOpeningPath(cr, 1);
        // Both openings go into one clip, so a single call to drawIris paints both eyes and the
        // lids cut off the top and bottom of each iris.
        cairo_clip(cr);
        drawIris(cr, 0);
        cairo_restore(cr);
    }
    drawFaceSkin(cr, !blink);
    if (blink)
        for (int sd : {-1, 1}) {
            cairo_move_to(cr, sd * 28, -14);
            // The control points lie below the ends (y -30 against -14 and -12), so a closed eye
            // is a line that sags downwards.
            cairo_curve_to(cr, sd * 45, -30, sd * 75, -30, sd * 90, -12);
            strokeInk(cr, 6);
        }
    drawBrows(cr, 0);
    RGB c = pal::cheek;
    for (int sd : {-1, 1}) {
        ellipse(cr, sd * 76, -72, 26, 14);
        fillRadial(cr, sd * 76, -72, 26, c, c, 0.6, 0.0);
    }
}

// ---- hair ----------------------------------------------------------------------------------------------

namespace {

// The geometry of one hairstyle, in head units. partsPath turns the parts into the mass of hair,
// windowPath uses the fringe as the upper edge of the hole for the face, and drawHair draws
// strands and shine clipped to the parts. The fringe must hold at least its two temple points, in
// left to right order, because windowPath reads its first and last entries.
struct Style {
    std::vector<Pts> parts;    // closed outlines, united
    Pts fringe;                // left temple to right temple across the forehead
    std::vector<Pts> strands;  // inner lines
    std::vector<Pts> shine;    // light arcs
};

// The cap of hair shared by most styles. Its lower edge, at y 40 in the middle, lies behind the
// face and is cut away with the window. A fringe has to stay above that edge, or bare forehead
// would show between the two.
const Pts crown = {{-150, -10}, {-148, 95}, {-95, 178}, {0, 200}, {95, 178},
                   {148, 95},   {150, -10}, {110, -20}, {0, 40},  {-110, -20}};

Style styleFor(int n) {
    // Every style starts from the common crown, fringe and shine. A case then adds parts with
    // push_back, or assigns parts to replace the crown as well, as cases 0, 8 and 9 do; a fringe
    // or shine that a case does not set stays as given here.
    Style s;
    s.parts.push_back(crown);
    s.fringe = {{-128, 14}, {-100, 64}, {-60, 76}, {-20, 70}, {0, 80},
                {20, 70},   {60, 76},   {100, 64}, {128, 14}};
    s.shine = {{{-100, 140}, {-60, 170}, {-20, 182}}};
    switch (n) {
        case 0:  // spa: long wet hair falling over both shoulders
            s.parts = {{{0, 235},     {-80, 222},   {-150, 172},  {-198, 92},   {-222, 0},    {-250, -110},
                        {-290, -210}, {-322, -300}, {-328, -392}, {-292, -438}, {-200, -432}, {-110, -428},
                        {-52, -410},  {-40, -300},  {-34, -205},  {-66, -150},  {0, -132},    {80, -150},
                        {38, -205},   {30, -300},   {40, -410},   {110, -428},  {210, -430},  {300, -420},
                        {328, -380},  {318, -290},  {292, -200},  {258, -110},  {228, 0},     {205, 92},
                        {150, 172},   {80, 222}}};
            // This fringe ends at y 36 instead of 14, so windowPath takes in a little more of the
            // face outline at the temples.
            s.fringe = {{-124, 36}, {-92, 86}, {-40, 100}, {0, 102}, {40, 100}, {92, 86}, {124, 36}};
            s.strands = {{{-160, 60}, {-200, -100}, {-260, -280}, {-270, -400}},
                         {{-120, 20}, {-150, -150}, {-160, -300}, {-150, -410}},
                         {{-80, -200}, {-90, -330}, {-100, -410}},
                         {{160, 60}, {200, -100}, {250, -280}, {270, -400}},
                         {{120, 20}, {150, -150}, {170, -300}, {170, -410}},
                         {{80, -200}, {90, -330}, {100, -410}},
                         {{-40, 110}, {-20, 190}},
                         {{40, 110}, {30, 200}}};
            s.shine = {{{-120, 170}, {-60, 205}, {0, 215}},
                       {{-235, -150}, {-255, -250}},
                       {{225, -150}, {245, -250}}};
            break;
        case 1:  // long and straight with bangs
            s.parts.push_back({{-150, 40}, {-162, -120}, {-168, -300}, {-112, -332}, {-96, -150}, {-110, 0}});
            s.parts.push_back({{150, 40}, {162, -120}, {168, -300}, {112, -332}, {96, -150}, {110, 0}});
            s.strands = {{{-140, -40}, {-140, -300}},
                         {{140, -40}, {140, -300}},
                         {{-60, 80}, {-80, 170}},
                         {{40, 80}, {50, 175}}};
            break;
        case 2:  // twin pigtails
            s.parts.push_back(
                {{-140, 120}, {-210, 90}, {-268, -40}, {-262, -200}, {-215, -260}, {-200, -120}, {-170, 30}});
            s.parts.push_back(
                {{140, 120}, {210, 90}, {268, -40}, {262, -200}, {215, -260}, {200, -120}, {170, 30}});
            s.fringe = {{-128, 14}, {-96, 70}, {-50, 60}, {-10, 88}, {40, 66}, {90, 74}, {128, 14}};
            s.strands = {{{-215, 40}, {-240, -120}, {-228, -220}}, {{215, 40}, {240, -120}, {228, -220}}};
            break;
        case 3:  // high ponytail
            s.parts.push_back({{20, 200},
                               {120, 250},
                               {215, 205},
                               {250, 60},
                               {230, -120},
                               {185, -230},
                               {175, -80},
                               {170, 90},
                               {110, 190}});
            s.fringe = {{-128, 14}, {-110, 70}, {-60, 92}, {0, 100}, {50, 84}, {100, 60}, {128, 14}};
            s.strands = {{{140, 230}, {215, 120}, {215, -60}, {195, -180}}, {{-40, 100}, {-60, 170}}};
            break;
        case 4:  // short bob
            s.parts.push_back({{-150, 60}, {-170, -40}, {-168, -118}, {-120, -128}, {-112, -40}, {-118, 10}});
            s.parts.push_back({{150, 60}, {170, -40}, {168, -118}, {120, -128}, {112, -40}, {118, 10}});
            s.fringe = {{-128, 14}, {-110, 58}, {-60, 66}, {0, 68}, {60, 66}, {110, 58}, {128, 14}};
            s.strands = {{{-145, 40}, {-150, -100}},
                         {{145, 40}, {150, -100}},
                         {{-30, 75}, {-40, 180}},
                         {{30, 75}, {40, 180}}};
            break;
        case 5:  // long waves
            s.parts.push_back({{-150, 60},
                               {-185, -40},
                               {-165, -130},
                               {-200, -230},
                               {-180, -340},
                               {-120, -360},
                               {-135, -250},
                               {-105, -150},
                               {-120, -50},
                               {-112, 10}});
            s.parts.push_back({{150, 60},
                               {185, -40},
                               {165, -130},
                               {200, -230},
                               {180, -340},
                               {120, -360},
                               {135, -250},
                               {105, -150},
                               {120, -50},
                               {112, 10}});
            s.fringe = {{-128, 14}, {-100, 80}, {-40, 96}, {10, 80}, {60, 60}, {100, 50}, {128, 14}};
            s.strands = {{{-150, -20}, {-140, -140}, {-165, -240}, {-150, -330}},
                         {{150, -20}, {140, -140}, {165, -240}, {150, -330}}};
            break;
        case 6:  // two buns
            s.parts.push_back({{-60, 200}, {-70, 250}, {-130, 268}, {-182, 232}, {-178, 170}, {-140, 150}});
            s.parts.push_back({{60, 200}, {70, 250}, {130, 268}, {182, 232}, {178, 170}, {140, 150}});
            s.parts.push_back({{-148, 40}, {-160, -60}, {-130, -80}, {-118, 0}});
            s.parts.push_back({{148, 40}, {160, -60}, {130, -80}, {118, 0}});
            s.strands = {{{-160, 230}, {-125, 255}, {-95, 240}}, {{160, 230}, {125, 255}, {95, 240}}};
            break;
        case 7:  // side braid
            s.parts.push_back({{100, 40}, {150, 30}, {175, -60}});
            for (int k = 0; k < 6; ++k) {
                // Six links go down in steps of 55 from y -40 to -315, swinging between x 144 and
                // 160. Each is 64 high, so neighbours overlap by 9 and the braid has no gaps.
                double y = -40 - k * 55, x = 150 + (k % 2 ? 10 : -6);
                Pts link;
                for (int a = 0; a < 12; ++a)
                    link.push_back({x + 38 * std::cos(a * M_PI / 6), y + 32 * std::sin(a * M_PI / 6)});
                s.parts.push_back(link);
            }
            // Index 1 is the part pushed just before the loop, since the crown holds index 0. It
            // joins the braid to the head, so nothing may be inserted ahead of it without changing
            // this index.
            s.parts[1] = {{110, 60}, {160, 40}, {185, -30}, {120, -40}, {118, 0}};
            s.fringe = {{-128, 14}, {-100, 50}, {-60, 60}, {0, 72}, {60, 90}, {100, 86}, {128, 14}};
            // One slanted line per link, using the same step of 55 as the links: the first runs
            // from (130, -20) to (165, -60).
            for (int k = 0; k < 6; ++k)
                s.strands.push_back({{130, -40 - k * 55 + 20}, {165, -40 - k * 55 - 20}});
            break;
        case 8:  // big curly puff
        {
            Pts puff;
            for (int a = 0; a < 28; ++a) {
                // The 28 points sweep from -27 to 207 degrees, and alternating radii of 240 and
                // 215 make the curly edge. The three points added after the loop close the shape
                // along its underside.
                double ang = M_PI * (-0.15 + 1.3 * a / 27.0);
                double r = (a % 2 ? 215 : 240);
                puff.push_back({r * std::cos(ang) * 1.05, 40 + r * std::sin(ang) * 0.85});
            }
            puff.push_back({-150, -30});
            puff.push_back({0, 40});
            puff.push_back({150, -30});
            s.parts = {puff};
            s.fringe = {{-128, 14}, {-110, 60}, {-70, 84}, {-30, 74},
                        {10, 88},   {50, 74},   {90, 84},  {128, 14}};
            for (int k = 0; k < 6; ++k) {
                double ang = M_PI * (0.1 + 0.16 * k);
                double x = 170 * std::cos(ang), y = 60 + 150 * std::sin(ang);
                s.strands.push_back({{x - 14, y}, {x, y + 14}, {x + 14, y}});
            }
            break;
        }
        case 9:  // pixie with a side-swept fringe
            s.parts = {{{-148, -5},
                        {-146, 100},
                        {-95, 180},
                        {0, 200},
                        {95, 180},
                        {150, 100},
                        {146, -5},
                        {118, 0},
                        {0, 40},
                        {-118, 0}}};
            s.fringe = {{-128, 14}, {-112, 40}, {-70, 50}, {-10, 70}, {50, 96}, {100, 104}, {128, 14}};
            s.strands = {{{-60, 60}, {0, 120}, {60, 170}}, {{-100, 30}, {-40, 100}}};
            break;
        // Any number without a case of its own also ends up here, so an unknown style still gets
        // complete hair.
        default:  // 10: half-up princess hair with long locks
            s.parts.push_back({{-150, 60},
                               {-178, -60},
                               {-205, -200},
                               {-190, -360},
                               {-130, -395},
                               {-125, -260},
                               {-100, -140},
                               {-118, 10}});
            s.parts.push_back({{150, 60},
                               {178, -60},
                               {205, -200},
                               {190, -360},
                               {130, -395},
                               {125, -260},
                               {100, -140},
                               {118, 10}});
            s.parts.push_back({{-40, 190}, {-20, 230}, {20, 230}, {40, 190}, {0, 200}});
            s.fringe = {{-128, 14}, {-96, 82}, {-40, 98}, {0, 86}, {40, 98}, {96, 82}, {128, 14}};
            s.strands = {{{-160, -40}, {-175, -200}, {-160, -360}}, {{160, -40}, {175, -200}, {160, -360}}};
            break;
    }
    return s;
}

void windowPath(cairo_t* cr, const Style& s) {
    // fringe across the forehead, then the face outline below the temples
    Pts w = s.fringe;
    const Pts& face = facePoly();
    // The ends of the fringe decide where the face outline takes over, separately for each side,
    // since a style may end them at different heights.
    double yR = s.fringe.back().second, yL = s.fringe.front().second;
    // face points from the right temple down around the chin to the left temple
    Pts lower;
    for (const auto& p : face)
        if (p.second < (p.first > 0 ? yR : yL) && !(p.second > 0 && std::abs(p.first) < 100))
            lower.push_back(p);
    Pts right, left;
    for (const auto& p : lower)
        (p.first >= 0 ? right : left).push_back(p);
    // down the right cheek to the chin, then up the left cheek to the left temple
    std::sort(right.begin(), right.end(), [](auto& a, auto& b) { return a.second > b.second; });
    std::sort(left.begin(), left.end(), [](auto& a, auto& b) { return a.second < b.second; });
    cairo_new_sub_path(cr);
    smoothOpen(cr, w);
    for (const auto& p : right)
        cairo_line_to(cr, p.first, p.second);
    for (const auto& p : left)
        cairo_line_to(cr, p.first, p.second);
    cairo_close_path(cr);
}

void partsPath(cairo_t* cr, const Style& s) {
    for (const auto& p : s.parts)
        smoothClosed(cr, p);
}

}  // namespace

void drawHair(cairo_t* cr, int n, HairLayer layer, RGB color) {
    Style s = styleFor(n);
    const double w = 3.4;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Everything is composed in a group of its own, because the DEST_OUT steps erase whatever lies
    // beneath them. Without the group, cutting the window would also erase the face or background
    // already on the target.
    cairo_push_group(cr);
    if (layer == HairLayer::Shape) {
        partsPath(cr, s);
        source(cr, pal::white);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        windowPath(cr, s);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else if (layer == HairLayer::Hit) {
        // the hair grown by its outline and a margin, so it covers every pixel the drawing shows
        cairo_push_group(cr);
        partsPath(cr, s);
        source(cr, pal::white);
        cairo_fill_preserve(cr);
        // The stroke reaches 7.4 beyond the outline, against 3.4 for the drawn ink line, which
        // leaves a margin of 4.
        cairo_set_line_width(cr, 2 * w + 8);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // The grown hair is kept as a pattern because it is needed twice: painted here, and as the
        // mask for the fringe's outline. It is released once both uses are done.
        cairo_pattern_t* grown = cairo_pop_group(cr);
        cairo_set_source(cr, grown);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        windowPath(cr, s);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // the fringe's outline, within the grown hair
        cairo_push_group(cr);
        windowPath(cr, s);
        source(cr, pal::white);
        // Cutting the window also removed the strip where the fringe's ink line overlaps the face.
        // This stroke puts back 9.4 units on each side of the edge, and DEST_IN then keeps only
        // what lies within the grown hair, so the jaw line without hair beside it adds nothing.
        cairo_set_line_width(cr, 2 * w + 12);
        cairo_stroke(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source(cr, grown);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        cairo_pattern_destroy(grown);
    } else {
        if (layer == HairLayer::Colored) {
            partsPath(cr, s);
            cairo_set_line_width(cr, 2 * w);
            source(cr, pal::ink);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            // Stroking comes before filling so that the fill hides the inner half of the line,
            // along with the lines where parts overlap. What remains is one outline, 3.4 wide,
            // round the united hair.
            cairo_stroke_preserve(cr);
            fillVGrad(cr, lighter(color, 0.12), darker(color, 0.08), -400, 260);
        } else {
            partsPath(cr, s);
            cairo_set_line_width(cr, 2 * w);
            source(cr, pal::ink);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
            // In the line layer the inside is erased instead of filled, so the same outer outline
            // remains and the hair itself is transparent, ready for colour beneath it.
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
            source(cr, pal::white);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
        cairo_save(cr);
        partsPath(cr, s);
        cairo_clip(cr);
        for (const auto& st : s.strands) {
            smoothOpen(cr, st);
            strokeInk(cr, 2.6, pal::ink, 0.55);
        }
        for (const auto& sh : s.shine) {
            smoothOpen(cr, sh);
            strokeInk(cr, 9, pal::white, 0.35);
        }
        cairo_restore(cr);
        // The window is cut after the strands and shine, so none of them can run across the face;
        // its edge is inked only afterwards, or half of that line would be erased.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        windowPath(cr, s);
        source(cr, pal::white);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_save(cr);
        partsPath(cr, s);
        // The clip limits the ink to places where there is hair, so the window's edge is not drawn
        // along a bare cheek or chin.
        cairo_clip(cr);
        windowPath(cr, s);
        strokeInk(cr, 2 * w);
        cairo_restore(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void drawTorso(cairo_t* cr, RGB top, double bottom, bool straps) {
    // neck
    cairo_move_to(cr, -34, -110);
    cairo_line_to(cr, -36, -215);
    cairo_line_to(cr, 36, -215);
    cairo_line_to(cr, 34, -110);
    cairo_close_path(cr);
    fillInk(cr, pal::skin, 4);
    ellipse(cr, 0, -150, 34, 12);
    source(cr, pal::skinShade, 0.7);
    cairo_fill(cr);
    // shoulders sloping into the upper arms
    const std::vector<std::pair<double, double>> body = {
        {-40, -200},   {-118, -222}, {-165, -262}, {-182, -330}, {-186, bottom},
        {186, bottom}, {182, -330},  {165, -262},  {118, -222},  {40, -200}};
    smoothClosed(cr, body);
    fillInk(cr, pal::skin, 4.5);
    // the top, with sleeves over the shoulders
    if (straps) {
        smoothClosed(cr, {{-110, -262},
                          {-140, -300},
                          {-146, bottom},
                          {146, bottom},
                          {140, -300},
                          {110, -262},
                          {60, -296},
                          {0, -306},
                          {-60, -296}});
    } else {
        // With sleeves, the top follows the body outline about 2 units further out, for example
        // 188 against 186 at the bottom, so no skin shows along the arms. The strap version is
        // narrower and starts lower, which leaves the shoulders bare.
        smoothClosed(cr, {{-44, -205},
                          {-118, -224},
                          {-166, -264},
                          {-184, -332},
                          {-188, bottom},
                          {188, bottom},
                          {184, -332},
                          {166, -264},
                          {118, -224},
                          {44, -205},
                          {0, -246}});
    }
    fillVGrad(cr, lighter(top, 0.25), top, bottom, -200, true);
    strokeInk(cr, 4.5);
    if (!straps)  // where the arms hang beside the body
        for (int sd : {-1, 1}) {
            cairo_move_to(cr, sd * 140, -360);
            cairo_curve_to(cr, sd * 134, -450, sd * 132, -560, sd * 134, bottom);
            strokeInk(cr, 3, darker(top, 0.3), 0.6);
        }
    // little heart on the top
    heart(cr, 0, -320, 40);
    fillInk(cr, lighter(top, 0.6), 3);
}

}  // namespace assetgen
