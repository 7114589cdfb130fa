#pragma once
#include "engine/base/Vec2.h"

namespace engine {

// The three points of a cubic Bézier curve that starts where the target
// stands: relative to that start for BezierBy, absolute for BezierTo.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

} // namespace engine
