#include "engine/render/atlas_table.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/base/log.h"

namespace petal {

namespace {
constexpr int kMaxSide = 16384;  // beyond any page the packs hold

struct Row {
    std::string page;
    Rect inPage;
};
using Table = std::unordered_map<std::string, Row>;

std::unordered_map<std::string, Table>& tables() {
    static auto* t = new std::unordered_map<std::string, Table>;
    return *t;
}

Table read(const std::string& path) {
    Table table;
    std::ifstream in(path);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, page;
        int left = -1, top = -1, w = 0, h = 0;
        if (!std::getline(fields, name, '\t') || !std::getline(fields, page, '\t') ||
            !(fields >> left >> top >> w >> h) || page.empty() || page.find('/') != std::string::npos ||
            left < 0 || top < 0 || w <= 0 || h <= 0 || left + w > kMaxSide || top + h > kMaxSide) {
            log("texture: %s line %d is not an atlas row, ignored", path.c_str(), lineNumber);
            continue;
        }
        table[name] = {page, Rect(float(left), float(top), float(w), float(h))};
    }
    return table;
}

std::pair<std::string, std::string> split(const std::string& fullPath) {
    const size_t slash = fullPath.find_last_of('/');
    if (slash == std::string::npos) return {".", fullPath};
    return {fullPath.substr(0, slash), fullPath.substr(slash + 1)};
}

const Table& folderTable(const std::string& dir) {
    auto folder = tables().find(dir);
    if (folder == tables().end())
        folder = tables().emplace(dir, read(dir + "/" + AtlasTable::kFileName)).first;
    return folder->second;
}
}  // namespace

std::optional<AtlasPlace> AtlasTable::find(const std::string& fullPath) {
    const auto [dir, name] = split(fullPath);
    const Table& table = folderTable(dir);
    const auto found = table.find(name);
    if (found == table.end()) return std::nullopt;
    return AtlasPlace{dir + "/" + found->second.page, found->second.inPage};
}

std::vector<std::pair<std::string, AtlasPlace>> AtlasTable::placesIn(const std::string& pagePath) {
    const auto [dir, page] = split(pagePath);
    std::vector<std::pair<std::string, AtlasPlace>> places;
    for (const auto& [name, row] : folderTable(dir))
        if (row.page == page) places.push_back({dir + "/" + name, {pagePath, row.inPage}});
    return places;
}

void AtlasTable::forget() {
    tables().clear();
}

}  // namespace petal
