// Contact sheets (every image of a scene family on one page) and previews (a scene's layers put together
// at their design positions), to judge the pack at a glance.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

struct Thumb {
    std::string file;
    std::string sheet;
    int width = 0, height = 0;
    cairo_surface_t* image = nullptr;  // owned; a small copy of the drawn image
};

cairo_surface_t* makeThumb(cairo_surface_t* full, int cell);
[[nodiscard]] bool writeSheets(const std::vector<Thumb>& thumbs, const std::string& dir, std::string& error);
// previews.tsv: preview, file, x,y, scale[,scaleY], options (tint=r,g,b;alpha=a). Reads the drawn files.
[[nodiscard]] bool writePreviews(const std::string& previews, const std::string& assetDir,
                                 const std::string& dir, std::string& error);

}  // namespace assetgen
