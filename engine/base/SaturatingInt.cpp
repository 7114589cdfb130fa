#include "engine/base/SaturatingInt.h"

#include <algorithm>
#include <climits>

namespace engine {

namespace {

int clamped(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

} // namespace

// Both fit in 64 bits for any pair of ints.
int SaturatingInt::add(int a, int b) { return clamped(static_cast<long long>(a) + b); }
int SaturatingInt::subtract(int a, int b) { return clamped(static_cast<long long>(a) - b); }
int SaturatingInt::multiply(int a, int b) { return clamped(static_cast<long long>(a) * b); }

} // namespace engine
