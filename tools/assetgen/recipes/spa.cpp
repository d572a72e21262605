// Hair spa and face spa: the girl in the bath, her wet, dry and foamed hair, the face's dust, dirt, masks,
// brows and eye pads, candles, the tub and the shower in hand.
#include <cmath>

#include "tools/assetgen/core.h"
#include "tools/assetgen/girl.h"
#include "tools/assetgen/recipes/util.h"

namespace assetgen {
namespace {

void bathCandle(cairo_t* cr, double x, double y, double k, int v) {
    cairo_save(cr);
    cairo_translate(cr, x, y + 40 * k);
    cairo_scale(cr, k, k);
    icon(cr, "candle", v);
    circle(cr, 0, 30, 44);
    fillRadial(cr, 0, 30, 44, pal::white, pal::lemon, 0.9, 0);
    cairo_restore(cr);
}

}  // namespace

// Candles on the bathroom shelves at both sides, lighting the wall round them with a warm glow: v=colour
RECIPE("spaCandles") {
    c.designFrame();
    cairo_t* cr = c.cr;
    int v = intParam(c, "v", c.i);
    const RGB flame = mix(pal::lemon, pal::party(v), 0.35);
    const double glows[2][2] = {{48, 575}, {592, 547}};
    for (const auto& g : glows) {
        circle(cr, g[0], g[1], 140);
        fillRadial(cr, g[0], g[1], 140, flame, pal::peach, 0.85, 0);
    }
    bathCandle(cr, 28, 530, 1.35, v);
    bathCandle(cr, 80, 530, 0.9, v + 3);
    bathCandle(cr, 612, 502, 1.35, v);
    bathCandle(cr, 560, 502, 0.9, v + 3);
    Rng rng("candles", v);
    for (int k = 0; k < 10; ++k)
        sparkle4(cr, glows[k % 2][0] + rng.uniform(-90, 90), glows[k % 2][1] + rng.uniform(-60, 100),
                 rng.uniform(5, 10), pal::white, 0.9);
}

// Big candles at both ends of the tub's rim, where the long hair leaves them in sight, with a warm glow on
// the wall round them; flowers on the rim between the locks.
RECIPE("bigCandles") {
    c.designFrame();
    cairo_t* cr = c.cr;
    const double ends[][3] = {{40, 330, 1.15}, {596, 330, 1.25}};
    for (const auto& e : ends) {
        circle(cr, e[0], e[1] + 80 * e[2], 140);
        fillRadial(cr, e[0], e[1] + 80 * e[2], 140, pal::lemon, pal::peach, 0.7, 0);
    }
    for (int k = 0; k < 2; ++k)
        bathCandle(cr, ends[k][0], ends[k][1], ends[k][2], 2 + k);
    for (int k = 0; k < 3; ++k) {
        flower(cr, 200 + k * 90, 312, 20, 5, k * 20);
        fillInk(cr, pal::party(k + 4), 3.5);
        circle(cr, 200 + k * 90, 312, 6);
        source(cr, pal::lemonDeep);
        cairo_fill(cr);
    }
}

// The bath tub: part=front (the tub, with water of colour if given) or part=back (the far water surface).
RECIPE("tub") {
    c.designFrame();
    cairo_t* cr = c.cr;
    bool water = c.p.has("color");
    RGB w = colorParam(c, "color", pal::water);
    if (c.p.str("part") == "back") {
        // The water's colour glows on the wall behind the girl: the tub itself hides under the hair and
        // the strip, so this is what a child sees of the chosen colour.
        cairo_pattern_t* glow = cairo_pattern_create_radial(337, 500, 0, 337, 500, 410);
        cairo_pattern_add_color_stop_rgba(glow, 0, w.r, w.g, w.b, 0.6);
        cairo_pattern_add_color_stop_rgba(glow, 0.65, w.r, w.g, w.b, 0.5);
        cairo_pattern_add_color_stop_rgba(glow, 1, w.r, w.g, w.b, 0);
        circle(cr, 337, 500, 410);  // inside the image, so the glow has no cut edge
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        ellipse(cr, 337, 345, 300, 40);
        fillVGrad(cr, lighter(w, 0.3), w, 305, 385, true);
        strokeInk(cr, 4, darker(w, 0.3), 0.6);
        return;
    }
    // feet
    for (int sd : {-1, 1}) {
        ellipse(cr, 337 + sd * 230, 40, 30, 24);
        fillInk(cr, pal::gold, 4);
    }
    cairo_move_to(cr, 20, 330);
    cairo_curve_to(cr, 20, 150, 90, 50, 200, 50);
    cairo_line_to(cr, 474, 50);
    cairo_curve_to(cr, 584, 50, 654, 150, 654, 330);
    cairo_close_path(cr);
    fillVGrad(cr, pal::white, hex(0xE8D9F5), 50, 330, true);
    strokeInk(cr, 5);
    if (water) {  // water line and foam just under the rim
        cairo_save(cr);
        cairo_move_to(cr, 20, 330);
        cairo_curve_to(cr, 20, 150, 90, 50, 200, 50);
        cairo_line_to(cr, 474, 50);
        cairo_curve_to(cr, 584, 50, 654, 150, 654, 330);
        cairo_close_path(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 40, 700, 270);
        source(cr, w, 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
        for (int k = 0; k < 12; ++k) {
            circle(cr, 40 + k * 54, 330 + (k % 2) * 8, 22 + (k % 3) * 5);
            fillInk(cr, lighter(w, 0.6), 3);
        }
    }
    roundRect(cr, 5, 315, 664, 34, 17);
    fillInk(cr, pal::white, 5);
    gloss(cr, 140, 200, 60, 18, 0.5);
    for (int k = 0; k < 5; ++k) {
        heart(cr, 190 + k * 74, 150, 26);
        source(cr, pal::pink, 0.7);
        cairo_fill(cr);
    }
}

// The girl's head and shoulders: who=hairSpa (in the bath) or who=faceSpa (in a bathrobe).
RECIPE("spaBody") {
    c.designFrame();
    cairo_t* cr = c.cr;
    bool face = c.p.str("who") == "faceSpa";
    if (c.p.has("above")) {  // the bath's rim: what lies under it stays out of the picture
        cairo_rectangle(cr, -1000, c.p.num("above"), 3000, 3000);
        cairo_clip(cr);
    }
    (face ? frames::faceSpa : frames::hairSpa).apply(cr);
    drawTorso(cr, face ? pal::pink : pal::mint, face ? -520 : -560, !face);
    if (face) {  // bathrobe collar
        for (int sd : {-1, 1}) {
            smoothClosed(cr, {{sd * 40, -205}, {sd * 150, -235}, {sd * 120, -330}, {sd * 10, -420}});
            fillInk(cr, pal::white, 4.5);
        }
    }
    drawWholeFace(cr);
}

// The spa hair: layer=wet|dry|shampoo
RECIPE("spaHair") {
    c.designFrame();
    cairo_t* cr = c.cr;
    frames::hairSpa.apply(cr);
    std::string layer = c.p.str("layer", "wet");
    if (layer == "shampoo") {
        // Foam in the hair's shape: a creamy base that hides the dark hair, soft lumps shaded from the
        // middle out, and light bubbles with a shine; no hard outlines.
        cairo_push_group(cr);
        drawHair(cr, 0, HairLayer::Shape);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_rectangle(cr, -400, -500, 800, 800);
        fillVGrad(cr, hex(0xFFFFFF), hex(0xF3EAFB), -460, 260);
        Rng rng("shampoo");
        for (int k = 0; k < 150; ++k) {
            const double x = rng.uniform(-330, 330), y = rng.uniform(-450, 250), r = rng.uniform(22, 40);
            circle(cr, x, y, r);
            fillRadial(cr, x - r * 0.3, y + r * 0.3, r * 1.1, pal::white, hex(k % 4 ? 0xE6E4F7 : 0xFBE1EE));
        }
        for (int k = 0; k < 70; ++k) {
            const double x = rng.uniform(-320, 320), y = rng.uniform(-440, 240), r = rng.uniform(6, 15);
            circle(cr, x, y, r);
            fillRadial(cr, x, y, r, pal::white, hex(0xCFE3F7), 0.2, 0.8, true);
            source(cr, hex(0xB9CDEB), 0.6);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            gloss(cr, x - r * 0.35, y + r * 0.35, r * 0.3, r * 0.2, 0.9);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        return;
    }
    bool wet = layer == "wet";
    drawHair(cr, 0, HairLayer::Colored, wet ? hex(0x3E3150) : hex(0x6A5384));
    Rng rng(layer);
    if (wet)
        for (int k = 0; k < 26; ++k) {
            drop(cr, rng.uniform(-280, 280), rng.uniform(-380, 200), rng.uniform(14, 22));
            fillInk(cr, pal::water, 2, 0.9);
        }
    else
        for (int k = 0; k < 16; ++k)
            sparkle4(cr, rng.uniform(-280, 280), rng.uniform(-380, 200), 10, pal::white);
}

// A towel wrapped round the head like a turban; its lower edge lies 40 px under the image centre.
RECIPE("turban") {
    c.pixelFrame();
    cairo_t* cr = c.cr;
    RGB t = colorParam(c, "color", pal::pink);
    smoothClosed(cr, {{-140, -30},
                      {-150, 40},
                      {-110, 110},
                      {-20, 128},
                      {80, 118},
                      {140, 60},
                      {146, -20},
                      {100, -44},
                      {0, -40},
                      {-100, -44}});
    fillVGrad(cr, lighter(t, 0.4), t, -44, 128, true);
    strokeInk(cr, 5);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, -120 + k * 30, -20 + k * 10);
        cairo_curve_to(cr, -60 + k * 20, 60 + k * 12, 40 + k * 10, 90 - k * 6, 130, 10 + k * 14);
        strokeInk(cr, 3, darker(t, 0.3), 0.6);
    }
    smoothClosed(cr, {{-30, 100}, {20, 150}, {70, 130}, {50, 96}});
    fillInk(cr, lighter(t, 0.3), 4.5);
    for (int k = -2; k <= 2; ++k) {
        circle(cr, k * 40, -24, 4);
        source(cr, pal::white);
        cairo_fill(cr);
    }
}

namespace {

// One layer of the face spa's dirt in the face frame: a brown film over the whole face and chin (the eyes
// stay clear; their own dust covers them), smudges and specks. `film` is the layer's share of the brown:
// the layers cleared first carry more, so that each page's layer cleared lightens the face by about the
// same amount, and the last brush leaves it clean.
void faceDirt(cairo_t* cr, double film, int seed, int smudges) {
    const RGB mud = hex(0x8E6B4E);
    cairo_save(cr);
    facePath(cr);
    eyeOpeningPath(cr, -1);
    eyeOpeningPath(cr, 1);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    source(cr, mud, film);
    cairo_paint(cr);
    Rng rng("facedirt", seed);
    for (int k = 0; k < smudges; ++k) {
        double x = rng.uniform(-110, 110), y = rng.uniform(-140, 110), r = rng.uniform(14, 26);
        ellipse(cr, x, y, r * rng.uniform(0.9, 1.4), r);
        fillRadial(cr, x, y, r * 1.3, mud, mud, film + 0.15, 0);
    }
    for (int k = 0; k < 6 * smudges; ++k) {
        circle(cr, rng.uniform(-120, 120), rng.uniform(-148, 130), rng.uniform(1.5, 3.5));
        source(cr, darker(mud, rng.uniform(0.15, 0.4)), 0.8);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace

// The dirt the brushes of the last page wear away with dust 4 and 5: n=1|2
RECIPE("spaDirt") {
    c.designFrame();
    frames::faceSpa.apply(c.cr);
    faceDirt(c.cr, c.p.num("film", 0.04), 100 + intParam(c, "n", c.i), 3);
}

// A dust layer over the face: film=share of the brown (dust 1 lies on top and is cleared first).
RECIPE("spaDust") {
    c.designFrame();
    frames::faceSpa.apply(c.cr);
    faceDirt(c.cr, c.p.num("film", 0.2), c.i, 5);
}

// Dusty smudge over one eye: side=-1 (left) or 1 (right)
RECIPE("eyeDust") {
    c.designFrame();
    cairo_t* cr = c.cr;
    frames::faceSpa.apply(cr);
    int sd = intParam(c, "side", -1);
    const RGB dust = hex(0x9E8B78);
    ellipse(cr, sd * 58, -10, 44, 34);
    fillRadial(cr, sd * 58, -10, 46, dust, dust, 0.7, 0.05);
    Rng rng("eyedust", sd);
    for (int k = 0; k < 18; ++k) {
        circle(cr, sd * 58 + rng.uniform(-38, 38), -10 + rng.uniform(-28, 28), rng.uniform(1.5, 4));
        source(cr, darker(dust, 0.3), 0.8);
        cairo_fill(cr);
    }
}

// A face mask: n=1 green clay, n=2 pink; eyes and lips left open.
RECIPE("spaMask") {
    c.designFrame();
    cairo_t* cr = c.cr;
    frames::faceSpa.apply(cr);
    RGB m = c.i == 2 ? hex(0xFFB8D2) : hex(0xA8E6A1);
    facePath(cr);
    for (int sd : {-1, 1})
        ellipse(cr, sd * 58, -12, 44, 38);
    ellipse(cr, 0, -108, 40, 22);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    fillVGrad(cr, lighter(m, 0.3), m, -150, 140, false);
    Rng rng("mask", c.i);
    for (int k = 0; k < 40; ++k) {
        circle(cr, rng.uniform(-120, 120), rng.uniform(-150, 140), rng.uniform(2, 5));
        source(cr, c.i == 2 ? pal::white : hex(0x6FBF67), 0.7);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int sd : {-1, 1}) {
        ellipse(cr, sd * 58, -12, 44, 38);
        strokeInk(cr, 3, darker(m, 0.3), 0.7);
    }
}

RECIPE("spaBrows") {
    c.designFrame();
    frames::faceSpa.apply(c.cr);
    drawBrows(c.cr, 0);
}

// A stray brow hair at its own position: dir=-1|1
RECIPE("strayHair") {
    c.pixelFrame();
    cairo_t* cr = c.cr;
    double sd = c.p.num("dir", 1);
    cairo_move_to(cr, -sd * 6, -12);
    cairo_curve_to(cr, -sd * 2, -2, sd * 4, 4, sd * 3, 13);
    strokeInk(cr, 3.2, hex(0x6B4A5E));
}

// Eye pads: 0 none (blank), 1 cucumber, 2 lemon, 3 orange, 4 kiwi, 5 strawberry, 6 pink gel, 7 tea bag,
// 8 blue star gel.
RECIPE("eyePad") {
    if (c.i == 0) return;
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    auto slice = [&](RGB rind, RGB flesh, RGB seed, int seeds) {
        circle(cr, 0, 0, 42);
        fillInk(cr, rind, 4);
        circle(cr, 0, 0, 34);
        source(cr, flesh);
        cairo_fill(cr);
        for (int k = 0; k < seeds; ++k) {
            double a = k * 2 * M_PI / seeds;
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 32 * std::cos(a), 32 * std::sin(a));
            strokeInk(cr, 2, lighter(rind, 0.5), 0.6);
            ellipse(cr, 17 * std::cos(a + 0.3), 17 * std::sin(a + 0.3), 3, 4.5);
            source(cr, seed);
            cairo_fill(cr);
        }
        gloss(cr, -12, 14, 10, 6, 0.4);
    };
    switch (c.i) {
        case 1:
            slice(hex(0x5FBF6A), hex(0xD8F5B8), hex(0x9ED98A), 7);
            break;
        case 2:
            slice(hex(0xF5D33C), hex(0xFFF5B0), hex(0xFFFFFF), 8);
            break;
        case 3:
            slice(hex(0xF59A3C), hex(0xFFD08A), hex(0xFFFFFF), 8);
            break;
        case 4:
            slice(hex(0x8A6A3C), hex(0x9FD86A), hex(0x3A2A2A), 12);
            break;
        case 5:
            heart(cr, 0, 0, 86);
            fillInk(cr, hex(0xFF5C7A), 4);
            for (int k = 0; k < 10; ++k) {
                ellipse(cr, -20 + (k % 4) * 13, -18 + (k / 4) * 14, 2, 3);
                source(cr, pal::lemon);
                cairo_fill(cr);
            }
            break;
        case 6:
            ellipse(cr, 0, 0, 44, 30);
            fillRadial(cr, -10, 8, 50, pal::white, pal::pink, 0.9, 1, true);
            strokeInk(cr, 4);
            heart(cr, 0, 0, 30);
            source(cr, pal::white, 0.7);
            cairo_fill(cr);
            break;
        case 7:
            roundRect(cr, -30, -34, 60, 62, 10);
            fillInk(cr, hex(0xE8C9A0), 4);
            cairo_move_to(cr, 0, 28);
            cairo_line_to(cr, 0, 44);
            strokeInk(cr, 2.5);
            roundRect(cr, -10, 38, 20, 10, 3);
            fillInk(cr, pal::pink, 2.5);
            flower(cr, 0, -4, 14);
            fillInk(cr, pal::mint, 2.5);
            break;
        default:
            star(cr, 0, 0, 46, 24);
            fillRadial(cr, -10, 8, 50, pal::white, pal::sky, 0.9, 1, true);
            strokeInk(cr, 4);
            gloss(cr, -10, 12, 8, 5, 0.7);
            break;
    }
}

// The hand shower held over the head: the head at local (44, 1036), the grip 400 px over the centre.
RECIPE("showerHand") {
    c.localFrame();
    cairo_t* cr = c.cr;
    double cx = c.w / 2.0, cy = c.h / 2.0;
    // hose from the handle down out of the picture
    cairo_move_to(cr, cx + 10, cy + 380);
    cairo_curve_to(cr, cx + 70, cy + 200, cx - 40, cy - 100, cx + 30, cy - cy);
    strokeInk(cr, 16);
    cairo_move_to(cr, cx + 10, cy + 380);
    cairo_curve_to(cr, cx + 70, cy + 200, cx - 40, cy - 100, cx + 30, cy - cy);
    strokeInk(cr, 8, pal::grey);
    // handle from the grip up to the head
    cairo_move_to(cr, cx + 14, cy + 390);
    cairo_line_to(cr, 60, 1010);
    strokeInk(cr, 26);
    cairo_move_to(cr, cx + 14, cy + 390);
    cairo_line_to(cr, 60, 1010);
    strokeInk(cr, 17, pal::skyDeep);
    cairo_save(cr);
    cairo_translate(cr, 44, 1036);
    cairo_rotate(cr, -0.5);
    ellipse(cr, 0, 0, 40, 26);
    fillInk(cr, pal::sky, 5);
    ellipse(cr, 0, -6, 30, 14);
    fillInk(cr, pal::white, 3);
    for (int k = 0; k < 5; ++k) {
        circle(cr, -16 + k * 8, -6, 2.2);
        source(cr, pal::skyDeep);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace assetgen
