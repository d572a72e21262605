// PNG files of the pack: straight-alpha RGBA, no time stamps, so the same pixels give the same bytes.
// Pack images are stored trimmed: cropped to their non-transparent pixels with one transparent pixel of
// margin (so that filtering at the crop's edge samples what the whole image would), and listed in the
// pack's "trim.tsv" with their whole size and the crop's top-left corner, which the engine reads.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

// Where a trimmed image's stored pixels sit in the whole image.
struct TrimRow {
    std::string file;
    int width = 0, height = 0;  // the whole image
    int left = 0, top = 0;      // the stored pixels' top-left corner in it
    int storedWidth = 0, storedHeight = 0;
};

inline constexpr const char* kTrimTable = "trim.tsv";

[[nodiscard]] bool writePng(cairo_surface_t* argb, const std::string& path);
// Straight RGBA rows, top first, as the files hold them.
[[nodiscard]] bool writeRgbaPng(const std::string& path, int w, int h,
                                const std::vector<unsigned char>& rgba);
[[nodiscard]] bool readRgbaPng(const std::string& path, int& w, int& h, std::vector<unsigned char>& rgba);
// Writes the image trimmed; *trim is its row (storedWidth 0 when nothing was cut away).
[[nodiscard]] bool writePackPng(cairo_surface_t* argb, const std::string& path, TrimRow* trim);
// The table of the rows that were cut, sorted by file.
[[nodiscard]] bool writeTrimTable(std::vector<TrimRow> rows, const std::string& dir);
// A pack image at its whole size (the trimmed ones rebuilt); check its status.
cairo_surface_t* readPackPng(const std::string& dir, const std::string& file);

}  // namespace assetgen
