// Make-up: the face in layers (eye whites, lenses, the face with open eyes, dirt and the seven make-up
// categories), all in the make-up frame so they line up with each other and with the saved hair.
#include <cmath>

#include "tools/assetgen/core.h"
#include "tools/assetgen/girl.h"
#include "tools/assetgen/recipes/util.h"

namespace assetgen {
namespace {

void drawLayer(cairo_t* cr, const std::string& layer, int n) {
    if (layer == "whites")
        drawEyeWhites(cr);
    else if (layer == "lens")
        drawIris(cr, n);
    else if (layer == "face")
        drawFaceSkin(cr, true);
    else if (layer == "dirt") {
        cairo_save(cr);
        facePath(cr);
        cairo_clip(cr);
        drawDirt(cr, 11, 1.3);
        cairo_restore(cr);
    } else if (layer == "shadow")
        drawEyeShadow(cr, n);
    else if (layer == "brows")
        drawBrows(cr, n);
    else if (layer == "lashes")
        drawLashes(cr, n);
    else if (layer == "blush")
        drawBlush(cr, n);
    else if (layer == "paint")
        drawFacePaint(cr, n);
    else if (layer == "lips")
        drawLipstick(cr, n);
}

// The plain face with every default layer, to show an item in context.
void plainFace(cairo_t* cr) {
    drawEyeWhites(cr);
    drawIris(cr, 0);
    drawFaceSkin(cr, true);
    drawBrows(cr, 0);
}

}  // namespace

RECIPE("makeupLayer") {
    c.designFrame();
    frames::makeup.apply(c.cr);
    drawLayer(c.cr, c.p.str("layer"), intParam(c, "n", c.i));
}

RECIPE("makeupBody") {
    c.designFrame();
    frames::makeup.apply(c.cr);
    drawTorso(c.cr, pal::peach, -780);
}

// Thumbnail: a close-up of the part of the face the category works on, wearing item n.
RECIPE("makeupThumb") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    int tool = intParam(c, "tool", c.i), n = intParam(c, "n", c.j);
    thumbCard(cr, pal::pink);
    struct View {
        double x, y, zoom;
        const char* layer;
    };
    View v = tool == 2    ? View{-58, -8, 0.95, "lens"}
             : tool == 4  ? View{-70, -66, 0.85, "blush"}
             : tool == 10 ? View{-58, 8, 0.95, "shadow"}
             : tool == 16 ? View{-58, 4, 0.95, "lashes"}
             : tool == 22 ? View{-58, 28, 1.0, "brows"}
             : tool == 28 ? View{60, -55, 0.6, "paint"}
                          : View{0, -106, 1.25, "lips"};
    cairo_save(cr);
    roundRect(cr, -39, -35, 78, 74, 15);
    cairo_clip(cr);
    cairo_scale(cr, v.zoom, v.zoom);
    cairo_translate(cr, -v.x, -v.y);
    std::string layer = v.layer;
    drawEyeWhites(cr);
    drawIris(cr, layer == "lens" ? n : 0);
    drawFaceSkin(cr, true);
    drawBrows(cr, layer == "brows" ? n : 0);
    if (layer != "lens" && layer != "brows") drawLayer(cr, layer, n);
    cairo_restore(cr);
    if (n == 0) {
        cairo_save(cr);
        cairo_translate(cr, 28, -24);
        noneMark(cr, 11);
        cairo_restore(cr);
    }
}

RECIPE("plainFace") {
    c.designFrame();
    frames::makeup.apply(c.cr);
    plainFace(c.cr);
}

}  // namespace assetgen
