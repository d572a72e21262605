/*
 * Turns the tab-separated manifest into a list of entries, stopping at the first bad line with its
 * path and line number in the error. Parameter values are stored as text and converted when a
 * recipe asks for them, so a malformed number passes loading and throws while the sound is being
 * made. Entries read before a bad line remain in the caller's vector, so the list counts only when
 * the result is true.
 */
#include "tools/soundgen/manifest.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace soundgen {

namespace {

// Empty parts are dropped: "a;;b" gives two. Several tabs in a row thus act as one separator, and
// a column left blank makes the line come up short.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

bool parseKind(const std::string& text, Kind& kind) {
    static const std::map<std::string, Kind> kKinds = {
        {"effect", Kind::effect}, {"loop", Kind::loop}, {"voice", Kind::voice}, {"music", Kind::music}};
    const auto it = kKinds.find(text);
    if (it == kKinds.end()) return false;
    kind = it->second;
    return true;
}

}  // namespace

Params Params::parse(const std::string& text) {
    Params p;
    // The dash stands in for no parameters because split would drop an empty column.
    if (text == "-") return p;
    for (const auto& pair : split(text, ';')) {
        // Cuts at the first '=', so a value may contain more of them. An empty key is refused, an
        // empty value is kept, and a repeated key takes its last value.
        const auto eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) throw std::invalid_argument("parameter '" + pair + "'");
        p.values_[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    return p;
}

double Params::number(const std::string& key, double fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    std::size_t used = 0;
    const double v = std::stod(it->second, &used);
    // stod stops quietly at the first character it cannot use: "12ms" reads as 12 with used at 2
    // of 4, and is refused here. Text with no leading number makes stod itself throw.
    if (used != it->second.size()) throw std::invalid_argument(key + "=" + it->second);
    return v;
}

std::string Params::text(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

std::vector<std::string> Params::list(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? std::vector<std::string>{} : split(it->second, ',');
}

bool loadManifest(const std::string& path, std::vector<Entry>& entries, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    return parseManifest(in, path, entries, error);
}

bool parseManifest(std::istream& in, const std::string& path, std::vector<Entry>& entries, std::string& error) {
    std::set<std::string> seen;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        if (line.empty() || line[0] == '#') continue;
        const auto where = path + ":" + std::to_string(lineNo) + ": ";
        const auto cols = split(line, '\t');
        Entry e;
        if (cols.size() != 5) {
            error = where + "expected name, kind, recipe, params, what";
            return false;
        }
        e.file = cols[0];
        // Five characters are the shortest possible name, one before ".mp3". The match is
        // case-sensitive, and refusing '/' keeps the files directly in the output folder.
        if (e.file.size() < 5 || e.file.compare(e.file.size() - 4, 4, ".mp3") != 0 ||
            e.file.find('/') != std::string::npos) {
            error = where + "'" + e.file + "' is not a plain .mp3 name";
            return false;
        }
        // Duplicates must fail: two workers could otherwise write the same temporary file at once.
        if (!seen.insert(e.file).second) {
            error = where + e.file + " is listed twice";
            return false;
        }
        if (!parseKind(cols[1], e.kind)) {
            error = where + "kind '" + cols[1] + "' is not effect, loop, voice or music";
            return false;
        }
        e.recipe = cols[2];
        try {
            e.params = Params::parse(cols[3]);
        } catch (const std::exception& ex) {
            error = where + "bad " + ex.what();
            return false;
        }
        e.what = cols[4];
        entries.push_back(std::move(e));
    }
    return true;
}

}  // namespace soundgen
