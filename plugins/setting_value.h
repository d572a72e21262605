// Parsing of the simulations' settings, given as text by scripts and tests ("1.0", "150", "true").
#pragma once

#include <optional>
#include <string>

namespace velmora::plugins {

std::optional<double> parseSeconds(const std::string& text);  // a finite number >= 0
std::optional<int> parsePixels(const std::string& text);      // an integer >= 0
std::optional<bool> parseFlag(const std::string& text);       // true/false, 1/0, yes/no, on/off

}  // namespace velmora::plugins
