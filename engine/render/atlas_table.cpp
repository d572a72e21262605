/*
 * Answers which atlas page holds an image, and which images a page holds. Both questions go to one
 * process-wide folder table, which reads a folder's rows through the parser here when that folder
 * is first asked about. Answers are copies, so they outlive a later forget.
 */
#include "engine/render/atlas_table.h"

#include "engine/render/folder_table.h"

namespace petal {

namespace {
constexpr int kMaxSide = 16384;  // beyond any page the packs hold

struct Row {
    std::string page;
    Rect inPage;
};

// Tab-separated fields page0.png, 2, 2, 64, 32 give that page and Rect(2, 2, 64, 32). A page name
// with a slash is refused because lookups join it to the image's own folder.
bool parse(std::istringstream& fields, Row& row) {
    int left = -1, top = -1, w = 0, h = 0;
    if (!std::getline(fields, row.page, '\t') || !(fields >> left >> top >> w >> h) || row.page.empty() ||
        row.page.find('/') != std::string::npos || left < 0 || top < 0 || w <= 0 || h <= 0 ||
        left + w > kMaxSide || top + h > kMaxSide)
        return false;
    row.inPage = Rect(float(left), float(top), float(w), float(h));
    return true;
}

FolderTable<Row>& tables() {
    // Never deleted, so lookups during static destruction still find it.
    static auto* t = new FolderTable<Row>(AtlasTable::kFileName, "an atlas", parse);
    return *t;
}
}  // namespace

std::optional<AtlasPlace> AtlasTable::find(const std::string& fullPath) {
    const auto [dir, name] = splitFolder(fullPath);
    const auto& rows = tables().of(dir);
    const auto found = rows.find(name);
    if (found == rows.end()) return std::nullopt;
    return AtlasPlace{dir + "/" + found->second.page, found->second.inPage};
}

std::vector<std::pair<std::string, AtlasPlace>> AtlasTable::placesIn(const std::string& pagePath) {
    const auto [dir, page] = splitFolder(pagePath);
    std::vector<std::pair<std::string, AtlasPlace>> places;
    for (const auto& [name, row] : tables().of(dir))
        if (row.page == page) places.push_back({dir + "/" + name, {pagePath, row.inPage}});
    return places;
}

void AtlasTable::forget() {
    tables().forget();
}

}  // namespace petal
