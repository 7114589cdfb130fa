#include "engine/actions/BezierBy.h"

#include "engine/scene/Node.h"

namespace engine {

bool BezierBy::init(float duration, const BezierConfig& config) {
    curve_ = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return create(duration_, curve_); }

BezierBy* BezierBy::reverse() const {
    // Seen from the end point, the control points swap and every point is
    // measured back towards the old start.
    const Vec2 end = curve_.endPosition;
    return create(duration_, {curve_.controlPoint2 - end, curve_.controlPoint1 - end, -end});
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + curve_.endPosition;
}

Vec2 BezierBy::pointAt(const BezierConfig& curve, float t) {
    const float u = 1.f - t;
    return curve.controlPoint1 * (3.f * u * u * t) + curve.controlPoint2 * (3.f * u * t * t) +
           curve.endPosition * (t * t * t);
}

void BezierBy::update(float t) {
    if (target_) target_->setPosition(t >= 1.f ? end_ : start_ + pointAt(curve_, t));
}

} // namespace engine
