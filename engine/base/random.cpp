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

void seedRandom(uint32_t seed) {
    generator().seed(seed);
}

int randomInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;  // 1 .. 2^32
    constexpr uint64_t kWords = uint64_t(1) << 32;
    // Rejection keeps every value equally likely: words past the last whole multiple of the span are
    // drawn again (mt19937's words are the same in every standard library).
    const uint64_t limit = kWords - kWords % span;
    uint64_t word;
    do {
        word = generator()();
    } while (word >= limit);
    return int(int64_t(lo) + int64_t(word % span));
}

}  // namespace petal
