/*
 * Feeds the progress of one interval to several actions at once, each scaled to its own duration.
 * init retains the actions and takes the longest duration as its own; startWithTarget starts them
 * all, and update ends each one when its time is reached. finished_ runs parallel to actions_ and
 * keeps an ended action from being updated or stopped again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

namespace engine {

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.f;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            Log::warning("Spawn::create: null action skipped");
            continue;
        }
        // One object cannot run twice side by side.
        if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) action = action->clone();
        action->retain();
        actions_.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    if (actions_.empty()) {
        Log::error("Spawn::create: no action to run");
        return false;
    }
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_) action->release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(actions_.size());
    for (const FiniteTimeAction* action : actions_) {
        FiniteTimeAction* back = action->reverse();
        if (!back) {
            Log::warning(formatString("Spawn::reverse: %s has no reverse", action->getClassName()));
            return nullptr;
        }
        const float wait = duration_ - action->getDuration();
        // Durations 3 and 1 give the second action a wait of 2, so its reverse fills the last
        // second.
        if (wait > 0.f) back = Sequence::create(DelayTime::create(wait), back);
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared on each start, since flags left from an earlier run would make update skip those
    // actions.
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    if (target_) {
        // update has already stopped the finished actions, so only the others are stopped here.
        for (size_t i = 0; i < actions_.size(); ++i)
            if (!finished_[i]) actions_[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t * duration_;
    // target_ is tested again for each action, as the update of an earlier one may have stopped
    // the spawn.
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        const float length = action->getDuration();
        // In a spawn of 3 seconds, t at 0.5 makes now 1.5: an action of 1 second ends, while one
        // of 3 seconds gets 0.5.
        if (t >= 1.f || hasReached(now, length)) {
            action->update(1.f);
            // A callback may have stopped this spawn (and so this action).
            if (!target_) return;
            action->stop();
            finished_[i] = true;
        } else {
            action->update(std::clamp(now / length, 0.f, 1.f));
        }
    }
}

} // namespace engine
