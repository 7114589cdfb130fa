#pragma once
#include <cstdlib>

// Draws in [0, 1) from the C library's lrand48, which engine::Random::seed
// seeds; the board and its rules have always drawn from it, in single
// precision, so seeded runs replay as they did.
class UnitDraw {
public:
    // A draw of lrand48 (which spans [0, 2^31)) scaled into [0, 1).
    static float of(long draw) { return static_cast<float>(draw) * kScale; }
    // The next lrand48 draw, scaled.
    static float next() { return of(lrand48()); }

private:
    static constexpr float kScale = 1.f / 2147483648.f;
};
