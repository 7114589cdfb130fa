/*
 * Plays an inner action several times within one duration by feeding it local progress. update()
 * works out how many runs are due, finishes those one by one with update(1) and stop(), then shows
 * the partial progress of the current run, so a large jump in t skips no run. completed_ and
 * innerStarted_ carry the state between updates.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        Log::error("Repeat::create: null action");
        return false;
    }
    safeRetainAssign(inner_, action);
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() { safeRelease(inner_); }

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back, times_) : nullptr;
}

void Repeat::startInner() {
    inner_->startWithTarget(target_);
    innerStarted_ = true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
    if (times_ > 0) startInner();
}

void Repeat::stop() {
    if (target_ && innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!target_ || times_ == 0) return;
    const float length = inner_->getDuration();
    const float now = t * duration_;
    unsigned int due = 0;
    if (t >= 1.f) {
        // At the end all runs are due whatever the rounding; this is also the only way zero-length
        // runs come due.
        due = times_;
    } else if (length > 0.f) {
        due = static_cast<unsigned int>(std::min<double>(std::floor(now / length), times_));
        // Float drift can leave now / length just under a whole number; without this the run would
        // finish an update late.
        if (due < times_ && hasReached(now, static_cast<float>(due + 1) * length)) ++due;
    }
    while (completed_ < due) {
        if (!innerStarted_) startInner();
        inner_->update(1.f);
        // A callback may have stopped the repeat.
        if (!target_) return;
        inner_->stop();
        innerStarted_ = false;
        ++completed_;
    }
    if (completed_ < times_) {
        if (!innerStarted_) startInner();
        if (length > 0.f) {
            // With length 0.5, now = 1.2 and two runs completed, this gives (1.2 - 1.0) / 0.5 =
            // 0.4.
            const float local = (now - static_cast<float>(completed_) * length) / length;
            inner_->update(std::clamp(local, 0.f, 1.f));
        }
    }
}

} // namespace engine
