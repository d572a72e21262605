/*
 * Guards reads of the settings store with the range table. A reader first looks for its key there:
 * a listed key has its stored value checked for type and range and replaced by the fallback when
 * it fails, while an unlisted key goes straight to the store. Values travel through the checks as
 * double, which holds every int and float exactly, and each reader converts back at the end.
 * Nothing here writes to the store.
 */
#include "state/StoredSettings.h"

#include <cassert>
#include <cstdio>
#include <map>
#include <optional>
#include <variant>

#include "engine/base/log.h"
#include "engine/platform/settings_store.h"
#include "engine/runtime/engine.h"
#include "state/SettingsKeys.h"

using petal::SettingsStore;

namespace stored {

namespace {

// Null means the key is not in the table, which the readers take as leave to ask the store
// directly.
const keys::Range* rangeOf(const std::string& key, keys::Type readAs) {
    for (const keys::Range& range : keys::kRanges) {
        if (key != range.key) continue;
        // With NDEBUG the assert vanishes and the cast below keeps `readAs` from being reported as
        // unused; the table's type then decides the check.
        assert(range.type == readAs && "a stored key is read as the type its table gives");
        (void)readAs;
        return &range;
    }
    return nullptr;
}

std::string describe(const SettingsStore::Value& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(std::get<float>(v)));
    return text;
}

// The stored value as a number when it has the key's type (an int serves where a float is wanted).
std::optional<double> asNumber(const SettingsStore::Value& v, keys::Type type) {
    // Bool is tested apart from the numbers, so a stored true is refused for an int key instead of
    // passing as 1.
    if (const bool* b = std::get_if<bool>(&v)) {
        if (type == keys::Type::Bool) return *b ? 1 : 0;
    } else if (const int* i = std::get_if<int>(&v)) {
        if (type != keys::Type::Bool) return *i;
    } else if (type == keys::Type::Float) {
        // Only a float key gets here with a float: 2.0 stored for an int key is refused, not
        // rounded.
        return std::get<float>(v);
    }
    return std::nullopt;
}

// The two fields tell three cases apart: no `stored` is a missing key, `stored` without `valid` is
// a bad value, and both set is a usable one.
struct Lookup {
    const SettingsStore::Value* stored = nullptr;  // null when the key is missing
    std::optional<double> valid;                   // the stored value when it is of its type and in range
};

Lookup lookUp(const keys::Range& range) {
    Lookup found;
    const auto& values = petal::engine().settings().snapshot();
    const auto it = values.find(range.key);
    if (it == values.end()) return found;
    found.stored = &it->second;
    const std::optional<double> v = asNumber(it->second, range.type);
    // Both limits are included: "FairySelect" accepts 3 and refuses 4. A NaN fails both
    // comparisons and so counts as invalid.
    if (v && *v >= range.min && *v <= range.max) found.valid = v;
    return found;
}

// Gives the fallback its key's own type, so that the log shows "false" for a bool key and not 0.
SettingsStore::Value fallbackOf(const keys::Range& range) {
    switch (range.type) {
        case keys::Type::Bool:
            return range.fallback != 0;
        case keys::Type::Int:
            return int(range.fallback);
        case keys::Type::Float:
            break;
    }
    return float(range.fallback);
}

// The stored value when valid, else the fallback; a bad value is logged the first time it is met (the
// key may be read again and again while it holds it).
double checked(const keys::Range& range) {
    const Lookup found = lookUp(range);
    if (found.valid) return *found.valid;
    if (!found.stored) return range.fallback;
    // Keeps the last bad value reported for each key, for the life of the process, so a different
    // bad value is logged again.
    static std::map<std::string, SettingsStore::Value> reported;
    const auto seen = reported.find(range.key);
    if (seen != reported.end() && seen->second == *found.stored) return range.fallback;
    reported[range.key] = *found.stored;
    // Separates the two ways to fail. For "FairySelect", a stored 9 logs "holds 9, outside 1..3;
    // read as 1", and a stored true logs "holds true, not an int; read as 1".
    const bool typed = asNumber(*found.stored, range.type).has_value();
    const char* expected = range.type == keys::Type::Bool  ? "a bool"
                           : range.type == keys::Type::Int ? "an int"
                                                           : "a number";
    char limits[64];
    std::snprintf(limits, sizeof limits, "outside %g..%g", range.min, range.max);
    petal::log("settings: \"%s\" holds %s, %s%s; read as %s", range.key, describe(*found.stored).c_str(),
               typed ? "" : "not ", typed ? limits : expected, describe(fallbackOf(range)).c_str());
    return range.fallback;
}

}  // namespace

bool readBool(const std::string& key) {
    const keys::Range* range = rangeOf(key, keys::Type::Bool);
    return range ? checked(*range) != 0 : petal::engine().settings().getBool(key);
}

int readInt(const std::string& key) {
    const keys::Range* range = rangeOf(key, keys::Type::Int);
    // The cast loses nothing: a listed int key yields either a stored int or its whole-number
    // fallback.
    return range ? int(checked(*range)) : petal::engine().settings().getInt(key);
}

float readFloat(const std::string& key) {
    const keys::Range* range = rangeOf(key, keys::Type::Float);
    return range ? float(checked(*range)) : petal::engine().settings().getFloat(key);
}

// Tells a stored value from a fallback, which the readers cannot: a missing "FairySelect" reads as
// 1 but is not valid here. It logs nothing.
bool isValid(const std::string& key) {
    for (const keys::Range& range : keys::kRanges)
        if (key == range.key) return lookUp(range).valid.has_value();
    return true;
}

}  // namespace stored
