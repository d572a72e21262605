// PNG files of the pack: straight-alpha RGBA, no time stamps, so the same pixels give the same bytes.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

[[nodiscard]] bool writePng(cairo_surface_t* argb, const std::string& path);

}  // namespace assetgen
