/*
 * Raises progress to the power rate_: at rate 2, t = 0.5 gives 0.25. Reversing yields null when
 * the inner action has no interval reverse.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

#include "engine/actions/EaseOut.h"

namespace engine {

EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }

ActionEase* EaseIn::reverse() const {
    auto* back = dynamic_cast<ActionInterval*>(inner_->reverse());
    return back ? EaseOut::create(back, rate_) : nullptr;
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

} // namespace engine
