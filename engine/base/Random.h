#pragma once
#include <cstdint>
#include <random>
#include <string>

namespace engine {

// The process's seedable random source. Seeding it also seeds the C library
// generators (srand, srand48) that game code draws from, so one seed makes a
// whole run reproducible.
class Random {
public:
    static void seed(uint32_t seed);
    static uint32_t currentSeed();
    // The state of the generators the game draws from (this one and the
    // 48-bit C one; nothing draws from rand()), as text, so a run can be
    // taken up again from a point (a level resumed after a kill).
    static std::string saveState();
    // False, with nothing changed, for text saveState did not write.
    static bool restoreState(const std::string& state);
    static std::mt19937& generator();
    // Uniform integer in [low, high].
    static int range(int low, int high);
    // Uniform float in [0, 1).
    static float unit();
};

} // namespace engine
