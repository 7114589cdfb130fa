#include "engine/actions/RepeatForever.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// Bounds the work of one absurdly long frame; the rest of it is dropped.
constexpr int kMaxRunsPerStep = 1000;
} // namespace

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        Log::error("RepeatForever::create: null action");
        return false;
    }
    safeRetainAssign(inner_, action);
    return true;
}

RepeatForever::~RepeatForever() { safeRelease(inner_); }

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    for (int run = 0; run < kMaxRunsPerStep && target_ && inner_->isDone(); ++run) {
        const float overflow = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (ActionInterval::hasReached(0.f, inner_->getDuration())) break;
        // The first step of a run counts as its time 0; the leftover follows.
        inner_->step(0.f);
        if (!target_) return;
        inner_->step(std::max(overflow, 0.f));
    }
}

} // namespace engine
