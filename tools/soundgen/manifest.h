// The sound manifest: one line per file the game plays, with its kind, recipe and parameters.
#pragma once

#include <map>
#include <istream>
#include <string>
#include <vector>

namespace soundgen {

enum class Kind { effect, loop, voice, music };

// A recipe's key=value;... parameters. Missing keys take the recipe's default; a value that is not a
// number where one is wanted throws.
class Params {
public:
    static Params parse(const std::string& text);  // "-" for none
    double number(const std::string& key, double fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    std::vector<std::string> list(const std::string& key) const;  // comma-separated; empty when missing

private:
    std::map<std::string, std::string> values_;
};

struct Entry {
    std::string file;
    Kind kind = Kind::effect;
    std::string recipe;
    Params params;
    std::string what;  // what it sounds like
};

// Reads the tab-separated manifest (columns in manifest.tsv). On error returns false and says why.
[[nodiscard]] bool loadManifest(const std::string& path, std::vector<Entry>& entries, std::string& error);
// The same from a stream; `path` names it in the errors.
[[nodiscard]] bool parseManifest(std::istream& in, const std::string& path, std::vector<Entry>& entries,
                                 std::string& error);

}  // namespace soundgen
