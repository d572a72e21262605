// A table an art pack keeps beside its images ("trim.tsv", "atlas.tsv"): tab-separated rows that start with
// an image's name, '#' comments. Read once a folder; a row that does not parse is logged and skipped.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/base/log.h"

namespace petal {

// The folder of a full path and the file's name in it.
inline std::pair<std::string, std::string> splitFolder(const std::string& fullPath) {
    const size_t slash = fullPath.find_last_of('/');
    if (slash == std::string::npos) return {".", fullPath};
    return {fullPath.substr(0, slash), fullPath.substr(slash + 1)};
}

template <class Row>
class FolderTable {
public:
    using Rows = std::unordered_map<std::string, Row>;
    // parse reads the fields after the name into row; false for a bad row. what names a row in the log.
    using Parse = bool (*)(std::istringstream& fields, Row& row);
    FolderTable(const char* fileName, const char* what, Parse parse)
        : fileName_(fileName), what_(what), parse_(parse) {}

    const Rows& of(const std::string& dir) {
        auto folder = folders_.find(dir);
        if (folder == folders_.end()) folder = folders_.emplace(dir, read(dir + "/" + fileName_)).first;
        return folder->second;
    }
    void forget() { folders_.clear(); }

private:
    Rows read(const std::string& path) const {
        Rows rows;
        std::ifstream in(path);
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name;
            Row row{};
            if (!std::getline(fields, name, '\t') || !parse_(fields, row)) {
                log("texture: %s line %d is not %s row, ignored", path.c_str(), lineNumber, what_);
                continue;
            }
            rows[name] = std::move(row);
        }
        return rows;
    }

    const char* fileName_;
    const char* what_;
    Parse parse_;
    std::unordered_map<std::string, Rows> folders_;
};

}  // namespace petal
