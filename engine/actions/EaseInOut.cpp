/*
 * Bends progress by two power curves that meet at 0.5; they are symmetric, so the same curve
 * serves the reverse.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }

ActionEase* EaseInOut::reverse() const {
    auto* back = dynamic_cast<ActionInterval*>(inner_->reverse());
    return back ? create(back, rate_) : nullptr;
}

float EaseInOut::ease(float t) const {
    const float doubled = t * 2.f;
    // At rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125, and t = 0.75 gives 1 - 0.125 = 0.875.
    if (doubled < 1.f) return 0.5f * std::pow(doubled, rate_);
    return 1.f - 0.5f * std::pow(2.f - doubled, rate_);
}

} // namespace engine
