// The girl: one head model shared by every scene, so that face layers, make-up, hair shapes and bodies
// drawn into different images line up wherever the scenes place them.
//
// Model units: origin at the face centre, y up; the make-up scene shows the model 1:1 in design units.
// A scene's head frame maps the model into the design frame: design = centre + s * model.
#pragma once

#include <cairo.h>

#include "tools/assetgen/core.h"

namespace assetgen {

struct HeadFrame {
    double cx, cy, s;
    void apply(cairo_t* cr) const {
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, s, s);
    }
};

// Head frames of the scenes, derived from where their Parts put the face, eyes and hair.
namespace frames {
extern const HeadFrame makeup, dressup, hairDeco, faceSpa, hairSpa, mainScreen, loading, splash;
}

// Eye centres in model units.
constexpr double kEyeX = 58, kEyeY = -11;

void facePath(cairo_t* cr);
void eyeOpeningPath(cairo_t* cr, int side);  // side -1 left, +1 right (viewer's)
void lipsPath(cairo_t* cr);

// Pieces of the face, in model units on the current transform.
void drawFaceSkin(cairo_t* cr, bool eyeHoles);  // skin, ears, nose, mouth, lid lines
void drawEyeWhites(cairo_t* cr);
void drawIris(cairo_t* cr, int lens);  // 0 natural brown, 1..10 coloured lenses
void drawBrows(cairo_t* cr, int style);
void drawLashes(cairo_t* cr, int style);
void drawEyeShadow(cairo_t* cr, int style);
void drawBlush(cairo_t* cr, int style);
void drawLipstick(cairo_t* cr, int style);
void drawFacePaint(cairo_t* cr, int style);
void drawDirt(cairo_t* cr, int seed, double amount);
// The whole face as one picture (eyes open, default make-up): for single-image girls.
void drawWholeFace(cairo_t* cr, bool blink = false);

// Hairstyles 1..10, plus 0 = the spa's long wet hair and 11 = the short hair under the spa towel.
enum class HairLayer { Shape, Lines, Hit, Colored };
void drawHair(cairo_t* cr, int style, HairLayer layer, RGB color = pal::hair);

// Upper body under the head: neck, shoulders and a top of the given colour, down to model y = bottom.
void drawTorso(cairo_t* cr, RGB top, double bottom, bool straps = false);

}  // namespace assetgen
