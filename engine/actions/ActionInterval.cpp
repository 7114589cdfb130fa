/*
 * Keeps the clock of a timed action and turns it into progress. startWithTarget() rewinds it,
 * step() adds frame times and passes progress() to update(), and isDone() reads the same clock.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

bool ActionInterval::hasReached(float time, float mark) {
    // Absolute slack for short actions, relative slack for long ones.
    return time + 1e-5f + mark * 1e-6f >= mark;
}

bool ActionInterval::initWithDuration(float duration) {
    if (!std::isfinite(duration) || duration < 0.f) {
        Log::warning(formatString("%s: duration %g taken as 0", getClassName(), static_cast<double>(duration)));
        duration = 0.f;
    }
    duration_ = duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.f;
    firstTick_ = true;
}

// firstTick_ keeps a zero-length action from counting as done before its first step has run
// update().
bool ActionInterval::isDone() const { return !firstTick_ && hasReached(elapsed_, duration_); }

float ActionInterval::progress() const {
    // Also keeps a duration of 0 away from the division: 0 + 1e-5 >= 0 holds, so progress is 1.
    if (hasReached(elapsed_, duration_)) return 1.f;
    return std::clamp(elapsed_ / duration_, 0.f, 1.f);
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0.f;
    } else if (dt > 0.f) {
        // Also keeps a NaN frame time out of the clock.
        elapsed_ += dt;
    }
    update(progress());
}

} // namespace engine
