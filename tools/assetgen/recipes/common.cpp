// Recipes shared by every scene: buttons, tool icons, thumbnails, panels, flat fills, brushes and the
// textures of the particle effects.
#include <cmath>

#include "tools/assetgen/core.h"
#include "tools/assetgen/recipes/util.h"

namespace assetgen {
namespace {

const RGB kTrayBottom = hex(0xF4D6FF);  // the tool tray's colour at its foot

}  // namespace

RGB colorParam(const Canvas& c, const std::string& key, RGB fallback) {
    std::string v = c.p.str(key);
    if (v.empty()) return fallback;
    if (v == "i") return pal::party(c.i);
    if (v == "j") return pal::party(c.j);
    if (v == "code_i") return pal::code(c.i);
    if (v == "code_j") return pal::code(c.j);
    static const std::map<std::string, RGB> named = {{"pink", pal::pink},
                                                     {"pinkDeep", pal::pinkDeep},
                                                     {"rose", pal::rose},
                                                     {"lilac", pal::lilac},
                                                     {"lilacDeep", pal::lilacDeep},
                                                     {"mint", pal::mint},
                                                     {"mintDeep", pal::mintDeep},
                                                     {"sky", pal::sky},
                                                     {"skyDeep", pal::skyDeep},
                                                     {"lemon", pal::lemon},
                                                     {"lemonDeep", pal::lemonDeep},
                                                     {"peach", pal::peach},
                                                     {"peachDeep", pal::peachDeep},
                                                     {"coral", pal::coral},
                                                     {"white", pal::white},
                                                     {"cream", pal::cream},
                                                     {"ink", pal::ink},
                                                     {"gold", pal::gold},
                                                     {"black", {0, 0, 0}},
                                                     {"grey", pal::grey}};
    auto it = named.find(v);
    if (it != named.end()) return it->second;
    if (v.size() == 6) return hex(uint32_t(std::stoul(v, nullptr, 16)));
    return fallback;
}

int intParam(const Canvas& c, const std::string& key, int fallback) {
    std::string v = c.p.str(key);
    if (v.empty()) return fallback;
    if (v == "i") return c.i;
    if (v == "j") return c.j;
    if (v == "i+j") return c.i + c.j;
    if (v.size() > 2 && (v[0] == 'i' || v[0] == 'j') && (v[1] == '+' || v[1] == '-'))
        return (v[0] == 'i' ? c.i : c.j) + (v[1] == '+' ? 1 : -1) * std::stoi(v.substr(2));
    return std::stoi(v);
}

void noneMark(cairo_t* cr, double r) {
    circle(cr, 0, 0, r);
    strokeInk(cr, r * 0.42);
    circle(cr, 0, 0, r);
    strokeInk(cr, r * 0.24, pal::white);
    cairo_move_to(cr, -r * 0.7, -r * 0.7);
    cairo_line_to(cr, r * 0.7, r * 0.7);
    strokeInk(cr, r * 0.42);
    cairo_move_to(cr, -r * 0.7, -r * 0.7);
    cairo_line_to(cr, r * 0.7, r * 0.7);
    strokeInk(cr, r * 0.24, pal::coral);
}

void thumbCard(cairo_t* cr, RGB base) {
    roundRect(cr, -46, -46, 92, 92, 20);
    source(cr, pal::ink, 0.2);
    cairo_fill(cr);
    roundRect(cr, -46, -42, 92, 88, 20);
    fillVGrad(cr, pal::white, lighter(base, 0.55), -42, 46, true);
    strokeInk(cr, 4);
    roundRect(cr, -39, -35, 78, 74, 15);
    source(cr, base, 0.5);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// A round candy button with an icon: icon=play;color=pink[;square]
RECIPE("button") {
    c.boxFrame(100);
    RGB base = colorParam(c, "color", pal::pinkDeep);
    buttonBase(c.cr, base, 44, c.p.has("square"));
    cairo_scale(c.cr, 1.15, 1.15);
    icon(c.cr, c.p.str("icon", "play"), intParam(c, "v", 0));
}

// A tool lying on the strip: icon=soap;v=i[;zoom=1.2;tilt=10]
RECIPE("tool") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    double aspect = double(c.h) / c.w;
    ellipse(cr, 0, -44 * std::min(1.0, aspect), 34, 6);
    source(cr, pal::ink, 0.18);
    cairo_fill(cr);
    double z = c.p.num("zoom", 1.1);
    cairo_translate(cr, c.p.num("dx", 0), c.p.num("dy", 0));
    cairo_rotate(cr, -c.p.num("tilt", 0) * M_PI / 180);
    cairo_scale(cr, z, z);
    icon(cr, c.p.str("icon"), intParam(c, "v", 0));
}

// The same tool held in the hand, drawn so its working tip sits at tip=x,y (pixels from the centre, y up)
// and the grip at the centre-opposite side: icon=soap;tip=0,60;len=150
RECIPE("inhand") {
    c.boxFrame(c.w < c.h ? c.w : c.h);
    cairo_t* cr = c.cr;
    if (c.p.has("anchor")) {  // no turn: the icon point `anchor` (box units) lands on `tip`
        auto tip = c.p.nums("tip", {0, 0});
        auto anchor = c.p.nums("anchor", {0, 0});
        double k = c.p.num("size", 100) / 100;
        cairo_translate(cr, tip[0], tip[1]);
        cairo_scale(cr, k, k);
        cairo_translate(cr, -anchor[0], -anchor[1]);
        cairo_rotate(cr, c.p.num("turn", 0) * M_PI / 180);
        icon(cr, c.p.str("icon"), intParam(c, "v", 0));
        return;
    }
    auto tip = c.p.nums("tip", {0, 40});
    auto grip = c.p.nums("grip", {0, 0});
    double dx = tip[0] - grip[0], dy = tip[1] - grip[1];
    double len = std::hypot(dx, dy);
    double size = c.p.num("size", std::max(90.0, len * 1.15));
    // ia: the direction the icon's working end points to as drawn (degrees, 0 = right, 90 = up)
    double iconAng = c.p.num("ia", 50) * M_PI / 180;
    double ang = std::atan2(dy, dx) - iconAng;
    double k = size / 100;
    double mx = (tip[0] + grip[0]) / 2, my = (tip[1] + grip[1]) / 2;
    cairo_translate(cr, mx, my);
    cairo_rotate(cr, ang);
    cairo_scale(cr, k, k);
    icon(cr, c.p.str("icon"), intParam(c, "v", 0));
}

// A thumbnail card: kind=icon (icon=..;v=..), kind=color (color=..), kind=none, kind=code (palette code i)
RECIPE("thumb") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    std::string kind = c.p.str("kind", "icon");
    int v = intParam(c, "v", c.i);
    RGB base = colorParam(c, "card", pal::lilac);
    if (kind == "none" || (c.p.has("zeroNone") && v == 0)) {
        thumbCard(cr, pal::grey);
        noneMark(cr, 24);
        return;
    }
    thumbCard(cr, base);
    if (kind == "code" || kind == "color") {
        RGB col = kind == "code" ? pal::code(v) : colorParam(c, "color", pal::party(v));
        circle(cr, 0, 0, 28);
        fillRadial(cr, -8, 10, 40, lighter(col, 0.35), col, 1, 1, true);
        strokeInk(cr, 4);
        gloss(cr, -10, 12, 9, 6, 0.6);
    } else {
        cairo_scale(cr, 0.78, 0.78);
        icon(cr, c.p.str("icon"), v);
    }
}

// Nothing at all, at the given size (blank choices keep their bounding box).
RECIPE("blank") {
    (void)c;
}

// A flat fill: color=..;alpha=..
RECIPE("fill") {
    RGB col = colorParam(c, "color", pal::white);
    source(c.cr, col, c.p.num("alpha", 1));
    cairo_paint(c.cr);
}

// The strip under the design frame, seen below the tool tray when the scene is squeezed for the banner: the
// tray's own bottom colour, so the tray seems to go on.
RECIPE("darkStrip") {
    source(c.cr, kTrayBottom);
    cairo_paint(c.cr);
}

// The soft round brush: white, a Gaussian peaking at 0.6. Strokes stamp it one unit apart, so tens of stamps
// pile up on every point: a faint brush adds up to an opaque middle that still fades over many pixels at the
// rim and rounds the ends, where an opaque one would add up to a hard edge. The peak stays above one half so
// the last 8-bit step of an erase reaches zero.
// peak=, sigma= and window=1 (a fade to nothing at the rim) make the spray's mist from it: denser and
// wider, for soft round edges with no holes.
RECIPE("softDot") {
    const double r = c.w / 2.0;
    const double peak = c.p.num("peak", 0.6),
                 sigma = c.p.num("sigma", 0.238);  // sigma: a share of the radius
    const bool window = c.p.num("window", 0) != 0;
    cairo_pattern_t* g = cairo_pattern_create_radial(r, r, 0, r, r, r);
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0, fade = window ? (1 - t * t) * (1 - t * t) : 1;
        const double alpha = i == 16 ? 0 : peak * fade * std::exp(-t * t / (2 * sigma * sigma));
        cairo_pattern_add_color_stop_rgba(g, t, 1, 1, 1, alpha);
    }
    cairo_set_source(c.cr, g);
    cairo_arc(c.cr, r, r, r, 0, 2 * M_PI);
    cairo_fill(c.cr);
    cairo_pattern_destroy(g);
}

// A soap bubble: color=..
RECIPE("bubble") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    RGB col = colorParam(c, "color", pal::party(c.i));
    circle(cr, 0, 0, 44);
    fillRadial(cr, 10, -10, 48, pal::white, lighter(col, 0.3), 0.25, 0.8, true);
    strokeInk(cr, 3, darker(col, 0.25));
    gloss(cr, -16, 18, 12, 8, 0.9);
    circle(cr, 20, -20, 4);
    source(cr, pal::white, 0.9);
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        circle(cr, 30 - k * 32, -30 + (k % 2) * 50, 9);
        fillRadial(cr, 30 - k * 32, -30 + (k % 2) * 50, 10, pal::white, lighter(col, 0.3), 0.3, 0.8, true);
        strokeInk(cr, 2, darker(col, 0.25));
    }
}

// Particle textures: shape=sparkle|star|dot|bubble|drop|cloud|heart|petal|confetti|snow|leaf|balloon|note
RECIPE("fx") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    std::string s = c.p.str("shape");
    RGB col = colorParam(c, "color", pal::white);
    if (s == "sparkle") {
        circle(cr, 0, 0, 30);
        fillRadial(cr, 0, 0, 30, pal::white, pal::white, 0.8, 0);
        sparkle4(cr, 0, 0, 48);
    } else if (s == "star") {
        star(cr, 0, 0, 46, 20);
        source(cr, pal::white);
        cairo_fill(cr);
    } else if (s == "dot") {
        circle(cr, 0, 0, 48);
        fillRadial(cr, 0, 0, 48, pal::white, pal::white, 1, 0);
    } else if (s == "bubble") {
        // A clear middle and a bright rim, so a bubble over dark hair reads as a bubble, not a grey smudge.
        circle(cr, 0, 0, 44);
        fillRadial(cr, 8, -8, 46, pal::white, pal::sky, 0.02, 0.3, true);
        strokeInk(cr, 6, pal::white, 1);
        circle(cr, 0, 0, 39);
        strokeInk(cr, 3, pal::pink, 0.6);
        gloss(cr, -16, 18, 14, 9, 1);
        circle(cr, 20, -22, 5);
        source(cr, pal::white, 1);
        cairo_fill(cr);
    } else if (s == "drop") {
        drop(cr, 0, -4, 88);
        fillRadial(cr, -8, -10, 40, pal::white, col, 1, 1, true);
        strokeInk(cr, 3, pal::white, 0.8);
    } else if (s == "cloud") {
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            circle(cr, 18 * std::cos(a), 18 * std::sin(a), 30);
            fillRadial(cr, 18 * std::cos(a), 18 * std::sin(a), 30, pal::white, pal::white, 0.5, 0);
        }
    } else if (s == "heart") {
        heart(cr, 0, 2, 90);
        source(cr, pal::white);
        cairo_fill(cr);
        gloss(cr, -18, 16, 9, 6, 0.6);
    } else if (s == "petal") {
        cairo_move_to(cr, 0, -44);
        cairo_curve_to(cr, 40, -20, 30, 30, 0, 44);
        cairo_curve_to(cr, -30, 30, -40, -20, 0, -44);
        fillRadial(cr, 0, -10, 50, pal::white, lighter(pal::pink, 0.3), 1, 1);
    } else if (s == "confetti") {
        roundRect(cr, -30, -16, 60, 32, 6);
        source(cr, pal::white);
        cairo_fill(cr);
    } else if (s == "snow") {
        for (int k = 0; k < 6; ++k) {
            cairo_save(cr);
            cairo_rotate(cr, k * M_PI / 3);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 0, 44);
            cairo_move_to(cr, 0, 26);
            cairo_line_to(cr, 12, 38);
            cairo_move_to(cr, 0, 26);
            cairo_line_to(cr, -12, 38);
            strokeInk(cr, 7, pal::white);
            cairo_restore(cr);
        }
    } else if (s == "leaf") {
        cairo_move_to(cr, -40, -30);
        cairo_curve_to(cr, -30, 30, 20, 40, 40, 30);
        cairo_curve_to(cr, 30, -20, -10, -40, -40, -30);
        source(cr, pal::white);
        cairo_fill(cr);
    } else if (s == "balloon") {
        ellipse(cr, 0, 10, 34, 40);
        fillRadial(cr, -10, 24, 50, pal::white, pal::white, 1, 0.85, true);
        strokeInk(cr, 3, pal::ink, 0.5);
        cairo_move_to(cr, 0, -30);
        cairo_curve_to(cr, 8, -38, -8, -42, 2, -50);
        strokeInk(cr, 2.5, pal::white);
        gloss(cr, -12, 26, 7, 10, 0.9);
    } else if (s == "butterfly") {
        for (int sd : {-1, 1}) {
            ellipse(cr, sd * 22, 14, 22, 24);
            ellipse(cr, sd * 18, -20, 15, 16);
        }
        source(cr, pal::white);
        cairo_fill(cr);
    } else {  // note
        ellipse(cr, -10, -26, 16, 12);
        source(cr, pal::white);
        cairo_fill(cr);
        cairo_move_to(cr, 4, -24);
        cairo_line_to(cr, 4, 40);
        cairo_line_to(cr, 26, 30);
        strokeInk(cr, 7, pal::white);
    }
}

// Side panel for the choice lists: color=.., margin=..
RECIPE("sidePanel") {
    cairo_t* cr = c.cr;
    c.localFrame();
    RGB base = colorParam(c, "color", pal::lilac);
    // margin= keeps the panel clear of the image's sides: its shown place puts the right one on the screen's
    // edge. The list's column runs down the middle.
    const double m = c.p.num("margin", 0), w = c.w, h = c.h;
    roundRect(cr, 4 + m, 4, w - 8 - 2 * m, h - 8, 40);
    fillVGrad(cr, lighter(base, 0.55), lighter(base, 0.15), 4, h - 4, true);
    strokeInk(cr, 6);
    roundRect(cr, 16 + m, 16, w - 32 - 2 * m, h - 32, 30);
    source(cr, pal::white, 0.7);
    cairo_set_line_width(cr, 4);
    double dash[] = {10, 9};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int k = 0; k < 3; ++k) {
        heart(cr, w / 2 - 24 + k * 24, h - 26, 14);
        source(cr, k == 1 ? pal::pinkDeep : pal::white);
        cairo_fill(cr);
    }
}

// The tool panel back along the bottom edge.
// The tool tray along the bottom: pad=units left clear over its top and added under its foot, so the tray
// reaches past the screen's bottom on every shape while its scalloped top stays where the scenes expect it.
RECIPE("toolPanel") {
    cairo_t* cr = c.cr;
    c.localFrame();
    const double pad = c.p.num("pad", 0), w = c.w, h = c.h - pad;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, h - 40);
    for (int k = 0; k < 18; ++k) {
        double x0 = k * w / 18, x1 = (k + 1) * w / 18;
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.2, h - 8, x1 - (x1 - x0) * 0.2, h - 8, x1, h - 40);
    }
    cairo_line_to(cr, w, 0);
    cairo_close_path(cr);
    fillVGrad(cr, hex(0xFFE7F1), kTrayBottom, pad, h, true);  // the foot colour all the way down
    strokeInk(cr, 6);
    for (int k = 0; k < 30; ++k) {
        circle(cr, 20 + k * 30, h - 60 - (k % 2) * 12, 4);
        source(cr, pal::white, 0.8);
        cairo_fill(cr);
    }
}

// The strip's handle: a small pill with an arrow at each end; the page dots are the game's nodes over it.
RECIPE("stand") {
    cairo_t* cr = c.cr;
    c.pixelFrame();
    double w = c.w, h = c.h;
    roundRect(cr, -w / 2 + 3, -h / 2 + 3, w - 6, h - 6, (h - 6) / 2);
    fillVGrad(cr, hex(0xFFC7DC), hex(0xF59AC0), -h / 2, h / 2, true);
    strokeInk(cr, 4);
    for (int sd : {-1, 1}) {
        cairo_move_to(cr, sd * (w / 2 - 14), 0);
        cairo_line_to(cr, sd * (w / 2 - 30), h * 0.26);
        cairo_line_to(cr, sd * (w / 2 - 30), -h * 0.26);
        cairo_close_path(cr);
        fillInk(cr, pal::white, 2.5);
    }
}

// One page dot over the stand (the game lights the current page's).
RECIPE("pageDot") {
    cairo_t* cr = c.cr;
    circle(cr, c.w / 2.0, c.h / 2.0, c.w / 2.0 - 2);
    fillInk(cr, pal::white, 2);
}

}  // namespace assetgen
