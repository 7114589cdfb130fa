#pragma once

namespace engine {

// Integer sums and products that stop at the int range instead of wrapping.
// Coins, scores and stocks go through these, so a reward or a score from a
// file of any size can fill a purse or a score to the top but never turn it
// negative.
class SaturatingInt {
public:
    static int add(int a, int b);
    static int subtract(int a, int b);
    static int multiply(int a, int b);
};

} // namespace engine
