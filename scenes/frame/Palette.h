// The ten colours the brush, spray and polish lists offer (their thumbnails 1 to 10), shared by the hair
// decoration, the wings and the nail art. Entry 0 is each level's own (a list's entry 0 is never a colour).
#pragma once

#include <array>

#include "engine/base/color.h"

namespace frame {

constexpr int kPaletteSize = 10;

// Colour n of the lists at index n (1 .. 10), `zero` at index 0.
constexpr std::array<petal::Color3B, kPaletteSize + 1> palette(petal::Color3B zero) {
    return {zero,          {0, 156, 255}, {7, 213, 3},   {236, 147, 178}, {255, 138, 0}, {255, 0, 139},
            {252, 0, 255}, {255, 0, 0},   {0, 254, 255}, {58, 61, 255},   {255, 252, 0}};
}

}  // namespace frame
