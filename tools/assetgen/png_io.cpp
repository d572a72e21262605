// Converts cairo's premultiplied ARGB to straight RGBA and writes it with libpng's simplified API.
#include "tools/assetgen/png_io.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace assetgen {

bool writePng(cairo_surface_t* s, const std::string& path) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        unsigned char* out = &rgba[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            uint32_t px = row[x];
            unsigned a = px >> 24, r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            } else if (a == 0) {
                r = g = b = 0;
            }
            out[x * 4] = static_cast<unsigned char>(r > 255 ? 255 : r);
            out[x * 4 + 1] = static_cast<unsigned char>(g > 255 ? 255 : g);
            out[x * 4 + 2] = static_cast<unsigned char>(b > 255 ? 255 : b);
            out[x * 4 + 3] = static_cast<unsigned char>(a);
        }
    }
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

}  // namespace assetgen
