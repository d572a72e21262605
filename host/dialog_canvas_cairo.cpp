// The host's canvas on the desktop: a cairo image surface (y down inside cairo, so y-up shapes are flipped
// here).
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/dialog_art.h"
#include "host/dialog_canvas.h"

namespace host {

struct Canvas::Surface {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;

    // Passes the components on without multiplying by alpha, as cairo does that itself: 0x00000099
    // becomes black with alpha 0.6.
    void color(unsigned rgba) {
        cairo_set_source_rgba(cr, ((rgba >> 24) & 0xff) / 255.0, ((rgba >> 16) & 0xff) / 255.0,
                              ((rgba >> 8) & 0xff) / 255.0, (rgba & 0xff) / 255.0);
    }
};

Canvas::Canvas(petal::Size visible, float scale)
    : visible_(visible),
      width_(std::max(1, int(std::lround(visible.width * scale)))),
      height_(std::max(1, int(std::lround(visible.height * scale)))),
      surface_(std::make_unique<Surface>()) {
    surface_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    surface_->cr = cairo_create(surface_->surface);
    cairo_scale(surface_->cr, double(width_) / visible.width, double(height_) / visible.height);
}

Canvas::~Canvas() {
    cairo_destroy(surface_->cr);
    cairo_surface_destroy(surface_->surface);
}

// Blends over what is already there, so a translucent colour after other shapes would tint them.
void Canvas::fill(unsigned rgba) {
    surface_->color(rgba);
    cairo_paint(surface_->cr);
}

void Canvas::roundRect(const petal::Rect& r, double radius, unsigned rgba) {
    cairo_t* cr = surface_->cr;
    const double x = r.minX(), y = visible_.height - r.maxY(), w = r.size.width, h = r.size.height;
    // cairo_show_text leaves a current point behind; without a new sub-path the first arc would be
    // joined to it by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    surface_->color(rgba);
    cairo_fill(cr);
}

void Canvas::text(const std::string& s, double cx, double cy, double size, unsigned rgba) {
    cairo_t* cr = surface_->cr;
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the inked box, not the advance or the baseline. With a height of 30 and a y_bearing
    // of -30 the baseline goes 15 units below the centre.
    cairo_move_to(cr, cx - (e.width / 2 + e.x_bearing), visible_.height - cy - (e.height / 2 + e.y_bearing));
    surface_->color(rgba);
    cairo_show_text(cr, s.c_str());
}

petal::Image Canvas::image() {
    // Cairo keeps premultiplied native-endian ARGB words; the image wants RGBA bytes.
    cairo_surface_flush(surface_->surface);
    std::vector<uint8_t> rgba(size_t(width_) * size_t(height_) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface_->surface);
    const int stride = cairo_image_surface_get_stride(surface_->surface);
    for (int row = 0; row < height_; ++row) {
        // Rows are stepped by the stride, which cairo may make longer than width * 4.
        const auto* src = reinterpret_cast<const uint32_t*>(data + ptrdiff_t(row) * stride);
        uint8_t* dst = rgba.data() + size_t(row) * size_t(width_) * 4;
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = src[x];
            dst[x * 4 + 0] = uint8_t(p >> 16);
            dst[x * 4 + 1] = uint8_t(p >> 8);
            dst[x * 4 + 2] = uint8_t(p);
            dst[x * 4 + 3] = uint8_t(p >> 24);
        }
    }
    petal::Image img;
    img.initWithPixels(width_, height_, std::move(rgba), /*premultiplied=*/true);
    return img;
}

// Cairo's font caches hold fontconfig objects, so they are released before fontconfig itself is
// shut down.
void releaseDialogArt() {
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace host
