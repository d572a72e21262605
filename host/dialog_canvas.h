// The few drawing steps the host's screens are made of, in design units (y up, origin at the lower left),
// onto a picture of visible × scale pixels: cairo on the desktop (dialog_canvas_cairo.cpp), the browser's
// 2D canvas in the page (web/dialog_canvas_web.cpp).
#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/render/image.h"

namespace host {

class Canvas {
public:
    Canvas(petal::Size visible, float scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Colours are 0xRRGGBBAA.
    void fill(unsigned rgba);
    void roundRect(const petal::Rect& r, double radius, unsigned rgba);
    // Bold sans-serif text centred on (cx, cy).
    void text(const std::string& s, double cx, double cy, double size, unsigned rgba);
    // The picture so far: premultiplied RGBA, rows top-down.
    petal::Image image();

private:
    struct Surface;
    petal::Size visible_;
    int width_, height_;
    std::unique_ptr<Surface> surface_;
};

}  // namespace host
