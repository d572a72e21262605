// Contact sheets and scene previews.
#include "tools/assetgen/sheets.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/assetgen/core.h"
#include "tools/assetgen/png_io.h"

namespace assetgen {

// Shrinks finished images into thumbnails, lays them out on labelled contact sheets, and composes
// whole scenes from a tab-separated preview list. The thumbnails are meant to exist before the
// sheets are drawn, since the sheet writer only centres and captions them and leaves their
// surfaces to the caller. Scene previews take a separate path: they read the asset images back by
// name, paint them as layers at half size, and reuse each finished scene in one combined picture.
// Both writers stop at the first failure, return false and put the reason in `error`; pictures
// written before that stay on disk.
cairo_surface_t* makeThumb(cairo_surface_t* full, int cell) {
    int w = cairo_image_surface_get_width(full), h = cairo_image_surface_get_height(full);
    // The inner 1.0 cap means small images keep their size: 64x64 in a cell of 132 stays 64x64,
    // while 640x1136 gets k = 0.116 and becomes 74x132.
    double k = std::min(1.0, std::min(double(cell) / w, double(cell) / h));
    // A very thin image could round to zero pixels, so each side is kept at one or more.
    int tw = std::max(1, int(std::lround(w * k))), th = std::max(1, int(std::lround(h * k)));
    cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
    cairo_t* cr = cairo_create(t);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, full, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return t;
}

static void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // Tiles are 10 units wide and may run past the area, as 14 of them cover 140 in a cell of 132;
    // the clip cuts off the excess.
    cairo_clip(cr);
    for (int cy = 0; cy * 10 < h; ++cy)
        for (int cx = 0; cx * 10 < w; ++cx) {
            double v = ((cx + cy) % 2) ? 0.93 : 0.86;
            cairo_set_source_rgb(cr, v, v, v + 0.03);
            cairo_rectangle(cr, x + cx * 10, y + cy * 10, 10, 10);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// Groups by sheet name while keeping the input order within each sheet. The map holds pointers
// into `thumbs`, so that vector must not change during the call.
bool writeSheets(const std::vector<Thumb>& thumbs, const std::string& dir, std::string& error) {
    std::map<std::string, std::vector<const Thumb*>> bySheet;
    for (const auto& t : thumbs)
        bySheet[t.sheet].push_back(&t);
    const int cell = 132, labelH = 30, cols = 10, pad = 6;
    for (const auto& [sheet, list] : bySheet) {
        // Rounds up, so 11 images take (11 + 9) / 10 = 2 rows.
        int rows = int((list.size() + cols - 1) / cols);
        // The extra 40 at the top holds the title; the cells start below it.
        int W = cols * (cell + pad) + pad, H = rows * (cell + labelH + pad) + pad + 40;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.99, 0.97, 1);
        cairo_paint(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 22);
        cairo_set_source_rgb(cr, 0.33, 0.2, 0.34);
        cairo_move_to(cr, pad, 28);
        cairo_show_text(cr, (sheet + "  (" + std::to_string(list.size()) + " images)").c_str());
        for (size_t k = 0; k < list.size(); ++k) {
            const Thumb& t = *list[k];
            double x = pad + (k % cols) * (cell + pad), y = 40 + pad + (k / cols) * (cell + labelH + pad);
            checker(cr, x, y, cell, cell);
            int tw = cairo_image_surface_get_width(t.image), th = cairo_image_surface_get_height(t.image);
            // Centring relies on the thumbnail being no larger than the cell, because nothing
            // clips it here.
            cairo_set_source_surface(cr, t.image, x + (cell - tw) / 2.0, y + (cell - th) / 2.0);
            cairo_paint(cr);
            cairo_set_font_size(cr, 9);
            cairo_set_source_rgb(cr, 0.33, 0.2, 0.34);
            std::string name = t.file.substr(0, t.file.rfind('.'));
            if (name.size() > 24) name = name.substr(0, 23) + "~";
            cairo_move_to(cr, x, y + cell + 11);
            cairo_show_text(cr, name.c_str());
            std::string size = std::to_string(t.width) + "x" + std::to_string(t.height);
            cairo_move_to(cr, x, y + cell + 23);
            cairo_show_text(cr, size.c_str());
        }
        cairo_destroy(cr);
        bool ok = writePng(s, dir + "/sheet_" + sheet + ".png");
        cairo_surface_destroy(s);
        if (!ok) {
            error = "cannot write sheet " + sheet;
            return false;
        }
    }
    return true;
}

// Parses the complete list before drawing, so a short line fails the call before a picture is
// written.
bool writePreviews(const std::string& path, const std::string& assetDir, const std::string& dir,
                   std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    struct Layer {
        std::string file;
        double x, y, sx, sy;
        std::string options;
    };
    // A vector rather than a map keeps the previews in the order of the list.
    std::vector<std::pair<std::string, std::vector<Layer>>> previews;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string c;
        while (std::getline(ss, c, '\t'))
            if (!c.empty()) cols.push_back(c);
        if (cols.size() < 4) {
            error = path + ": short line '" + line + "'";
            return false;
        }
        Params p = Params::parse("at=" + cols[2] + ";s=" + cols[3]);
        auto at = p.nums("at"), s = p.nums("s");
        // A single scale number serves both axes; a second one sets the vertical scale. The fifth
        // column, the options, may be absent.
        Layer l{cols[1], at[0], at[1], s[0], s.size() > 1 ? s[1] : s[0], cols.size() > 4 ? cols[4] : ""};
        // Only neighbouring lines with the same name join into one preview, so a scene's layers
        // must stand together in the list.
        if (previews.empty() || previews.back().first != cols[0]) previews.push_back({cols[0], {}});
        previews.back().second.push_back(l);
    }
    // an overview of every preview, six to a row
    const int cols = 6, cw = 214, ch = 380;
    int rows = int((previews.size() + cols - 1) / cols);
    cairo_surface_t* overview =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cw, std::max(1, rows) * ch);
    cairo_t* ov = cairo_create(overview);
    cairo_set_source_rgb(ov, 0.99, 0.97, 1);
    cairo_paint(ov);
    size_t index = 0;
    for (const auto& [name, layers] : previews) {
        const double k = 0.5;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(640 * k), int(1136 * k));
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
        cairo_paint(cr);
        // Layers are painted in list order, so later lines cover earlier ones.
        for (const auto& l : layers) {
            cairo_surface_t* img = readPackPng(assetDir, l.file);
            if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(img);
                cairo_destroy(cr);
                cairo_surface_destroy(s);
                cairo_destroy(ov);
                cairo_surface_destroy(overview);
                error = "preview " + name + ": cannot read " + l.file;
                return false;
            }
            Params o = Params::parse(l.options);
            int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            cairo_save(cr);
            cairo_scale(cr, k, k);
            // Positions count y upwards from the scene's bottom edge while cairo counts downwards:
            // y = 1000 lands 136 units, or 68 pixels at half size, below the top.
            cairo_translate(cr, l.x, 1136 - l.y);
            cairo_rotate(cr, o.num("rot", 0) * M_PI / 180);
            cairo_scale(cr, l.sx, l.sy);
            // Moves the image's centre to the origin. Cairo applies the latest transform to the
            // drawing first, so scaling and rotation turn about the centre, which then lands on
            // the layer's position.
            cairo_translate(cr, -w / 2.0, -h / 2.0);
            double alpha = o.num("alpha", 1);
            if (o.has("tint")) {
                // Multiply tint as a sprite's colour does: paint the colour through the image's alpha,
                // darkened by the image itself.
                auto t = o.nums("tint");
                // The group keeps the multiply and the masking away from the layers already
                // painted. Popping it also brings back the previous operator for the final paint.
                cairo_push_group(cr);
                cairo_set_source_surface(cr, img, 0, 0);
                cairo_paint(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
                // Tint channels run from 0 to 255; a tint of 128 turns an image channel of 200
                // into about 100.
                cairo_set_source_rgb(cr, t[0] / 255, t[1] / 255, t[2] / 255);
                cairo_paint(cr);
                // Multiplying an opaque colour also fills the transparent areas, so this step cuts
                // the result back to the image's own alpha.
                cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
                cairo_set_source_surface(cr, img, 0, 0);
                cairo_paint(cr);
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, alpha);
            } else {
                cairo_set_source_surface(cr, img, 0, 0);
                cairo_paint_with_alpha(cr, alpha);
            }
            cairo_restore(cr);
            cairo_surface_destroy(img);
        }
        cairo_destroy(cr);
        cairo_save(ov);
        // Index 7 falls in column 1, row 1, at (221, 387). The scene shrinks from 320x568 to
        // 200x355, which leaves 7 pixels free on either side of its 214-wide cell.
        cairo_translate(ov, (index % cols) * cw + 7, (index / cols) * ch + 7);
        cairo_scale(ov, 200.0 / 320, 200.0 / 320);
        cairo_set_source_surface(ov, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(ov), CAIRO_FILTER_GOOD);
        cairo_paint(ov);
        cairo_restore(ov);
        ++index;
        bool ok = writePng(s, dir + "/preview_" + name + ".png");
        cairo_surface_destroy(s);
        if (!ok) {
            error = "cannot write preview " + name;
            cairo_destroy(ov);
            cairo_surface_destroy(overview);
            return false;
        }
    }
    cairo_destroy(ov);
    bool ok = writePng(overview, dir + "/previews.png");
    cairo_surface_destroy(overview);
    if (!ok) error = "cannot write the preview overview";
    return ok;
}

}  // namespace assetgen
