/*
 * Keeps two lists, per-frame updates and keyed timers, and runs both from update(). While update()
 * walks them, entries are neither inserted nor erased: removal sets a flag that the loops check,
 * and additions wait in the pending lists until the walk is over. Outside update() changes go
 * straight to the main lists, and the pending ones are empty. Paused targets are remembered
 * separately, so work scheduled later for such a target starts paused as well.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target && !e.removed) {
                // The entry keeps its original order number and its paused state. Changed during
                // an update, the new priority counts from the next frame's sort.
                if (e.priority != priority) updatesSorted_ = false;
                e.priority = priority;
                return;
            }
        }
    }
    UpdateEntry entry{target, priority, nextOrder_++, paused || isTargetPaused(target), false};
    if (updating_) {
        pendingUpdates_.push_back(entry);
    } else {
        updates_.push_back(entry);
        updatesSorted_ = false;
    }
}

// Flagged entries are skipped by scheduleUpdate(), so a node that unschedules and reschedules
// itself within one callback gets a fresh entry.
void Scheduler::unscheduleUpdate(Node* target) {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target) e.removed = true;
    if (!updating_) compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    for (const auto* list : {&updates_, &pendingUpdates_})
        for (const UpdateEntry& e : *list)
            if (e.target == target && !e.removed) return true;
    return false;
}

void Scheduler::schedule(const Callback& callback, const void* target, const std::string& key, float interval,
                         unsigned int repeat, float delay, bool paused) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (Timer& t : *list) {
            if (t.target == target && t.key == key && !t.removed) {
                // The time already elapsed is kept, so a shorter interval can make the timer due
                // at the next update.
                t.interval = interval;
                return;
            }
        }
    }
    Timer timer{callback, target, key,   interval, repeat, delay, paused || isTargetPaused(target),
                false,    0.f,    false, 0};
    if (updating_) {
        // Waiting here keeps the new timer from running in the frame that added it, and keeps
        // timers_ from reallocating during the walk.
        pendingTimers_.push_back(std::move(timer));
    } else {
        timers_.push_back(std::move(timer));
    }
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer& t : *list)
            if (t.target == target && t.key == key) t.removed = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (const auto* list : {&timers_, &pendingTimers_})
        for (const Timer& t : *list)
            if (t.target == target && t.key == key && !t.removed) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer& t : *list)
            if (t.target == target) t.removed = true;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target) e.removed = true;
    // Targets are known by address alone, so a stale entry here would make a later object at the
    // same address start paused.
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target), pausedTargets_.end());
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer& t : *list) t.removed = true;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list) e.removed = true;
    pausedTargets_.clear();
    if (!updating_) compact();
}

void Scheduler::pauseTarget(const void* target) {
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer& t : *list)
            if (t.target == target) t.paused = true;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target) e.paused = true;
}

// Clears the flag on the target's existing entries, including those that were scheduled with
// paused set.
void Scheduler::resumeTarget(const void* target) {
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target), pausedTargets_.end());
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer& t : *list)
            if (t.target == target) t.paused = false;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target) e.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

// Must not run during the walk, as erasing would shift the entries under its index.
void Scheduler::compact() {
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                  timers_.end());
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;

    // Removals keep the order; only new entries and new priorities unsort it.
    if (!updatesSorted_) {
        std::stable_sort(updates_.begin(), updates_.end(), [](const UpdateEntry& a, const UpdateEntry& b) {
            if (a.priority != b.priority) return a.priority < b.priority;
            return a.order < b.order;
        });
        updatesSorted_ = true;
    }
    // Index loops: a callback may append to the pending lists, never to these.
    for (size_t i = 0; i < updates_.size(); ++i) {
        // Read afresh on each turn, so an earlier callback can still stop a later target. The
        // removed flag has to be tested before the target is touched, because the node behind a
        // removed entry may be gone.
        if (updates_[i].removed || updates_[i].paused) continue;
        // Held for the call: an update may remove its own node from the tree.
        Node* target = updates_[i].target;
        target->retain();
        target->update(dt);
        target->release();
    }

    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].removed || timers_[i].paused) continue;
        Timer& t = timers_[i];
        t.elapsed += dt;
        float ranFor = 0.f;
        // The delay takes the place of the first interval. With delay 0.5, interval 1 and steps of
        // 0.3, the first run comes at 0.6 and carries 0.1 towards the next.
        if (!t.started && t.delay > 0.f) {
            if (t.elapsed < t.delay) continue;
            ranFor = t.elapsed;
            t.elapsed -= t.delay;
        } else {
            if (t.elapsed < t.interval) continue;
            ranFor = t.elapsed;
            // One run per frame at most; a long frame does not replay missed runs.
            t.elapsed = t.interval > 0.f ? t.elapsed - t.interval : 0.f;
            // A small remainder is carried to keep the rhythm: with interval 0.1, 0.12 leaves
            // 0.02. After 0.35 the 0.25 left exceeds the interval and is dropped.
            if (t.elapsed > t.interval) t.elapsed = 0.f;
        }
        t.started = true;
        // Tested before runs is incremented, so repeat 0 gives one run and repeat 2 gives three.
        const bool last = t.repeat != kRepeatForever && t.runs >= t.repeat;
        ++t.runs;
        // Flagged before the callback runs, so the callback can schedule the same key again and
        // get a new timer.
        if (last) t.removed = true;
        // Copy: the callback may unschedule itself, which clears nothing but
        // must not leave us calling through a moved-from function.
        Callback cb = t.callback;
        // The callback receives the whole time gathered, carried remainder included, rather than
        // the nominal interval.
        cb(ranFor);
    }

    updating_ = false;
    compact();
    // Merged after the walk, so new entries first run next frame. Those unscheduled again in the
    // meantime are dropped.
    for (UpdateEntry& e : pendingUpdates_) {
        if (e.removed) continue;
        updates_.push_back(e);
        updatesSorted_ = false;
    }
    pendingUpdates_.clear();
    for (Timer& t : pendingTimers_)
        if (!t.removed) timers_.push_back(std::move(t));
    pendingTimers_.clear();
}

} // namespace engine
