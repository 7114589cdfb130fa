/*
 * Interpolates from the scales read at the start to end scales kept apart from the requested ones,
 * so a subclass can change the end.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    toX_ = scaleX;
    toY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, toX_, toY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    endX_ = toX_;
    endY_ = toY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t >= 1.f) {
        // Sets the end values directly, so rounding in the interpolation cannot leave the scale
        // slightly off.
        target_->setScale(endX_, endY_);
    } else {
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}

} // namespace engine
