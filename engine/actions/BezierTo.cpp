/*
 * Converts absolute curve points into offsets at each start, when the start position is known;
 * absolute_ stays untouched, so restarts and clones work from the points first given.
 */
#include "engine/actions/BezierTo.h"

namespace engine {

bool BezierTo::init(float duration, const BezierConfig& config) {
    absolute_ = config;
    return BezierBy::init(duration, config);
}

BezierTo* BezierTo::clone() const { return create(duration_, absolute_); }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    curve_ = {absolute_.controlPoint1 - start_, absolute_.controlPoint2 - start_, absolute_.endPosition - start_};
    end_ = absolute_.endPosition;
}

} // namespace engine
