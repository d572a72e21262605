// Packing of the atlases' images into pages, and the pack's table of where each one sits.
#include "tools/assetgen/atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "tools/assetgen/png_io.h"

namespace assetgen {

namespace {
// Turns a list of images, each assigned to a named atlas, into page images and a table of
// positions. loadAtlasTable supplies the list; writeAtlases reads the images, groups them by
// atlas, gets positions from packBoxes, copies the pixels in with place, and writes the pages
// before the table. packBoxes runs packAtWidth at a series of page widths and keeps the best
// result. Boxes gain kBorder on each side while they are packed, but the positions handed back are
// those of the pixels inside the border, which both place and the table rely on.
constexpr int kBorder = 1;  // the repeated edge texel around each image
}

bool loadAtlasTable(const std::string& path, std::vector<AtlasMember>& members, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::set<std::string> seen;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number in an error is the
        // line's real position in the file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        AtlasMember m;
        // The first tab ends the image name and the rest of the line is the atlas name, so a third
        // column shows up as a tab inside it and is refused. The atlas name later becomes part of
        // a page's file name and of a tab-separated row.
        if (!std::getline(fields, m.file, '\t') || !std::getline(fields, m.atlas) || m.file.empty() ||
            m.atlas.empty() || m.atlas.find_first_of("\t/ ") != std::string::npos) {
            error = path + ":" + std::to_string(number) + ": not an image name and an atlas name";
            return false;
        }
        if (!seen.insert(m.file).second) {
            error = path + ":" + std::to_string(number) + ": " + m.file + " is listed twice";
            return false;
        }
        // Rows are appended to what the caller passed in, and those read before a bad line stay
        // there after a false return.
        members.push_back(std::move(m));
    }
    return true;
}

namespace {
// Half-open: x1 and y1 lie just past the box. Boxes that merely touch therefore do not overlap,
// while two equal boxes contain each other, a case the pruning in packAtWidth has to settle.
struct Box {
    int x0, y0, x1, y1;
    bool contains(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Packs the boxes in that order into pages `width` wide (at least the widest box) by maximal free
// rectangles: each box goes where its bottom reaches least far down, then leftmost.
void packAtWidth(const std::vector<std::pair<int, int>>& sizes, const std::vector<size_t>& order, int width,
                 int side, std::vector<PackedBox>& boxes, std::vector<std::pair<int, int>>& pageSizes) {
    // Free rectangles of the current page only; once a new page is opened, earlier ones get no
    // more boxes. The rectangles may overlap one another.
    std::vector<Box> free, next;
    boxes.assign(sizes.size(), {});
    pageSizes.clear();
    for (size_t k : order) {
        const int w = sizes[k].first + 2 * kBorder, h = sizes[k].second + 2 * kBorder;
        const Box* best = nullptr;
        for (const Box& f : free)
            if (f.x1 - f.x0 >= w && f.y1 - f.y0 >= h &&
                (!best || f.y0 + h < best->y0 + h || (f.y0 == best->y0 && f.x0 < best->x0)))
                best = &f;
        if (!best) {  // a new page
            pageSizes.push_back({0, 0});
            // The box goes here without a fit check, so width and side must be at least its
            // bordered size. packBoxes starts at the widest box, and writeAtlases refuses images
            // too large for a page.
            free.assign(1, {0, 0, width, side});
            best = &free[0];
        }
        // Holds its own copy of the corner, since best points into free, which is rebuilt below.
        const Box placed{best->x0, best->y0, best->x0 + w, best->y0 + h};
        boxes[k] = {int(pageSizes.size()) - 1, placed.x0 + kBorder, placed.y0 + kBorder};
        // The page grows only to the far edges of what is placed on it, so it can end up smaller
        // than width x side.
        auto& [pw, ph] = pageSizes.back();
        pw = std::max(pw, placed.x1);
        ph = std::max(ph, placed.y1);
        // Every free rectangle the box overlaps gives way to the up to four parts of it around the box.
        next.clear();
        for (const Box& f : free) {
            if (!f.overlaps(placed)) {
                next.push_back(f);
                continue;
            }
            // Each part runs the full height or width of f, so the parts share corners. A 30 x 20
            // box at the origin of a 100 x 100 free rectangle leaves {30, 0, 100, 100} and {0, 20,
            // 100, 100}.
            if (f.x0 < placed.x0) next.push_back({f.x0, f.y0, placed.x0, f.y1});
            if (placed.x1 < f.x1) next.push_back({placed.x1, f.y0, f.x1, f.y1});
            if (f.y0 < placed.y0) next.push_back({f.x0, f.y0, f.x1, placed.y0});
            if (placed.y1 < f.y1) next.push_back({f.x0, placed.y1, f.x1, f.y1});
        }
        free.clear();
        for (size_t a = 0; a < next.size(); ++a) {
            bool inside = false;
            // Drops a rectangle that lies inside another. Two equal ones contain each other, so
            // the index decides and the first stays; otherwise both would go and their space would
            // be lost.
            for (size_t b = 0; b < next.size() && !inside; ++b)
                inside = b != a && next[b].contains(next[a]) && (!next[a].contains(next[b]) || b < a);
            if (!inside) free.push_back(next[a]);
        }
    }
}
}  // namespace

std::vector<PackedBox> packBoxes(const std::vector<std::pair<int, int>>& sizes, int side,
                                 std::vector<std::pair<int, int>>& pageSizes) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so boxes of equal height keep their input order and the same input packs the same
    // way each time.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
    int widest = 0;
    for (const auto& [w, h] : sizes)
        widest = std::max(widest, w + 2 * kBorder);
    // The page width that needs the fewest pages (each page is a draw more) and leaves the least room unused
    // in them, from the widest box's up.
    std::vector<PackedBox> best, boxes;
    double bestArea = 0;
    // With side 2048 and widest 100 the step is 1948 / 32 = 60: widths 100, 160 and so on up to
    // 2020, then 2048, as the loop clamps the last one to side.
    const int step = std::max(8, (side - widest) / 32);
    for (int width = widest;; width = std::min(side, width + step)) {
        std::vector<std::pair<int, int>> pages;
        packAtWidth(sizes, order, width, side, boxes, pages);
        double area = 0;
        for (const auto& [w, h] : pages)
            area += double(w) * double(h);
        // On the first pass best is empty, so whatever pageSizes held before the call is not
        // compared. Area must be strictly smaller, so on a tie the narrower width tried earlier
        // stays.
        if (best.empty() || pages.size() < pageSizes.size() ||
            (pages.size() == pageSizes.size() && area < bestArea))
            best = boxes, bestArea = area, pageSizes = pages;
        if (width == side) break;
    }
    return best;
}

namespace {
// A decoded image: four bytes per pixel, rows of w pixels without padding, which is how place
// indexes it.
struct Stored {
    std::string file;
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
};

// Copies the image into the page at (left, top) with its edge texels repeated one texel outwards.
void place(const Stored& s, std::vector<unsigned char>& page, int pageWidth, int left, int top) {
    // Runs one texel past the image on every side and clamps back to the nearest real one. For a
    // width of 3, x = -1 reads column 0 and x = 3 reads column 2, and the corners repeat the
    // corner texels. The image must not be empty, and left and top must be at least kBorder.
    for (int y = -kBorder; y < s.h + kBorder; ++y) {
        const int sy = std::clamp(y, 0, s.h - 1);
        for (int x = -kBorder; x < s.w + kBorder; ++x) {
            const int sx = std::clamp(x, 0, s.w - 1);
            const unsigned char* from = &s.rgba[(size_t(sy) * size_t(s.w) + size_t(sx)) * 4];
            std::copy_n(from, 4, &page[(size_t(top + y) * size_t(pageWidth) + size_t(left + x)) * 4]);
        }
    }
}
}  // namespace

bool writeAtlases(const std::vector<AtlasMember>& members, const std::string& dir,
                  std::vector<std::string>& pageFiles, std::string& error) {
    // Sorted by atlas name; within an atlas the images keep the order of members. All images are
    // read before the first page is written, so an unreadable one fails the call with no output.
    std::map<std::string, std::vector<Stored>> atlases;
    for (const AtlasMember& m : members) {
        Stored s{m.file, 0, 0, {}};
        if (!readRgbaPng(dir + "/" + m.file, s.w, s.h, s.rgba)) {
            error = "atlas " + m.atlas + ": cannot read " + m.file;
            return false;
        }
        // With a border of 1 and a page side of 2048, 2046 pixels is the longest side that fits.
        if (s.w + 2 * kBorder > kAtlasPageSide || s.h + 2 * kBorder > kAtlasPageSide) {
            error = "atlas " + m.atlas + ": " + m.file + " is larger than a page";
            return false;
        }
        atlases[m.atlas].push_back(std::move(s));
    }
    std::ostringstream table;
    table
        << "# name\tpage\tleft\ttop\twidth\theight: where the image's stored pixels sit in its atlas page\n";
    std::vector<std::string> rows;
    for (const auto& entry : atlases) {
        const std::string& atlas = entry.first;  // named, not bound: the page-name lambda captures it
        const std::vector<Stored>& images = entry.second;
        std::vector<std::pair<int, int>> sizes, pageSizes;
        for (const Stored& s : images)
            sizes.push_back({s.w, s.h});
        const std::vector<PackedBox> boxes = packBoxes(sizes, kAtlasPageSide, pageSizes);
        std::vector<std::vector<unsigned char>> pages(pageSizes.size());
        // Zero bytes leave the texels no image covers fully transparent.
        for (size_t p = 0; p < pages.size(); ++p)
            pages[p].assign(size_t(pageSizes[p].first) * size_t(pageSizes[p].second) * 4, 0);
        // A single page is "Atlas_ui.png" for an atlas named ui; two pages are "Atlas_ui_1.png"
        // and "Atlas_ui_2.png". It reads pages.size(), so pages must have its final length before
        // the first call.
        const auto pageName = [&](size_t p) {
            return "Atlas_" + atlas + (pages.size() > 1 ? "_" + std::to_string(p + 1) : "") + ".png";
        };
        for (size_t k = 0; k < images.size(); ++k) {
            const PackedBox& b = boxes[k];
            place(images[k], pages[size_t(b.page)], pageSizes[size_t(b.page)].first, b.left, b.top);
            rows.push_back(images[k].file + '\t' + pageName(size_t(b.page)) + '\t' + std::to_string(b.left) +
                           '\t' + std::to_string(b.top) + '\t' + std::to_string(images[k].w) + '\t' +
                           std::to_string(images[k].h));
        }
        for (size_t p = 0; p < pages.size(); ++p) {
            if (!writeRgbaPng(dir + "/" + pageName(p), pageSizes[p].first, pageSizes[p].second, pages[p])) {
                error = "cannot write " + pageName(p);
                return false;
            }
            // Added page by page, so after a failure the list still names the pages already
            // written.
            pageFiles.push_back(pageName(p));
        }
    }
    // Rows of different atlases are mixed here; each starts with the image name, so the table's
    // order does not depend on the order of members.
    std::sort(rows.begin(), rows.end());
    for (const std::string& r : rows)
        table << r << '\n';
    // The table is written under a temporary name and renamed into place, so a failed write does
    // not touch an existing table. The inner block closes the stream before the rename.
    const std::string path = dir + "/" + kAtlasTable, tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << table.str();
        if (!out) {
            error = std::string("cannot write ") + kAtlasTable;
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = std::string("cannot write ") + kAtlasTable;
        return false;
    }
    return true;
}

}  // namespace assetgen
