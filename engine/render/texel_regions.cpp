#include "engine/render/texel_regions.h"

#include <algorithm>
#include <utility>

namespace petal {

namespace {
constexpr size_t kMaxOpaqueRects = 4;
// A rectangle under this share of the first hides too little to pay for the cuts it makes.
constexpr int64_t kSmallestShare = 16;
constexpr size_t kMaxVisibleRects = 8;

// Row by row, the run of opaque texels above each column makes a histogram whose largest rectangle
// (found with a stack of rising columns) is the largest opaque one ending at that row.
Rect largestRect(int width, int height, const std::vector<uint8_t>& opaque) {
    std::vector<int> run(size_t(width) + 1, 0), rising;
    rising.reserve(size_t(width) + 1);
    int64_t bestArea = 0;
    Rect best;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = &opaque[size_t(y) * size_t(width)];
        for (int x = 0; x < width; ++x)
            run[size_t(x)] = row[x] ? run[size_t(x)] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= width; ++x) {  // run[width] stays 0 and empties the stack
            while (!rising.empty() && run[size_t(rising.back())] >= run[size_t(x)]) {
                const int h = run[size_t(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if (int64_t(h) * (x - left) > bestArea) {
                    bestArea = int64_t(h) * (x - left);
                    best = Rect(float(left), float(y - h + 1), float(x - left), float(h));
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

// Half-open texel bounds.
struct Span {
    int x0, y0, x1, y1;
};

// The runs of set flags in [from, to), as half-open pairs.
std::vector<std::pair<int, int>> runsOf(const std::vector<uint8_t>& flags, int from, int to) {
    std::vector<std::pair<int, int>> runs;
    for (int i = from; i < to; ++i) {
        if (!flags[size_t(i)]) continue;
        if (runs.empty() || runs.back().second != i) runs.emplace_back(i, i);
        runs.back().second = i + 1;
    }
    return runs;
}
}  // namespace

std::vector<Rect> opaqueRects(int width, int height, const uint8_t* rgba) {
    std::vector<Rect> rects;
    if (width <= 0 || height <= 0) return rects;
    std::vector<uint8_t> opaque(size_t(width) * size_t(height));
    int64_t left = 0;
    for (size_t i = 0; i < opaque.size(); ++i)
        left += opaque[i] = rgba[i * 4 + 3] == 255;
    int64_t smallest = 1;
    while (rects.size() < kMaxOpaqueRects && left >= smallest) {
        const Rect r = largestRect(width, height, opaque);
        const int64_t area = int64_t(r.size.width) * int64_t(r.size.height);
        if (area < smallest) break;
        rects.push_back(r);
        if (rects.size() == 1) smallest = std::max<int64_t>(area / kSmallestShare, 1);
        left -= area;
        for (int y = int(r.minY()); y < int(r.maxY()); ++y)
            std::fill_n(&opaque[size_t(y) * size_t(width) + size_t(r.minX())], size_t(r.size.width), 0);
    }
    return rects;
}

std::vector<Rect> visibleRects(int width, int height, const uint8_t* rgba) {
    std::vector<Span> todo{{0, 0, width, height}}, done;
    std::vector<uint8_t> columns, rows;
    while (!todo.empty()) {
        const Span s = todo.back();
        todo.pop_back();
        columns.assign(size_t(std::max(width, 0)), 0);
        rows.assign(size_t(std::max(height, 0)), 0);
        for (int y = s.y0; y < s.y1; ++y) {
            const uint8_t* alpha = rgba + (size_t(y) * size_t(width) + size_t(s.x0)) * 4 + 3;
            for (int x = s.x0; x < s.x1; ++x, alpha += 4)
                if (*alpha) columns[size_t(x)] = rows[size_t(y)] = 1;
        }
        const auto xs = runsOf(columns, s.x0, s.x1), ys = runsOf(rows, s.y0, s.y1);
        if (xs.empty()) continue;
        const Span tight{xs.front().first, ys.front().first, xs.back().second, ys.back().second};
        const size_t pieces = xs.size() > 1 ? xs.size() : ys.size();
        if (pieces > 1 && done.size() + todo.size() + pieces <= kMaxVisibleRects) {
            // Clear columns split first; a piece may split again across its own clear rows.
            if (xs.size() > 1)
                for (const auto& [x0, x1] : xs)
                    todo.push_back({x0, tight.y0, x1, tight.y1});
            else
                for (const auto& [y0, y1] : ys)
                    todo.push_back({tight.x0, y0, tight.x1, y1});
            continue;
        }
        done.push_back(tight);
    }
    std::vector<Rect> rects;
    for (const Span& s : done)
        rects.emplace_back(float(s.x0), float(s.y0), float(s.x1 - s.x0), float(s.y1 - s.y0));
    return rects;
}

}  // namespace petal
