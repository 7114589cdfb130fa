/*
 * Keeps one factor for the whole process; infinities, like NaN, become 1 rather than the nearest
 * limit.
 */
#include "engine/ui/TextScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float factor_ = 1.f;
} // namespace

float TextScale::get() { return factor_; }

void TextScale::set(float factor) { factor_ = std::isfinite(factor) ? std::clamp(factor, kSmallest, kLargest) : 1.f; }

} // namespace engine
