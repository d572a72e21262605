// Manifest parsing and expansion of name patterns over their index ranges.
#include "tools/assetgen/manifest.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

namespace {
// Far beyond any image family (the largest has 17 indices): a typo such as "1-1000000000" must not expand.
constexpr int64_t kMostIndices = 1000;
}  // namespace

// Splits at commas and expands each part in the order given, without sorting or removing repeats.
// An empty part such as the middle of "1,,3" makes stoi throw, which gives false; out may then
// hold the parts read so far.
bool parseRange(const std::string& text, std::vector<int>& out) {
    out.clear();
    if (text == "-") {
        out.push_back(0);
        return true;
    }
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        // The search starts at 1 so that a leading minus belongs to the number: "-3" is one index,
        // and "-3-2" runs from -3 to 2.
        auto dash = part.find('-', 1);
        try {
            if (dash == std::string::npos) {
                if (int64_t(out.size()) >= kMostIndices) return false;
                out.push_back(std::stoi(part));
            } else {
                const int a = std::stoi(part.substr(0, dash)), b = std::stoi(part.substr(dash + 1));
                // Tested before anything is added, in 64 bits so the difference cannot overflow.
                // "1-1000" gives 999 and passes, "1-1001" gives 1000 and is refused.
                if (b < a || int64_t(b) - a + int64_t(out.size()) >= kMostIndices) return false;
                // A 64-bit counter lets the loop end even when b is the largest int.
                for (int64_t k = a; k <= b; ++k)
                    out.push_back(int(k));
            }
        } catch (...) {
            return false;
        }
    }
    return !out.empty();
}

std::string formatName(const std::string& pattern, int i, int j) {
    std::string out;
    int used = 0;
    for (size_t k = 0; k < pattern.size(); ++k) {
        if (pattern[k] == '%' && k + 1 < pattern.size() && pattern[k + 1] == 'd') {
            // The first %d takes i and any later one takes j: "A_%d_%d.png" with 2 and 5 becomes
            // "A_2_5.png".
            out += std::to_string(used++ == 0 ? i : j);
            ++k;
        } else {
            out += pattern[k];
        }
    }
    return out;
}

static std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cols;
    std::stringstream ss(line);
    std::string c;
    // Empty columns are dropped, so several tabs in a row count as one separator. A column without
    // a value needs a placeholder, or those after it move left.
    while (std::getline(ss, c, '\t'))
        if (!c.empty()) cols.push_back(c);
    return cols;
}

bool loadManifest(const std::string& path, std::vector<Job>& jobs, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    return parseManifest(in, path, jobs, error);
}

// Jobs are appended to the vector, and those from earlier lines stay in it when a later line
// fails.
bool parseManifest(std::istream& in, const std::string& path, std::vector<Job>& jobs, std::string& error) {
    std::set<std::string> seen;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        auto cols = splitTabs(line);
        auto where = path + ":" + std::to_string(lineNo) + ": ";
        if (cols.size() < 6) {
            error = where + "expected name, range, size, recipe, params, sheet[, description]";
            return false;
        }
        const std::string& name = cols[0];
        size_t slots = 0;
        for (size_t k = name.find("%d"); k != std::string::npos; k = name.find("%d", k + 2))
            ++slots;
        // A single range leaves r2 at its one 0, so the nested loops below still run once per
        // index.
        std::vector<int> r1{0}, r2{0};
        auto slash = cols[1].find('/');
        bool ok = slash == std::string::npos
                      ? parseRange(cols[1], r1)
                      : parseRange(cols[1].substr(0, slash), r1) && parseRange(cols[1].substr(slash + 1), r2);
        // A fixed name needs "-", and two slots need two ranges: "A_%d_%d.png" with "1-3/1-2"
        // gives six files.
        if (!ok || (slots == 0 && cols[1] != "-") || (slots == 2 && slash == std::string::npos) ||
            slots > 2) {
            error = where + "range '" + cols[1] + "' does not fit '" + name + "'";
            return false;
        }
        int w = 0, h = 0;
        if (std::sscanf(cols[2].c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
            error = where + "bad size '" + cols[2] + "'";
            return false;
        }
        // Checked here so that the lookup by name in the drawing threads finds its recipe.
        if (!recipes().count(cols[3])) {
            error = where + "unknown recipe '" + cols[3] + "'";
            return false;
        }
        for (int i : r1)
            for (int j : r2) {
                Job job;
                job.file = formatName(name, i, j);
                job.i = i;
                job.j = j;
                job.width = w;
                job.height = h;
                job.recipe = cols[3];
                job.params = Params::parse(cols[4]);
                job.sheet = cols[5];
                job.description = cols.size() > 6 ? cols[6] : "";
                // Names are compared after expansion, so a fixed "A_2.png" clashes with "A_%d.png"
                // over "1-3".
                if (!seen.insert(job.file).second) {
                    error = where + "'" + job.file + "' is listed twice";
                    return false;
                }
                jobs.push_back(std::move(job));
            }
    }
    return true;
}

}  // namespace assetgen
