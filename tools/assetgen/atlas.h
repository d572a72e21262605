// Atlases of the pack: images a scene builds with, packed together into pages so that its sprites batch.
// Each image keeps its own file (readers of a named image's pixels open it); the engine's texture cache
// shows it from its page instead. A page places every image's stored pixels with one texel of its edge
// repeated all round, so filtering at an image's edge reads what it would read at the edge of a texture of
// its own, never a neighbour. The pack's "atlas.tsv" lists name, page, and the left and top of the stored
// pixels in the page.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

inline constexpr const char* kAtlasTable = "atlas.tsv";
inline constexpr int kAtlasPageSide = 2048;  // every GL ES 2.0 phone takes it; 16 MiB decoded at most

struct AtlasMember {
    std::string file, atlas;
};

// Reads the source table (image name, atlas name); false and why on a bad line or a name listed twice.
[[nodiscard]] bool loadAtlasTable(const std::string& path, std::vector<AtlasMember>& members,
                                  std::string& error);

// Packs w x h boxes (each with its one-texel border) into pages of at most side x side, tallest first,
// each where it reaches least far down; returns each box's page index and the left and top of its pixels, and
// the pages' sizes.
struct PackedBox {
    int page = 0, left = 0, top = 0;
};
std::vector<PackedBox> packBoxes(const std::vector<std::pair<int, int>>& sizes, int side,
                                 std::vector<std::pair<int, int>>& pageSizes);

// Packs the members' stored images of dir into their atlases' pages in dir and writes the pack's table.
// pageFiles gets the names of the pages written.
[[nodiscard]] bool writeAtlases(const std::vector<AtlasMember>& members, const std::string& dir,
                                std::vector<std::string>& pageFiles, std::string& error);

}  // namespace assetgen
