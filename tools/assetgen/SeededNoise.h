#pragma once
#include <cstdint>
#include <random>

namespace assetgen {

// Deterministic random draws for the art. The raw engine output is turned
// into numbers here rather than by the standard distributions, whose results
// differ between library versions; so a picture is the same everywhere.
class SeededNoise {
public:
    explicit SeededNoise(uint32_t seed) : engine_(seed) {}
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(engine_() >> 8) / 16777216.0; }
    double range(double low, double high) { return low + (high - low) * unit(); }

private:
    std::mt19937 engine_;
};

} // namespace assetgen
