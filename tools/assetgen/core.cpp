// Parameters, canvas frames, the recipe registry and the paint library.
#include "tools/assetgen/core.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace assetgen {

// Holds what a drawing recipe needs: settings parsed from text, coordinate frames, the registry of
// recipes by name, colours, repeatable random numbers and painting helpers. The Canvas frames
// replace the cairo matrix, with designFrame reading its position and scale from Params, so a
// frame is chosen before shapes are built. The cairo context is the state the painting helpers
// share: shape functions such as roundRect and heart only add to its current path, and fillInk,
// strokeInk or the gradient fills then paint that path. gloss, sparkle4, text and buttonBase do
// both steps themselves.
Params Params::parse(const std::string& text) {
    Params p;
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ';')) {
        auto eq = item.find('=');
        if (eq == std::string::npos) {
            // A bare word is a flag stored as "1", so num reads it as 1. Empty items and a lone
            // "-" add nothing.
            if (!item.empty() && item != "-") p.kv_[item] = "1";
            continue;
        }
        // Split at the first '=', so a value may itself contain one. A key given twice keeps its
        // last value.
        p.kv_[item.substr(0, eq)] = item.substr(eq + 1);
    }
    return p;
}

std::string Params::str(const std::string& key, const std::string& fallback) const {
    auto it = kv_.find(key);
    return it == kv_.end() ? fallback : it->second;
}

double Params::num(const std::string& key, double fallback) const {
    auto it = kv_.find(key);
    // std::stod throws when the value does not start with a number; the fallback covers only a
    // missing key.
    return it == kv_.end() ? fallback : std::stod(it->second);
}

std::vector<double> Params::nums(const std::string& key, std::vector<double> fallback) const {
    auto it = kv_.find(key);
    if (it == kv_.end()) return fallback;
    std::vector<double> out;
    std::stringstream ss(it->second);
    std::string v;
    while (std::getline(ss, v, ','))
        out.push_back(std::stod(v));
    // Fills by position: "at=300" with the fallback {320, 568} gives {300, 568}. Entries beyond
    // the fallback's length are kept.
    for (size_t k = out.size(); k < fallback.size(); ++k)
        out.push_back(fallback[k]);
    return out;
}

void Canvas::designFrame() const {
    auto at = p.nums("at", {320, 568});
    double s = scaleParam();
    // Cairo applies the latest transform to a point first, so read these upwards: subtract at,
    // scale by 1/s with y flipped, move to the image centre. In a 200 x 100 image with at=325,588
    // and scale=0.5, design point (335, 598) becomes (10, 10), then (20, -20), and lands on pixel
    // (120, 30).
    cairo_identity_matrix(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, 1 / s, -1 / s);
    cairo_translate(cr, -at[0], -at[1]);
}

void Canvas::boxFrame(double units) const {
    cairo_identity_matrix(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    // The shorter side spans units and the longer one shows more. At 200 x 100 pixels with 100
    // units k is 1, so x runs from -100 to 100 and y from -50 to 50.
    double k = std::min(w, h) / units;
    cairo_scale(cr, k, -k);
}

void Canvas::localFrame() const {
    cairo_identity_matrix(cr);
    // Moves the origin to the bottom edge before the flip, as cairo's own y runs downwards from
    // the top.
    cairo_translate(cr, 0, h);
    cairo_scale(cr, 1, -1);
}

std::map<std::string, Recipe>& recipes() {
    // Built on the first call, so static RegisterRecipe objects in any source file can add to it
    // whatever order the files are initialised in.
    static std::map<std::string, Recipe> r;
    return r;
}

// ---- colours -------------------------------------------------------------------------------------------

RGB hex(uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
RGB rgb255(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}
// t is not clamped: 0 gives a, 1 gives b, and values outside that range overshoot the two colours.
RGB mix(RGB a, RGB b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
RGB lighter(RGB c, double t) {
    return mix(c, {1, 1, 1}, t);
}
RGB darker(RGB c, double t) {
    return mix(c, pal::ink, t);
}

namespace pal {
// Set through calls to hex, which is not constexpr, so a static initialiser in another source file
// must not count on these being ready.
const RGB ink = hex(0x553456), white = hex(0xFFFFFF), cream = hex(0xFFF7EE), skin = hex(0xFFE2D2),
          skinShade = hex(0xF6C3AE), cheek = hex(0xFF9DB8), lips = hex(0xF47C9A), pink = hex(0xFFB6D3),
          pinkDeep = hex(0xF77FB0), rose = hex(0xFF6F9E), lilac = hex(0xCFBBFF), lilacDeep = hex(0xA58BEA),
          mint = hex(0xB4EED6), mintDeep = hex(0x6FD1AC), sky = hex(0xB9E3FF), skyDeep = hex(0x74BDF0),
          lemon = hex(0xFFF1A6), lemonDeep = hex(0xFFD25E), peach = hex(0xFFD3B4), peachDeep = hex(0xFFA97E),
          coral = hex(0xFF8A80), hair = hex(0x4A3A5C), hairShine = hex(0x8C78AA), wood = hex(0xF2C9A0),
          woodDeep = hex(0xD99E73), water = hex(0x9FDBFF), grey = hex(0xCFC6D8), gold = hex(0xFFCF4A);

RGB party(int n) {
    static const RGB c[] = {hex(0xE9E1F2), hex(0xFF8FB8), hex(0x9FD8FF), hex(0xB6E88C),
                            hex(0xFFD36B), hex(0xC6A2FF), hex(0xFF9E7A), hex(0x7FE0D0),
                            hex(0xFFB3E6), hex(0xA8B8FF), hex(0xFFE88A)};
    // Wraps round the 11 entries, negatives included: 12 gives entry 1 and -1 gives entry 10. The
    // inner + 11 is needed because % keeps the sign of n.
    return c[((n % 11) + 11) % 11];
}

RGB code(int n) {
    static const RGB c[] = {rgb255(255, 0, 0),     rgb255(0, 156, 255), rgb255(7, 213, 3),
                            rgb255(236, 147, 178), rgb255(255, 138, 0), rgb255(255, 0, 139),
                            rgb255(252, 0, 255),   rgb255(255, 0, 0),   rgb255(0, 254, 255),
                            rgb255(58, 61, 255),   rgb255(255, 252, 0)};
    // Clamps where party wraps: 11 gives entry 10, and anything below 1 gives entry 0, the same
    // red as code 7.
    return c[std::clamp(n, 0, 10)];
}
}  // namespace pal

Rng::Rng(const std::string& seed, int salt) {
    // The salt alters the starting value before the name's bytes are mixed in, so one name can
    // give several separate sequences.
    uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(salt) * 0x9E3779B97F4A7C15ull;
    for (unsigned char ch : seed)
        h = (h ^ ch) * 1099511628211ull;
    // Zero must be replaced: the shifts and xors in uniform would turn it into zero for ever.
    s_ = h ? h : 88172645463325252ull;
}

double Rng::uniform(double lo, double hi) {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    // Dropping 11 bits leaves 53, as many as a double holds exactly; dividing by 2^53 gives a
    // fraction from 0 to just under 1.
    return lo + (hi - lo) * ((s_ >> 11) * (1.0 / 9007199254740992.0));
}

int Rng::range(int lo, int hi) {
    // For range(1, 3) the draw lies between 0 and just under 3, so floor gives 0, 1 or 2 and the
    // result is 1, 2 or 3. The 1e-9 keeps rounding from ever reaching hi + 1.
    return lo + static_cast<int>(std::floor(uniform(0, hi - lo + 1 - 1e-9)));
}

// ---- paint ---------------------------------------------------------------------------------------------

void source(cairo_t* cr, RGB c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void fillInk(cairo_t* cr, RGB fill, double lw, double alpha) {
    source(cr, fill, alpha);
    cairo_fill_preserve(cr);
    // The path was preserved for this call, which also clears it. alpha affects only the fill; the
    // outline stays opaque.
    strokeInk(cr, lw);
}

void strokeInk(cairo_t* cr, double lw, RGB ink, double alpha) {
    if (lw <= 0) {
        // Drops the path just as cairo_stroke would, so a zero line width does not leave this
        // shape to be painted with the next one.
        cairo_new_path(cr);
        return;
    }
    source(cr, ink, alpha);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void fillVGrad(cairo_t* cr, RGB top, RGB bottom, double y0, double y1, bool preserve) {
    // Runs from y1 to y0, so stop 0, the top colour, sits at the larger y.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y0);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only ours.
    cairo_pattern_destroy(g);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, RGB in, RGB out, double aIn, double aOut,
                bool preserve) {
    // Cairo extends a gradient with its end colour, so any part of the path beyond r is painted
    // with out at aOut.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, in.r, in.g, in.b, aIn);
    cairo_pattern_add_color_stop_rgba(g, 1, out.r, out.g, out.b, aOut);
    cairo_set_source(cr, g);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps the corners from overlapping: a 100 x 20 box asked for r = 30 gets 10 and becomes a
    // pill.
    r = std::min({r, w / 2, h / 2});
    // Starts afresh, or the first arc would be joined by a line to the point where the previous
    // shape ended. The straight sides are the lines cairo_arc itself adds between corners.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale cannot be inverted and would put the context into a lasting error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path survives the restore, while the stretched matrix does not, so a later stroke keeps
    // an even width.
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r);
}

void star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rotDeg) {
    cairo_new_sub_path(cr);
    for (int k = 0; k < points * 2; ++k) {
        // Outer and inner corners alternate, starting with an outer one straight up. Five points
        // give steps of 36 degrees: outer at 90, inner at 126, and so on.
        double a = (90 + rotDeg) * M_PI / 180 + k * M_PI / points;
        double r = (k % 2 == 0) ? rOut : rIn;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // Starts at the bottom tip, goes up the left lobe to the notch at cy + 0.25 s, then mirrors
    // back down the right.
    cairo_move_to(cr, cx, cy - 0.5 * s);
    cairo_curve_to(cr, cx - 0.15 * s, cy - 0.3 * s, cx - 0.55 * s, cy - 0.1 * s, cx - 0.5 * s, cy + 0.2 * s);
    cairo_curve_to(cr, cx - 0.45 * s, cy + 0.5 * s, cx - 0.05 * s, cy + 0.55 * s, cx, cy + 0.25 * s);
    cairo_curve_to(cr, cx + 0.05 * s, cy + 0.55 * s, cx + 0.45 * s, cy + 0.5 * s, cx + 0.5 * s, cy + 0.2 * s);
    cairo_curve_to(cr, cx + 0.55 * s, cy - 0.1 * s, cx + 0.15 * s, cy - 0.3 * s, cx, cy - 0.5 * s);
    cairo_close_path(cr);
}

void drop(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // The tip is at the top and the widest part at cy - 0.18 s: s = 100 gives a drop 100 high and
    // 70 wide.
    cairo_move_to(cr, cx, cy + 0.5 * s);
    cairo_curve_to(cr, cx + 0.1 * s, cy + 0.2 * s, cx + 0.35 * s, cy, cx + 0.35 * s, cy - 0.18 * s);
    cairo_curve_to(cr, cx + 0.35 * s, cy - 0.4 * s, cx + 0.17 * s, cy - 0.5 * s, cx, cy - 0.5 * s);
    cairo_curve_to(cr, cx - 0.17 * s, cy - 0.5 * s, cx - 0.35 * s, cy - 0.4 * s, cx - 0.35 * s,
                   cy - 0.18 * s);
    cairo_curve_to(cr, cx - 0.35 * s, cy, cx - 0.1 * s, cy + 0.2 * s, cx, cy + 0.5 * s);
    cairo_close_path(cr);
}

void flower(cairo_t* cr, double cx, double cy, double r, int petals, double rotDeg) {
    cairo_new_sub_path(cr);
    for (int k = 0; k < petals; ++k) {
        double a0 = (rotDeg * M_PI / 180) + k * 2 * M_PI / petals;
        double a1 = a0 + 2 * M_PI / petals;
        double x0 = cx + 0.45 * r * std::cos(a0), y0 = cy + 0.45 * r * std::sin(a0);
        double x1 = cx + 0.45 * r * std::cos(a1), y1 = cy + 0.45 * r * std::sin(a1);
        double am = (a0 + a1) / 2;
        if (k == 0) cairo_move_to(cr, x0, y0);
        // Each petal is one curve between neighbouring points on a circle of 0.45 r. The control
        // points lie at 1.15 r but the curve stops short of them: with five petals it peaks at
        // about 0.85 r.
        cairo_curve_to(cr, cx + 1.15 * r * std::cos(am - 0.5), cy + 1.15 * r * std::sin(am - 0.5),
                       cx + 1.15 * r * std::cos(am + 0.5), cy + 1.15 * r * std::sin(am + 0.5), x1, y1);
    }
    cairo_close_path(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_new_sub_path(cr);
    double l = cx - w / 2, b = cy - h / 2;
    cairo_move_to(cr, l + 0.15 * w, b);
    cairo_line_to(cr, l + 0.85 * w, b);
    // Control points lie outside the w x h box, but the curves stay within it; this right-hand
    // bump reaches about 0.99 w.
    cairo_curve_to(cr, l + 1.05 * w, b, l + 1.05 * w, b + 0.55 * h, l + 0.8 * w, b + 0.55 * h);
    cairo_curve_to(cr, l + 0.8 * w, b + 1.05 * h, l + 0.45 * w, b + 1.1 * h, l + 0.42 * w, b + 0.75 * h);
    cairo_curve_to(cr, l + 0.3 * w, b + 0.95 * h, l + 0.12 * w, b + 0.8 * h, l + 0.18 * w, b + 0.52 * h);
    cairo_curve_to(cr, l - 0.05 * w, b + 0.5 * h, l - 0.05 * w, b, l + 0.15 * w, b);
    cairo_close_path(cr);
}

static void catmull(cairo_t* cr, const std::vector<std::pair<double, double>>& p, bool closed, double t) {
    size_t n = p.size();
    if (n < 2) return;
    auto at = [&](long k) {
        // Neighbours past the ends wrap round on a closed curve and repeat the end point on an
        // open one. The added n turns -1 into the last index.
        if (closed) return p[((k % (long)n) + n) % n];
        return p[std::clamp<long>(k, 0, n - 1)];
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].first, p[0].second);
    size_t segs = closed ? n : n - 1;
    for (size_t k = 0; k < segs; ++k) {
        auto p0 = at(k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
        // Each segment leaves p1 parallel to p0-p2 and reaches p2 parallel to p1-p3, so
        // neighbouring segments join smoothly; t = 0 gives straight lines. For the open points (0,
        // 0), (60, 0), (60, 60) with t = 1, the first segment's controls are (10, 0) and (50,
        // -10).
        double c1x = p1.first + (p2.first - p0.first) * t / 6,
               c1y = p1.second + (p2.second - p0.second) * t / 6;
        double c2x = p2.first - (p3.first - p1.first) * t / 6,
               c2y = p2.second - (p3.second - p1.second) * t / 6;
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, p2.first, p2.second);
    }
    if (closed) cairo_close_path(cr);
}

void smoothClosed(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double t) {
    catmull(cr, pts, true, t);
}
void smoothOpen(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double t) {
    catmull(cr, pts, false, t);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cr, cx, cy, rx, ry);
    source(cr, pal::white, alpha);
    // Fills the whole current path, so a shape left unpainted before the call would turn white
    // too.
    cairo_fill(cr);
}

void sparkle4(cairo_t* cr, double cx, double cy, double r, RGB c, double alpha) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + r);
    // Both control points coincide near the centre, which pulls the side inwards: its middle lies
    // at only (0.2 r, 0.2 r).
    cairo_curve_to(cr, cx + 0.1 * r, cy + 0.1 * r, cx + 0.1 * r, cy + 0.1 * r, cx + r, cy);
    cairo_curve_to(cr, cx + 0.1 * r, cy - 0.1 * r, cx + 0.1 * r, cy - 0.1 * r, cx, cy - r);
    cairo_curve_to(cr, cx - 0.1 * r, cy - 0.1 * r, cx - 0.1 * r, cy - 0.1 * r, cx - r, cy);
    cairo_curve_to(cr, cx - 0.1 * r, cy + 0.1 * r, cx - 0.1 * r, cy + 0.1 * r, cx, cy + r);
    cairo_close_path(cr);
    source(cr, c, alpha);
    cairo_fill(cr);
}

void text(cairo_t* cr, const std::string& s, double x, double y, double size, RGB fill, double outline,
          RGB ink) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_translate(cr, x, y);
    // Turns y down again for the glyphs, which would otherwise stand upside down in a y-up frame.
    cairo_scale(cr, 1, -1);
    // Centres the inked box, not the advance width: a width of 40 with an x_bearing of 2 starts at
    // -22, so the ink spans -20 to 20.
    cairo_move_to(cr, -e.width / 2 - e.x_bearing, -e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
    // Stroked before the fill, which then covers the inner half, so only half of outline shows
    // around the letters.
    if (outline > 0) {
        source(cr, ink);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    source(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void buttonBase(cairo_t* cr, RGB base, double r, bool square) {
    auto path = [&](double inset) {
        if (square)
            roundRect(cr, -r + inset, -r + inset, 2 * (r - inset), 2 * (r - inset), 0.35 * r);
        else
            circle(cr, 0, 0, r - inset);
    };
    // drop shadow
    cairo_save(cr);
    // The shift is undone by the restore below, so the button itself stays centred.
    cairo_translate(cr, 0, -0.08 * r);
    path(0);
    source(cr, pal::ink, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    path(0);
    // Preserves the path for strokeInk, which outlines it and clears it before the inner ring is
    // built. For r = 50 the outline is 4.5 wide and the ring has a radius of 42.
    fillVGrad(cr, lighter(base, 0.35), base, -r, r, true);
    strokeInk(cr, 0.09 * r);
    path(0.16 * r);
    source(cr, darker(base, 0.12), 0.35);
    cairo_set_line_width(cr, 0.05 * r);
    cairo_stroke(cr);
    gloss(cr, -0.25 * r, 0.45 * r, 0.45 * r, 0.22 * r, 0.55);
}

}  // namespace assetgen
