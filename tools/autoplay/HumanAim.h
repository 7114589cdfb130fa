#pragma once
#include <cstdint>
#include <random>

#include "ShotPlan.h"

// How a person picks the next shot: by eye, not by trying shots out. Every
// aim of the fan, with the launcher's two bubbles either way round, is read
// off the board (ShotForecast) and rated as the trials rate a board (the goal
// first, then bubbles taken off, then a group built); the aims that reach
// the same cell make one target, aimed at the middle of its window. One of
// the good targets (those rated near the best) is picked at random, and the
// hand is off by a normal error of the aim angle. Every draw comes from the
// seed, so the same seed and level give the same game.
class HumanAim {
public:
    struct Settings {
        // Standard deviation of the aim error, in degrees; 0 aims true.
        float noiseDegrees = 1.5f;
        // A target is good when rated at least this share of the best.
        float goodShare = 0.8f;
        // Degrees between the aims read off the board.
        float sweepStep = 1.5f;
        bool trySwap = true;
    };

    HumanAim(const Settings& settings, std::uint32_t seed);

    // The shot to take on the running level now; false when the board
    // offers no aim (nothing to see, no launcher bubble).
    bool choose(ShotPlan& plan);

    // A normal draw of mean 0 and deviation 1, from the seeded generator
    // alone (the same numbers with every standard library).
    double normal();

private:
    double uniform();

    Settings settings_;
    std::mt19937 random_;
};
