// Dress-up: the girl's body and arms under the make-up head, the six categories of clothes and
// accessories, the dresses' back parts, category buttons and list pictures. All in design units of the
// dress-up scene (head centre at (269, 865)).
#include <cmath>

#include "tools/assetgen/core.h"
#include "tools/assetgen/recipes/util.h"

namespace assetgen {
namespace {

using Pts = std::vector<std::pair<double, double>>;

void limb(cairo_t* cr, const Pts& pts, double width) {
    smoothOpen(cr, pts);
    strokeInk(cr, width + 5);
    smoothOpen(cr, pts);
    strokeInk(cr, width, pal::skin);
}

// Where each category's item sits and how big it is (for list pictures).
struct Spot {
    double x, y, w, h;
};
const Spot spots[7] = {{0, 0, 0, 0},       {269, 935, 105, 75}, {266, 480, 330, 600}, {269, 838, 100, 40},
                       {270, 768, 90, 80}, {286, 215, 160, 45}, {150, 738, 100, 150}};

// What the held-item entries are: a bag hangs from the fist, a wand stands in it, a bracelet is worn at
// the wrist (its thumbnail frames the wrist alone, or it would be a speck on the card).
const char* const kHeldKinds[11] = {"",    "bag",  "wand", "bracelet", "bag", "wand",
                                    "bag", "wand", "bag",  "wand",     "bag"};
const Spot kBraceletSpot{161, 714, 44, 44};

void dressShape(cairo_t* cr, int n, bool back) {
    RGB c = n == 0 ? pal::sky : pal::party(n);
    double hem = (n % 3 == 0) ? 250 : (n % 3 == 1) ? 400 : 320;
    double flare = 80 + (n % 4) * 18;
    if (back) {
        if (n <= 1) return;
        if (n % 2 == 0) {  // a tulle petticoat peeking out under the skirt
            smoothClosed(cr, {{236, 630},
                              {190, 520},
                              {266 - flare - 30, hem - 10},
                              {266, hem - 26},
                              {266 + flare + 30, hem - 10},
                              {342, 520},
                              {296, 630}});
            source(cr, lighter(c, 0.55), 0.9);
            cairo_fill_preserve(cr);
            strokeInk(cr, 3);
        } else {  // a cape from the shoulders
            smoothClosed(
                cr, {{228, 780}, {170, 600}, {150, 300}, {266, 280}, {382, 300}, {362, 600}, {306, 780}});
            fillVGrad(cr, lighter(c, 0.3), darker(c, 0.1), 280, 780, true);
            strokeInk(cr, 3.5);
        }
        return;
    }
    if (n == 0) {  // basic tee and skirt
        smoothClosed(cr, {{232, 784},
                          {210, 740},
                          {222, 700},
                          {238, 700},
                          {240, 600},
                          {296, 600},
                          {298, 700},
                          {314, 700},
                          {324, 740},
                          {304, 784},
                          {268, 772}});
        fillInk(cr, pal::sky, 3.5);
        smoothClosed(cr, {{238, 610}, {210, 470}, {326, 470}, {298, 610}});
        fillInk(cr, pal::pink, 3.5);
        star(cr, 268, 700, 18, 8);
        fillInk(cr, pal::lemon, 2.5);
        return;
    }
    // bodice
    smoothClosed(cr, {{226, 782}, {216, 730}, {236, 650}, {300, 650}, {320, 730}, {310, 782}, {268, 770}});
    fillVGrad(cr, lighter(c, 0.25), c, 650, 782, true);
    strokeInk(cr, 3.5);
    // puffy sleeves on odd dresses
    if (n % 2)
        for (int sd : {-1, 1}) {
            ellipse(cr, 268 + sd * 52, 765, 20, 16);
            fillInk(cr, lighter(c, 0.4), 3);
        }
    // skirt
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 236, 655);
    cairo_curve_to(cr, 220, 560, 266 - flare, hem + 60, 266 - flare, hem);
    int waves = 6;
    for (int k = 0; k < waves; ++k) {
        double x0 = 266 - flare + k * 2 * flare / waves, x1 = x0 + 2 * flare / waves;
        cairo_curve_to(cr, x0, hem - 16, x1, hem - 16, x1, hem);
    }
    cairo_curve_to(cr, 266 + flare, hem + 60, 316, 560, 300, 655);
    cairo_close_path(cr);
    fillVGrad(cr, c, lighter(c, 0.4), hem, 655, true);
    strokeInk(cr, 3.5);
    // sash and decorations
    roundRect(cr, 232, 640, 72, 18, 9);
    fillInk(cr, lighter(c, 0.5), 3);
    Rng rng("dress", n);
    for (int k = 0; k < 9; ++k) {
        double t = rng.uniform(0.15, 0.9), x = 266 + rng.uniform(-1, 1) * (30 + t * flare * 0.8);
        double y = 640 - t * (640 - hem);
        if (n % 3 == 0)
            heart(cr, x, y, 16);
        else if (n % 3 == 1)
            star(cr, x, y, 8, 3.5);
        else
            flower(cr, x, y, 7);
        source(cr, pal::white, 0.85);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 268, 650);
    cairo_scale(cr, 0.45, 0.45);
    icon(cr, "bow", n + 2);
    cairo_restore(cr);
}

void item(cairo_t* cr, int cat, int n) {
    if (n == 0 && cat != 2) return;
    switch (cat) {
        case 1: {  // headwear on top of the head
            static const char* kinds[] = {"",    "hat",         "bow",         "flowerCrown",
                                          "hat", "bow",         "flowerCrown", "hat",
                                          "bow", "flowerCrown", "hat"};
            cairo_save(cr);
            cairo_translate(cr, 269, 930);
            double k = kinds[n][0] == 'h' ? 1.25 : 1.0;
            cairo_scale(cr, k, k);
            icon(cr, kinds[n], n);
            cairo_restore(cr);
            break;
        }
        case 2:
            dressShape(cr, n, false);
            break;
        case 3:
            for (int sd : {-1, 1}) {
                cairo_save(cr);
                cairo_translate(cr, 269 + sd * 44, 834);
                cairo_scale(cr, 0.55, 0.55);
                cairo_move_to(cr, 0, 36);
                cairo_line_to(cr, 0, 20);
                strokeInk(cr, 4, pal::gold);
                if (n % 3 == 0)
                    heart(cr, 0, 0, 36);
                else if (n % 3 == 1)
                    drop(cr, 0, 0, 40);
                else
                    star(cr, 0, 0, 20, 9);
                fillInk(cr, pal::party(n), 5);
                gloss(cr, -4, 4, 4, 5, 0.9);
                cairo_restore(cr);
            }
            break;
        case 4: {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 244, 800);
            cairo_curve_to(cr, 248, 770, 292, 770, 296, 800);
            strokeInk(cr, 3.5, pal::gold);
            for (int k = 0; k < 7; ++k) {
                double t = k / 6.0, x = 244 + 52 * t, y = 800 - 30 * std::sin(t * M_PI) * 0.75;
                circle(cr, x, y, 3);
                fillInk(cr, n % 2 ? pal::white : pal::party(n), 1.2);
            }
            cairo_save(cr);
            cairo_translate(cr, 270, 760);
            cairo_scale(cr, 0.42, 0.42);
            if (n % 3 == 0)
                heart(cr, 0, 0, 50);
            else if (n % 3 == 1)
                star(cr, 0, 0, 28, 12);
            else
                flower(cr, 0, 0, 24);
            fillInk(cr, pal::party(n), 6);
            gloss(cr, -6, 6, 6, 4, 0.9);
            cairo_restore(cr);
            break;
        }
        case 5:
            for (int sd : {-1, 1}) {
                cairo_save(cr);
                cairo_translate(cr, sd < 0 ? 236 : 338, sd < 0 ? 212 : 219);
                cairo_scale(cr, -0.75 * sd, 0.75);
                icon(cr, "shoe", n);
                cairo_restore(cr);
            }
            break;
        case 6: {  // held in the raised fist at (158, 735): the wrist lies just under it
            const std::string kind = kHeldKinds[n];
            cairo_save(cr);
            if (kind == "bracelet") {  // flowers round the wrist, the band's back behind the arm hidden
                cairo_translate(cr, 161, 714);
                ellipse(cr, 0, 0, 17, 6);
                strokeInk(cr, 5, pal::gold);
                for (int k = -2; k <= 2; ++k) {
                    flower(cr, k * 7.5, -std::cos(k * 0.5) * 5, 6.5, 5, k * 20);
                    fillInk(cr, pal::party(n + k + 3), 1.8);
                    circle(cr, k * 7.5, -std::cos(k * 0.5) * 5, 2);
                    source(cr, pal::lemonDeep);
                    cairo_fill(cr);
                }
            } else if (kind == "bag") {  // hanging from the fist by its handle
                cairo_translate(cr, 158, 735 - 20 * 1.2);
                cairo_scale(cr, 1.2, 1.2);
                icon(cr, kind, n);
            } else {  // the wand's grip in the fist, its star up and away from her
                cairo_translate(cr, 158 - 18 * 1.2, 735 + 26 * 1.2);
                cairo_scale(cr, -1.2, 1.2);
                icon(cr, kind, n);
            }
            cairo_restore(cr);
            break;
        }
    }
}

}  // namespace

RECIPE("dressBody") {
    c.designFrame();
    cairo_t* cr = c.cr;
    for (int sd : {-1, 1}) {  // legs
        double top = 268 + sd * 26, foot = 268 + sd * 50;
        limb(cr, {{top, 560}, {(top + foot) / 2, 380}, {foot, 225}}, 30);
        ellipse(cr, foot, 214, 20, 11);
        fillInk(cr, pal::skin, 3);
    }
    roundRect(cr, 259, 770, 20, 55, 8);
    fillInk(cr, pal::skin, 3);
    smoothClosed(cr, {{222, 782},
                      {314, 782},
                      {322, 700},
                      {306, 640},
                      {314, 575},
                      {300, 548},
                      {238, 548},
                      {224, 575},
                      {232, 640},
                      {214, 700}});
    fillInk(cr, pal::skin, 3.5);
    smoothClosed(
        cr, {{228, 760}, {308, 760}, {312, 700}, {300, 640}, {308, 570}, {230, 570}, {236, 640}, {224, 700}});
    fillInk(cr, pal::white, 3);
}

// Arms: part=left (raised, under the clothes), fist (over the held item), right (hand on the hip)
RECIPE("dressArm") {
    c.designFrame();
    cairo_t* cr = c.cr;
    std::string part = c.p.str("part");
    if (part == "left") {
        limb(cr, {{226, 770}, {186, 700}, {174, 668}, {160, 718}}, 24);
    } else if (part == "fist") {
        circle(cr, 158, 735, 15);
        fillInk(cr, pal::skin, 3);
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, 146 + k * 8, 728);
            cairo_line_to(cr, 150 + k * 8, 738);
            strokeInk(cr, 2, pal::skinShade);
        }
    } else {
        limb(cr, {{312, 772}, {348, 700}, {344, 660}, {316, 614}}, 24);
        circle(cr, 314, 612, 13);
        fillInk(cr, pal::skin, 3);
    }
}

// A dress-up item: cat=1..6 (hat, dress, earrings, necklace, shoes, held item), n=entry; back=1 for the
// dresses' back parts.
RECIPE("dressItem") {
    c.designFrame();
    int cat = intParam(c, "cat", c.i), n = intParam(c, "n", c.j);
    if (c.p.has("back"))
        dressShape(c.cr, n, true);
    else
        item(c.cr, cat, n);
}

RECIPE("dressThumb") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    int cat = c.i, n = c.j;
    thumbCard(cr, pal::pink);
    const Spot& s = cat == 6 && std::string(kHeldKinds[n]) == "bracelet" ? kBraceletSpot : spots[cat];
    double k = 72 / std::max(s.w, s.h);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -s.x, -s.y);
    if (cat == 2) dressShape(cr, n, true);
    item(cr, cat, n);
}

}  // namespace assetgen
