#pragma once

namespace engine {

// How values move between two keyframes; the numbers are the file's codes.
enum class TweenEasing : int {
    None = -1, // values jump at keyframes
    Linear = 0,
    EaseIn = 1,
    EaseOut = 2,
    EaseInOut = 3,
};

// Eased progress for t in [0, 1] (quadratic curves); None gives 0, as the
// earlier keyframe holds until the next one.
float applyTweenEasing(TweenEasing easing, float t);

// False for a code the file format does not define.
bool tweenEasingFromCode(int code, TweenEasing& out);

} // namespace engine
