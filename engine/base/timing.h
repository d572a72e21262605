// Shared tolerance of the frame clock.
#pragma once

namespace petal {

// Time within which a timed thing counts as having reached its end: far below one frame, far above the
// rounding that summing float frame times accumulates.
inline constexpr double kTimeEpsilon = 1e-4;

}  // namespace petal
