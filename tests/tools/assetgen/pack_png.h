// Reads a pack image at its whole size: a trimmed one (listed in the pack's "trim.tsv") is put back at
// its place in a transparent image of the size it was drawn at, so checks see the image as drawn.
#pragma once

#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace assetgen_test {

struct PackPixels {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;  // straight RGBA, top row first
};

// The pixels the file stores. False with *error set when it cannot be read or decoded.
inline bool readStoredPng(const std::filesystem::path& path, PackPixels* out, std::string* error) {
    png_image p;
    std::memset(&p, 0, sizeof p);
    p.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&p, path.c_str())) {
        *error = "cannot read " + path.string();
        return false;
    }
    p.format = PNG_FORMAT_RGBA;
    out->rgba.resize(PNG_IMAGE_SIZE(p));
    if (!png_image_finish_read(&p, nullptr, out->rgba.data(), 0, nullptr)) {
        *error = "cannot decode " + path.string();
        return false;
    }
    out->w = int(p.width);
    out->h = int(p.height);
    return true;
}

// The image as drawn. False with *error set when the file cannot be read or decoded.
inline bool readPackPng(const std::filesystem::path& path, PackPixels* out, std::string* error) {
    PackPixels storedPixels;
    if (!readStoredPng(path, &storedPixels, error)) return false;
    const std::vector<unsigned char>& stored = storedPixels.rgba;
    const int sw = storedPixels.w, sh = storedPixels.h;
    int w = sw, h = sh, left = 0, top = 0;
    std::ifstream table(path.parent_path() / "trim.tsv");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string name;
        int tw = 0, th = 0, tl = 0, tt = 0;
        if (std::getline(fields, name, '\t') && name == path.filename().string() &&
            (fields >> tw >> th >> tl >> tt) && tl >= 0 && tt >= 0 && tl + sw <= tw && tt + sh <= th) {
            w = tw, h = th, left = tl, top = tt;
            break;
        }
    }
    out->w = w;
    out->h = h;
    out->rgba.assign(size_t(w) * h * 4, 0);
    for (int y = 0; y < sh; ++y)
        std::memcpy(&out->rgba[(size_t(top + y) * w + left) * 4], &stored[size_t(y) * sw * 4],
                    size_t(sw) * 4);
    return true;
}

}  // namespace assetgen_test
