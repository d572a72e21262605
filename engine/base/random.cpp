#include "engine/base/random.h"

#include <random>
#include <utility>

namespace petal {

namespace {
std::mt19937& generator() {
    static std::mt19937 g(5489u);
    return g;
}
}  // namespace

void seedRandom(uint32_t seed) { generator().seed(seed); }

int randomInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(generator());
}

}  // namespace petal
