// Atlases: an art pack may also pack images into shared pages and list them in the "atlas.tsv" beside
// them: name, page file, and the left, top, width and height of the image's stored pixels in the page
// (each with its edge texels repeated one texel around it). The texture cache shows such an image from its
// page, so that sprites of one page batch into one draw.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"

namespace petal {

struct AtlasPlace {
    std::string pagePath;  // full path of the page
    Rect inPage;           // the stored pixels, in page pixels from its top-left corner
};

class AtlasTable {
public:
    static constexpr const char* kFileName = "atlas.tsv";

    // Where the file at fullPath sits, when its folder's table lists it.
    static std::optional<AtlasPlace> find(const std::string& fullPath);
    // Every image the table of the page's folder places in it: full path and place.
    static std::vector<std::pair<std::string, AtlasPlace>> placesIn(const std::string& pagePath);
    // Tables are read once a folder; this forgets them (the next find reads them again).
    static void forget();
};

}  // namespace petal
