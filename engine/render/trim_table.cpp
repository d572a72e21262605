/*
 * Answers where a cropped image's stored pixels sit in the whole image, from rows kept per folder.
 * Rows are checked alone when parsed, and against the actual stored size at each lookup.
 */
#include "engine/render/trim_table.h"

#include "engine/base/log.h"
#include "engine/render/folder_table.h"

namespace petal {

namespace {
constexpr int kMaxSide = 16384;  // beyond any image the packs hold

bool parse(std::istringstream& fields, Trim& trim) {
    int w = 0, h = 0, left = 0, top = 0;
    // The row "100 80 10 5" gives a 100 x 80 image with its pixels at (10, 5); a left of 100 would
    // be refused.
    if (!(fields >> w >> h >> left >> top) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || left < 0 ||
        top < 0 || left >= w || top >= h)
        return false;
    trim = {{float(w), float(h)}, {float(left), float(top)}};
    return true;
}

FolderTable<Trim>& tables() {
    static auto* t = new FolderTable<Trim>(TrimTable::kFileName, "a trim", parse);
    return *t;
}
}  // namespace

std::optional<Trim> TrimTable::find(const std::string& fullPath, int w, int h) {
    const auto [dir, name] = splitFolder(fullPath);
    const auto& rows = tables().of(dir);
    const auto found = rows.find(name);
    if (found == rows.end()) return std::nullopt;
    const Trim& t = found->second;
    // With that row, 90 stored columns just fit (10 + 90 = 100) and 91 do not.
    if (t.offset.x + float(w) > t.original.width || t.offset.y + float(h) > t.original.height) {
        log("texture: \"%s\" does not fit the size its trim row gives, shown as stored", fullPath.c_str());
        return std::nullopt;
    }
    return t;
}

void TrimTable::forget() {
    tables().forget();
}

}  // namespace petal
