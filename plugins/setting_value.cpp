/*
 * Converts setting text to typed values, giving nullopt unless the number or flag word is accepted
 * up to its last character.
 */
#include "plugins/setting_value.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace velmora::plugins {

std::optional<double> parseSeconds(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod leaves errno alone on success, so an older error would otherwise reject a good value.
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || errno != 0 || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

std::optional<int> parsePixels(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // "150px" stops at 'p' and is refused; the upper bound keeps the cast to int lossless.
    if (*end != '\0' || errno != 0 || v < 0 || v > 100000) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<bool> parseFlag(const std::string& text) {
    if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "0" || text == "no" || text == "off") return false;
    return std::nullopt;
}

}  // namespace velmora::plugins
