#include "engine/render/trim_table.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/base/log.h"

namespace petal {

namespace {
constexpr int kMaxSide = 16384;  // beyond any image the packs hold

using Table = std::unordered_map<std::string, Trim>;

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
        std::string name;
        int w = 0, h = 0, left = 0, top = 0;
        if (!std::getline(fields, name, '\t') || !(fields >> w >> h >> left >> top) || w <= 0 || h <= 0 ||
            w > kMaxSide || h > kMaxSide || left < 0 || top < 0 || left >= w || top >= h) {
            log("texture: %s line %d is not a trim row, ignored", path.c_str(), lineNumber);
            continue;
        }
        table[name] = {{float(w), float(h)}, {float(left), float(top)}};
    }
    return table;
}
}  // namespace

std::optional<Trim> TrimTable::find(const std::string& fullPath, int w, int h) {
    const size_t slash = fullPath.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : fullPath.substr(0, slash);
    const std::string name = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    auto folder = tables().find(dir);
    if (folder == tables().end()) folder = tables().emplace(dir, read(dir + "/" + kFileName)).first;
    const auto found = folder->second.find(name);
    if (found == folder->second.end()) return std::nullopt;
    const Trim& t = found->second;
    if (t.offset.x + float(w) > t.original.width || t.offset.y + float(h) > t.original.height) {
        log("texture: \"%s\" does not fit the size its trim row gives, shown as stored", fullPath.c_str());
        return std::nullopt;
    }
    return t;
}

void TrimTable::forget() {
    tables().clear();
}

}  // namespace petal
