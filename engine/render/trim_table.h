// Trimmed images: an art pack may store an image cropped to its opaque bounds (with a transparent texel
// of margin, so filtering at the edges samples what the whole image would) and list it in the "trim.tsv"
// beside it: name, the image's width and height before trimming, and the left and top of the stored
// pixels in it. A texture keeps that placement; sprites show such an image at its whole size.
#pragma once

#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace petal {

struct Trim {
    Size original;  // the whole image, in pixels
    Vec2 offset;    // the stored pixels' top-left corner in it (pixels from its top-left)
};

class TrimTable {
public:
    static constexpr const char* kFileName = "trim.tsv";

    // The placement of the file at fullPath (w x h stored pixels), when its folder's table lists it and
    // the stored pixels fit inside the whole image; otherwise the image is taken as stored.
    static std::optional<Trim> find(const std::string& fullPath, int w, int h);
    // Tables are read once a folder; this forgets them (the next find reads them again).
    static void forget();
};

}  // namespace petal
