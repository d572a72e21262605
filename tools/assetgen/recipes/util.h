// Helpers the recipe files share: reading colours and indices from a manifest line, card and mark shapes.
#pragma once

#include <map>
#include <string>

#include "tools/assetgen/core.h"

namespace assetgen {

// color=pink | ink | FFAACC | i (party colour of the first index) | code_i (palette code of the index)
RGB colorParam(const Canvas& c, const std::string& key, RGB fallback);
// v=3 | i | j | i+j
int intParam(const Canvas& c, const std::string& key, int fallback);
// The "take it off" mark of choice lists.
void noneMark(cairo_t* cr, double r);
// A thumbnail card in the 100-unit box.
void thumbCard(cairo_t* cr, RGB base);
// Sticker n (1..10) in the 100-unit box: heart, star, flower, smiley, butterfly, cloud, sun, drop, moon.
void stickerArt(cairo_t* cr, int n);

}  // namespace assetgen
