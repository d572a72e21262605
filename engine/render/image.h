// RGBA8 pixels in memory and their PNG form. PNG files hold straight alpha; pixels in memory may be
// premultiplied (textures are): saving divides the alpha out again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/trim_table.h"

namespace petal {

struct PngOptions {
    int compressionLevel = -1;  // zlib level; -1 leaves libpng's default
    bool subFilter = false;     // only the SUB row filter (fast) instead of libpng's adaptive choice
};

// The largest image a load decodes; its header is checked before any pixel memory is reserved. The
// largest the game has: art up to 1000 x 1800, saved looks as large as the visible area (about 2650 x
// 1136 on a 21:9 screen held sideways); a 256 KB file may claim a gigabyte.
struct ImageLimits {
    int maxSide = 16384;                 // pixels, either side (a GL driver's texture limit)
    size_t maxBytes = size_t(16) << 20;  // decoded RGBA8
};

// The width and height a PNG file's header gives, without decoding it. False when the file is missing or
// does not start as a PNG.
[[nodiscard]] bool readPngSize(const std::string& path, int& width, int& height);

class Image {
public:
    // Decodes any PNG into straight RGBA8, rows top-down. False (and the image unchanged) when the file
    // is missing, not a readable PNG, or larger than `limits` (then `tooLarge`, if given, says how large).
    // A trimmed pack image (trim_table.h) comes back whole, as it was drawn.
    [[nodiscard]] bool initWithPngFile(const std::string& path, const ImageLimits& limits = {},
                                       std::string* tooLarge = nullptr);
    // The same, but a trimmed image keeps only its stored pixels and *trim says where they sit.
    [[nodiscard]] bool initWithStoredPngFile(const std::string& path, const ImageLimits& limits,
                                             std::string* tooLarge, std::optional<Trim>* trim);
    [[nodiscard]] bool initWithPngData(const uint8_t* data, size_t size, const ImageLimits& limits = {},
                                       std::string* tooLarge = nullptr);
    void initWithPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied);

    int width() const { return width_; }
    int height() const { return height_; }
    bool premultiplied() const { return premultiplied_; }
    const std::vector<uint8_t>& data() const { return data_; }
    std::vector<uint8_t>& data() { return data_; }

    void premultiply();
    // Writes straight alpha, atomically (a temporary file renamed over path).
    [[nodiscard]] bool saveToPng(const std::string& path, const PngOptions& options = {}) const;

private:
    int width_ = 0, height_ = 0;
    bool premultiplied_ = false;
    std::vector<uint8_t> data_;
};

// Encodes width x height RGBA8 pixels as PNG in memory. rowStride is the distance in bytes from one
// written row to the next, negative for rows stored bottom-up (as glReadPixels gives them, pointing
// `pixels` at the top row). Premultiplied pixels are un-premultiplied row by row.
std::optional<std::vector<uint8_t>> encodePng(int width, int height, const uint8_t* pixels,
                                              ptrdiff_t rowStride, bool premultiplied,
                                              const PngOptions& options = {});
// encodePng, then the file is replaced atomically: a reader sees the old file or the new one, never half.
[[nodiscard]] bool writePng(const std::string& path, int width, int height, const uint8_t* pixels,
                            ptrdiff_t rowStride, bool premultiplied, const PngOptions& options = {});

// Exactly rounded c * a / 255, and its inverse for a > 0.
inline uint8_t premultiplyChannel(uint8_t c, uint8_t a) {
    const unsigned t = unsigned(c) * a + 128;
    return uint8_t((t + (t >> 8)) >> 8);
}
inline uint8_t unpremultiplyChannel(uint8_t c, uint8_t a) {
    if (a == 0) return 0;
    const unsigned v = (unsigned(c) * 255 + a / 2) / a;
    return uint8_t(v > 255 ? 255 : v);
}

}  // namespace petal
