/*
 * Drives a retained inner action on a bent clock: start and stop are passed on to it, and each
 * update hands it ease(t) in place of t. The inner action's own step() is not used, so its elapsed
 * time plays no part.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

bool ActionEase::init(ActionInterval* action, float rate) {
    if (!action) {
        Log::error(formatString("%s::create: null action", getClassName()));
        return false;
    }
    if (!std::isfinite(rate) || rate <= 0.f) {
        Log::warning(formatString("%s: rate %g taken as 1", getClassName(), static_cast<double>(rate)));
        rate = 1.f;
    }
    safeRetainAssign(inner_, action);
    rate_ = rate;
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() { safeRelease(inner_); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action is stopped first, while target_ still tells whether this one is running.
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (target_) inner_->update(ease(t));
}

} // namespace engine
