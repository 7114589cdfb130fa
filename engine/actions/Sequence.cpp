/*
 * Turns the progress of one interval into the progress of a list of actions, with one of them
 * running at a time. init retains the actions and notes when each begins; update carries current_
 * forward through them, starting, finishing and stopping each in turn. current_ and
 * currentStarted_ let stop reach just the action that is still running.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.f;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            Log::warning("Sequence::create: null action skipped");
            continue;
        }
        // The same object cannot be at two places of one run at once.
        if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) action = action->clone();
        action->retain();
        actions_.push_back(action);
        // Durations 1, 0 and 2 give the starts 0, 1 and 1, and a total of 3.
        starts_.push_back(total);
        total += action->getDuration();
    }
    if (actions_.empty()) {
        Log::error("Sequence::create: no action to run");
        return false;
    }
    return initWithDuration(total);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_) action->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(actions_.size());
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) {
            Log::warning(formatString("Sequence::reverse: %s has no reverse", (*it)->getClassName()));
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    actions_[0]->startWithTarget(target);
    currentStarted_ = true;
}

void Sequence::stop() {
    // After update has stopped a finished action, currentStarted_ stays false until the next one
    // starts, so no action is stopped twice.
    if (target_ && currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const bool finishing = t >= 1.f;
    const float now = t * duration_;
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float start = starts_[current_];
        const float length = action->getDuration();
        // Progress 1 finishes all that is left, whatever rounding did to the sums. With durations
        // 1, 0 and 2 and t at 0.5, now is 1.5: the first two end in this call and the third gets
        // 0.25.
        if (finishing || hasReached(now, start + length)) {
            action->update(1.f);
            // A callback may have stopped this sequence; then it is over.
            if (!target_) return;
            action->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        // Progress may fall back to before this action's start; the clamp then holds it at its
        // beginning.
        action->update(std::clamp((now - start) / length, 0.f, 1.f));
        return;
    }
}

} // namespace engine
