// Shared pieces of the art-pack generator: manifest entries, the drawing canvas, the recipe registry and
// the small paint library every recipe draws with (palette, outlines, shapes, text).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// key=value pairs of a manifest line ("at=325,588;scale=0.5;style=3").
class Params {
public:
    static Params parse(const std::string& text);
    bool has(const std::string& key) const { return kv_.count(key) != 0; }
    std::string str(const std::string& key, const std::string& fallback = "") const;
    double num(const std::string& key, double fallback = 0) const;
    // Comma-separated numbers; missing entries are filled from fallback.
    std::vector<double> nums(const std::string& key, std::vector<double> fallback = {}) const;
    void set(const std::string& key, const std::string& value) { kv_[key] = value; }

private:
    std::map<std::string, std::string> kv_;
};

// One image to draw: a manifest line expanded for one index pair.
struct Job {
    std::string file;
    int i = 0;  // first %d of the name (0 when none)
    int j = 0;  // second %d
    int width = 0;
    int height = 0;
    std::string recipe;
    Params params;
    std::string sheet;
    std::string description;
};

struct Canvas {
    cairo_t* cr;
    int w, h;
    int i, j;
    const Params& p;
    const std::string& file;

    // Design frame: (x, y) in 640 x 1136 design units, y up. The image is shown with its centre at
    // at=x,y and scale=s, so one design unit is 1/s pixels.
    void designFrame() const;
    // Icon frame: origin at the image centre, y up, a 100-unit square fitted into the image.
    void boxFrame(double units = 100) const;
    // Origin at the image centre, y up, one unit per pixel.
    void pixelFrame() const { boxFrame(w < h ? w : h); }
    // Pixel frame with y up and origin at the lower-left corner, as node-local coordinates are.
    void localFrame() const;
    double scaleParam() const { return p.num("scale", 1); }
};

using Recipe = std::function<void(Canvas&)>;
std::map<std::string, Recipe>& recipes();
struct RegisterRecipe {
    RegisterRecipe(const char* name, Recipe r) { recipes()[name] = std::move(r); }
};
#define AG_CAT2(a, b) a##b
#define AG_CAT(a, b) AG_CAT2(a, b)
#define RECIPE(name)                                                                         \
    static void AG_CAT(recipe_, __LINE__)(assetgen::Canvas & c);                             \
    static assetgen::RegisterRecipe AG_CAT(reg_, __LINE__)(name, AG_CAT(recipe_, __LINE__)); \
    static void AG_CAT(recipe_, __LINE__)(assetgen::Canvas & c)

// ---- paint library -------------------------------------------------------------------------------------

struct RGB {
    double r, g, b;
};
RGB hex(uint32_t rgb);
RGB mix(RGB a, RGB b, double t);
RGB lighter(RGB c, double t);  // towards white
RGB darker(RGB c, double t);   // towards the ink
RGB rgb255(int r, int g, int b);

namespace pal {
extern const RGB ink, white, cream, skin, skinShade, cheek, lips, pink, pinkDeep, rose, lilac, lilacDeep,
    mint, mintDeep, sky, skyDeep, lemon, lemonDeep, peach, peachDeep, coral, hair, hairShine, wood, woodDeep,
    water, grey, gold;
// Ten bright party colours, index 1..10 (0 is a neutral), for items and variants.
RGB party(int n);
// The game's ten-colour palette (polish, hair, wings), codes 1..10.
RGB code(int n);
}  // namespace pal

// Deterministic random numbers, seeded from a name so every image draws the same bytes every run.
class Rng {
public:
    explicit Rng(const std::string& seed, int salt = 0);
    double uniform(double lo, double hi);
    int range(int lo, int hi);  // inclusive

private:
    uint64_t s_;
};

void source(cairo_t* cr, RGB c, double a = 1);
// Fills the current path with fill and outlines it with the ink; keeps nothing.
void fillInk(cairo_t* cr, RGB fill, double lineWidth, double alpha = 1);
void strokeInk(cairo_t* cr, double lineWidth, RGB ink = pal::ink, double alpha = 1);
// Vertical gradient from top colour to bottom colour over [y0, y1] (y up).
void fillVGrad(cairo_t* cr, RGB top, RGB bottom, double y0, double y1, bool preserve = false);
void fillRadial(cairo_t* cr, double cx, double cy, double r, RGB inner, RGB outer, double aIn = 1,
                double aOut = 1, bool preserve = false);

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);  // lower-left corner
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points = 5, double rotDeg = 0);
void heart(cairo_t* cr, double cx, double cy, double size);
void drop(cairo_t* cr, double cx, double cy, double size);
void flower(cairo_t* cr, double cx, double cy, double r, int petals = 5, double rotDeg = 0);
void cloud(cairo_t* cr, double cx, double cy, double w, double h);
// A closed smooth curve through the points (Catmull-Rom as cubic Béziers).
void smoothClosed(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double tension = 1);
void smoothOpen(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double tension = 1);
// Soft white shine ellipse.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.6);
void sparkle4(cairo_t* cr, double cx, double cy, double r, RGB c = pal::white, double alpha = 1);
// Centred text at (x, y) in a y-up frame, bold rounded look with an ink outline.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, RGB fill, double outline,
          RGB ink = pal::ink);

// Icons of the whole pack, drawn in a 100-unit box centred at the origin (y up). `variant` picks a colour
// or a form. Known names are listed in icons.cpp; an unknown name draws a question mark.
void icon(cairo_t* cr, const std::string& name, int variant = 0);
bool hasIcon(const std::string& name);

// Candy button: a round (or rounded square) glossy base with an icon on it.
void buttonBase(cairo_t* cr, RGB base, double radius, bool square = false);

}  // namespace assetgen
