/*
 * Bends linear progress between keyframes along an easing curve and turns file codes into easings.
 */
#include "engine/animation/TweenEasing.h"

namespace engine {

float applyTweenEasing(TweenEasing easing, float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (easing) {
    case TweenEasing::None: return 0.f;
    case TweenEasing::Linear: return t;
    case TweenEasing::EaseIn: return t * t;
    case TweenEasing::EaseOut: return 1.f - (1.f - t) * (1.f - t);
    // The halves meet at 0.5: 0.25 gives 0.125, 0.75 gives 0.875.
    case TweenEasing::EaseInOut: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    }
    return t;
}

bool tweenEasingFromCode(int code, TweenEasing& out) {
    // On refusal out keeps its value.
    if (code < -1 || code > 3) return false;
    out = static_cast<TweenEasing>(code);
    return true;
}

} // namespace engine
