// The one seedable random generator the game draws from, so a seeded run repeats itself.
#pragma once

#include <cstdint>

namespace petal {

void seedRandom(uint32_t seed);
// A uniformly drawn integer in [lo, hi], both ends included.
int randomInt(int lo, int hi);

}  // namespace petal
