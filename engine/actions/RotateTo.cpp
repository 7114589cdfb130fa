/*
 * Works out the shorter turn when the action starts, then interpolates along it.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

bool RotateTo::init(float duration, float angle) {
    angle_ = angle;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(duration_, angle_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The turn, brought into (-180, 180].
    float delta = std::fmod(angle_ - target->getRotation(), 360.f);
    // Going from 350 to 10, fmod gives -340 and adding 360 makes it 20; start_ becomes -10, which
    // looks the same as 350.
    if (delta > 180.f) delta -= 360.f;
    if (delta <= -180.f) delta += 360.f;
    delta_ = delta;
    start_ = angle_ - delta;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(t >= 1.f ? angle_ : start_ + delta_ * t);
}

} // namespace engine
