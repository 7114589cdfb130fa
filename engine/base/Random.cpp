/*
 * Keeps one Mersenne Twister behind the static calls, seeded with 1 until seed() is called.
 */
#include "engine/base/Random.h"

#include <cstdlib>

namespace engine {

namespace {
uint32_t seedValue = 1;
std::mt19937& gen() {
    static std::mt19937 g(1);
    return g;
}
} // namespace

void Random::seed(uint32_t s) {
    seedValue = s;
    gen().seed(s);
    std::srand(s);
    srand48(static_cast<long>(s));
}

uint32_t Random::currentSeed() { return seedValue; }

std::mt19937& Random::generator() { return gen(); }

int Random::range(int low, int high) {
    // The distribution requires low <= high, so a reversed range returns low without drawing a
    // number.
    if (high < low) return low;
    std::uniform_int_distribution<int> d(low, high);
    return d(gen());
}

float Random::unit() {
    std::uniform_real_distribution<float> d(0.f, 1.f);
    return d(gen());
}

} // namespace engine
