// The host's canvas in the page: a 2D canvas of the browser (which has the fonts), read back as RGBA.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/dialog_art.h"
#include "host/dialog_canvas.h"

namespace host {
namespace {

// JavaScript, left as written:
// clang-format off
// Canvases by number; the 2D context draws y down, so callers flip y-up shapes before they get here.
EM_JS(int, velmoraCanvasOpen, (int width, int height, double sx, double sy), {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const g = canvas.getContext('2d');
    g.scale(sx, sy);
    const list = Module.velmoraCanvases || (Module.velmoraCanvases = new Map());
    const id = (Module.velmoraCanvasNext = (Module.velmoraCanvasNext || 0) + 1);
    list.set(id, g);
    return id;
});

// Sets the colour that later fills and text on this canvas use, so it has to run before them. The
// colour is packed as 0xRRGGBBAA: 0xFF800080 gives red 255, green 128, blue 0 and alpha 128/255.
// JavaScript receives the number as signed, and the >>> 0 makes it unsigned again.
EM_JS(void, velmoraCanvasStyle, (int id, unsigned rgba), {
    const g = Module.velmoraCanvases.get(id);
    rgba >>>= 0;
    g.fillStyle = 'rgba(' + (rgba >>> 24) + ',' + ((rgba >>> 16) & 255) + ',' + ((rgba >>> 8) & 255) + ',' +
                  ((rgba & 255) / 255) + ')';
});

// Resets the transform so the rectangle is in real pixels and reaches every edge; restore() brings
// back the scale that later shapes rely on. A translucent colour blends over what is there rather
// than replacing it.
EM_JS(void, velmoraCanvasFill, (int id), {
    const g = Module.velmoraCanvases.get(id);
    g.save();
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.fillRect(0, 0, g.canvas.width, g.canvas.height);
    g.restore();
});

// Each arcTo also draws the straight side leading to its corner, so four of them after the moveTo
// make the whole outline.
EM_JS(void, velmoraCanvasRoundRect, (int id, double x, double y, double w, double h, double r), {
    const g = Module.velmoraCanvases.get(id);
    g.beginPath();
    g.moveTo(x + r, y);
    g.arcTo(x + w, y, x + w, y + h, r);
    g.arcTo(x + w, y + h, x, y + h, r);
    g.arcTo(x, y + h, x, y, r);
    g.arcTo(x, y, x + w, y, r);
    g.closePath();
    g.fill();
});

EM_JS(void, velmoraCanvasText, (int id, const char* text, double cx, double cy, double size), {
    const g = Module.velmoraCanvases.get(id);
    g.font = 'bold ' + size + 'px sans-serif';
    g.textAlign = 'center';
    g.textBaseline = 'middle';
    g.fillText(UTF8ToString(text), cx, cy);
});

// Copies the pixels (straight alpha in the browser) into `out`, premultiplied.
EM_JS(void, velmoraCanvasRead, (int id, uint8_t* out), {
    const g = Module.velmoraCanvases.get(id);
    const pixels = g.getImageData(0, 0, g.canvas.width, g.canvas.height).data;
    for (let i = 0; i < pixels.length; i += 4) {
        const a = pixels[i + 3];
        // Premultiplies with rounding: red 200 at alpha 128 becomes 100.
        HEAPU8[out + i] = Math.round(pixels[i] * a / 255);
        HEAPU8[out + i + 1] = Math.round(pixels[i + 1] * a / 255);
        HEAPU8[out + i + 2] = Math.round(pixels[i + 2] * a / 255);
        HEAPU8[out + i + 3] = a;
    }
});

// Dropping the map's reference lets the browser reclaim the canvas; the number must not be used
// afterwards.
EM_JS(void, velmoraCanvasClose, (int id), { Module.velmoraCanvases.delete(id); });
// clang-format on

}  // namespace

struct Canvas::Surface {
    int id = 0;
};

Canvas::Canvas(petal::Size visible, float scale)
    : visible_(visible),
      width_(std::max(1, int(std::lround(visible.width * scale)))),
      height_(std::max(1, int(std::lround(visible.height * scale)))),
      surface_(std::make_unique<Surface>()) {
    // The scale is taken from the rounded pixel size, not from the requested one, so the visible
    // area fills the canvas exactly. A width of 100.5 at scale 1.5 gives 151 pixels and a
    // horizontal scale of about 1.5025.
    surface_->id =
        velmoraCanvasOpen(width_, height_, double(width_) / visible.width, double(height_) / visible.height);
}

Canvas::~Canvas() {
    velmoraCanvasClose(surface_->id);
}

void Canvas::fill(unsigned rgba) {
    velmoraCanvasStyle(surface_->id, rgba);
    velmoraCanvasFill(surface_->id);
}

// Takes a y-up rectangle, so its maxY becomes the top edge in the browser: in a visible height of
// 200, a rectangle from y 30 to 80 starts at 120.
void Canvas::roundRect(const petal::Rect& r, double radius, unsigned rgba) {
    velmoraCanvasStyle(surface_->id, rgba);
    velmoraCanvasRoundRect(surface_->id, r.minX(), visible_.height - r.maxY(), r.size.width, r.size.height,
                           radius);
}

// Only the centre point is flipped, so the letters stay upright. The size is in visible units, as
// the context's scale enlarges the font too.
void Canvas::text(const std::string& s, double cx, double cy, double size, unsigned rgba) {
    velmoraCanvasStyle(surface_->id, rgba);
    velmoraCanvasText(surface_->id, s.c_str(), cx, visible_.height - cy, size);
}

// The buffer must hold exactly four bytes per canvas pixel, because the JavaScript side writes
// straight into the heap by the canvas's own size. Reading leaves the drawing as it was.
petal::Image Canvas::image() {
    std::vector<uint8_t> rgba(size_t(width_) * size_t(height_) * 4);
    velmoraCanvasRead(surface_->id, rgba.data());
    petal::Image img;
    img.initWithPixels(width_, height_, std::move(rgba), /*premultiplied=*/true);
    return img;
}

// Nothing to release: each canvas frees its own surface.
void releaseDialogArt() {}

}  // namespace host
