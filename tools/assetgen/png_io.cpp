// Converts cairo's premultiplied ARGB to straight RGBA and writes it with libpng's simplified API.
#include "tools/assetgen/png_io.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {
// Writes the w x h pixels at (x0, y0) of the surface.
bool writeRegion(cairo_surface_t* s, const std::string& path, int x0, int y0, int w, int h) {
    cairo_surface_flush(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes, so the row offset is applied to the byte pointer; x0 counts
        // pixels and is added after the cast.
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y0 + y) * stride) + x0;
        unsigned char* out = &rgba[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            uint32_t px = row[x];
            // Cairo keeps each pixel as a native-endian 32-bit word with alpha in the top byte, so
            // shifts work on either byte order.
            unsigned a = px >> 24, r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
            // Undoes the premultiplication, with a / 2 added to round to nearest: r = 64 at a =
            // 128 gives (16320 + 64) / 128 = 128. Opaque pixels need no change, and a = 0 must not
            // reach the division.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            } else if (a == 0) {
                r = g = b = 0;
            }
            // A channel larger than its alpha would come out above 255 and wrap in the cast, so it
            // is capped.
            out[x * 4] = static_cast<unsigned char>(r > 255 ? 255 : r);
            out[x * 4 + 1] = static_cast<unsigned char>(g > 255 ? 255 : g);
            out[x * 4 + 2] = static_cast<unsigned char>(b > 255 ? 255 : b);
            out[x * 4 + 3] = static_cast<unsigned char>(a);
        }
    }
    return writeRgbaPng(path, w, h, rgba);
}
}  // namespace

// Encodes to a temporary file and renames it, so a failed encode leaves the file at path as it
// was. rgba must hold w * h * 4 bytes.
bool writeRgbaPng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = w;
    img.height = h;
    img.format = PNG_FORMAT_RGBA;
    img.flags = PNG_IMAGE_FLAG_FAST;
    std::string tmp = path + ".tmp";
    if (!png_image_write_to_file(&img, tmp.c_str(), 0, rgba.data(), w * 4, nullptr)) return false;
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

bool readRgbaPng(const std::string& path, int& w, int& h, std::vector<unsigned char>& rgba) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    // The format must be set between the two read calls: PNG_IMAGE_SIZE depends on it, and libpng
    // converts whatever the file holds to it.
    img.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(img), 0);
    if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    w = int(img.width);
    h = int(img.height);
    return true;
}

bool writePng(cairo_surface_t* s, const std::string& path) {
    return writeRegion(s, path, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
}

// Finds the visible bounds, widens them and writes just that crop. The row's file name is left
// empty for the caller to fill in, as readPackPng looks rows up by it.
bool writePackPng(cairo_surface_t* s, const std::string& path, TrimRow* trim) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // The bounds start inverted, so the first visible pixel sets all four, and x1 <= x0 afterwards
    // means none was found. Visible columns 3 to 5 of 10 give x0 = 3, x1 = 6, then 2 and 7 with
    // the margin: five stored columns.
    int x0 = w, y0 = h, x1 = 0, y1 = 0;  // the non-transparent bounds, x1 and y1 exclusive
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y + 1);
            }
    }
    if (x1 <= x0) {
        x0 = y0 = 0, x1 = y1 = 1;  // nothing shows: one clear pixel stands for it
    } else {
        // One clear pixel of margin where the image has room for it.
        x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1), x1 = std::min(w, x1 + 1),
        y1 = std::min(h, y1 + 1);
    }
    *trim = {};
    if (x0 > 0 || y0 > 0 || x1 < w || y1 < h) *trim = {"", w, h, x0, y0, x1 - x0, y1 - y0};
    return writeRegion(s, path, x0, y0, x1 - x0, y1 - y0);
}

// Sorts its own copy, so the order in which images were made does not change the table. Every row
// passed in is written, so rows of uncut images have to be left out beforehand.
bool writeTrimTable(std::vector<TrimRow> rows, const std::string& dir) {
    std::sort(rows.begin(), rows.end(), [](const TrimRow& a, const TrimRow& b) { return a.file < b.file; });
    const std::string path = dir + "/" + kTrimTable, tmp = path + ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(tmp, std::ios::binary);
        out << "# name\twidth\theight\tleft\ttop: the image's whole size and where its stored pixels sit\n";
        for (const TrimRow& r : rows)
            out << r.file << '\t' << r.width << '\t' << r.height << '\t' << r.left << '\t' << r.top << '\n';
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// The caller owns the returned surface. An image with no row in the table comes back as stored,
// and a failed load comes back as cairo's error surface.
cairo_surface_t* readPackPng(const std::string& dir, const std::string& file) {
    cairo_surface_t* stored = cairo_image_surface_create_from_png((dir + "/" + file).c_str());
    if (cairo_surface_status(stored) != CAIRO_STATUS_SUCCESS) return stored;
    std::ifstream table(dir + "/" + kTrimTable);
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string name;
        int w = 0, h = 0, left = 0, top = 0;
        // Passes over the heading, other images' rows and rows with unreadable numbers; the first
        // match wins.
        if (!std::getline(fields, name, '\t') || name != file || !(fields >> w >> h >> left >> top)) continue;
        // A new ARGB32 surface starts fully transparent, which restores the area that was cropped
        // away.
        cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(whole);
        cairo_set_source_surface(cr, stored, left, top);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_rectangle(cr, left, top, cairo_image_surface_get_width(stored),
                        cairo_image_surface_get_height(stored));
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(stored);
        return whole;
    }
    return stored;
}

}  // namespace assetgen
