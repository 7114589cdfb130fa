/*
 * Raises progress to the power 1 / rate_: at rate 2, t = 0.25 gives 0.5. ActionEase::init() keeps
 * rate_ above 0 for this division.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

#include "engine/actions/EaseIn.h"

namespace engine {

EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }

ActionEase* EaseOut::reverse() const {
    auto* back = dynamic_cast<ActionInterval*>(inner_->reverse());
    return back ? EaseIn::create(back, rate_) : nullptr;
}

float EaseOut::ease(float t) const { return std::pow(t, 1.f / rate_); }

} // namespace engine
