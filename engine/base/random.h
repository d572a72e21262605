// The one seedable random generator the game draws from, so a seeded run repeats itself. Draws map the
// generator's words to a range with our own arithmetic, not the standard library's distributions (whose
// mapping differs between libstdc++ and libc++), so a seed places everything alike in every build.
#pragma once

#include <cstdint>

namespace petal {

void seedRandom(uint32_t seed);
// A uniformly drawn integer in [lo, hi], both ends included.
int randomInt(int lo, int hi);

}  // namespace petal
