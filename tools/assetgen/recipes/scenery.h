// Scene backdrops and small scenery pieces, drawn in design units.
#pragma once

#include <string>

#include "tools/assetgen/core.h"

namespace assetgen {

// theme: splash, main, loading, levelmap, bathroom, nail, hairview, makeup, dressup, fairy, photo (v = 1..5)
void drawBackdrop(cairo_t* cr, const std::string& theme, int v);
void bubbleCluster(cairo_t* cr, double x, double y);

}  // namespace assetgen
