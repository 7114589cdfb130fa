#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The process's seedable random source. Seeding it also seeds the C library
// generators (srand, srand48) that game code draws from, so one seed makes a
// whole run reproducible.
class Random {
public:
    static void seed(uint32_t seed);
    static uint32_t currentSeed();
    static std::mt19937& generator();
    // Uniform integer in [low, high].
    static int range(int low, int high);
    // Uniform float in [0, 1).
    static float unit();
};

} // namespace engine
