/*
 * Steps running actions in the order they were added and copes with changes made meanwhile.
 * Removal only marks an entry and stops its action; sweep() later compacts entries_, appends
 * arrivals_ and releases the dead. While updating_ is set, additions go to arrivals_ and the sweep
 * waits for the end of update(). targets_ holds a pause flag and a live count per target, and that
 * count must change together with the lists.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

// Searches arrivals_ too, so an action added earlier in the same update is found. The pointer is
// good only until either list changes.
ActionManager::Entry* ActionManager::findLive(const Action* action) {
    for (std::vector<Entry>* list : {&entries_, &arrivals_})
        for (Entry& entry : *list)
            if (entry.action == action && !entry.removed) return &entry;
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        Log::error("ActionManager::addAction: null action or target");
        return;
    }
    // Restarting the action that is being stepped would reset it under its
    // own feet; running one action on two nodes would tear it between them.
    if (action == stepping_ || findLive(action)) {
        Log::error(formatString("ActionManager::addAction: this %s is already running; run a clone",
                                action->getClassName()));
        return;
    }
    // These two references belong to the entry and are given back in sweep().
    action->retain();
    target->retain();
    auto [state, created] = targets_.try_emplace(target, TargetState{paused, 0});
    ++state->second.liveActions;
    (updating_ ? arrivals_ : entries_).push_back({action, target, false});
    action->startWithTarget(target);
}

// Marks first and stops last: if stop() leads back into the manager, this entry no longer counts
// as live and the target's count is already right.
void ActionManager::removeEntry(Entry& entry) {
    entry.removed = true;
    auto state = targets_.find(entry.target);
    // With two live actions the count goes 2, 1, 0; at 0 the state is erased, and the pause flag
    // goes with it.
    if (state != targets_.end() && --state->second.liveActions == 0) targets_.erase(state);
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    if (Entry* entry = findLive(action)) removeEntry(*entry);
    if (!updating_) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::kInvalidTag) {
        Log::warning("ActionManager::removeActionByTag: the invalid tag names no action");
        return;
    }
    bool found = false;
    for (std::vector<Entry>* list : {&entries_, &arrivals_}) {
        for (Entry& entry : *list) {
            if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
                removeEntry(entry);
                found = true;
                break;
            }
        }
        // Leaves the outer loop too, so one call removes at most one action even when several
        // share the tag.
        if (found) break;
    }
    if (!updating_) sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // A target missing from targets_ has no live entries, so the scan can be skipped.
    if (!target || !targets_.count(target)) return;
    for (std::vector<Entry>* list : {&entries_, &arrivals_})
        for (Entry& entry : *list)
            if (!entry.removed && entry.target == target) removeEntry(entry);
    if (!updating_) sweep();
}

void ActionManager::removeAllActions() {
    for (std::vector<Entry>* list : {&entries_, &arrivals_})
        for (Entry& entry : *list)
            if (!entry.removed) removeEntry(entry);
    if (!updating_) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kInvalidTag) return nullptr;
    for (const std::vector<Entry>* list : {&entries_, &arrivals_})
        for (const Entry& entry : *list)
            if (!entry.removed && entry.target == target && entry.action->getTag() == tag) return entry.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto state = targets_.find(target);
    return state == targets_.end() ? 0 : state->second.liveActions;
}

void ActionManager::pauseTarget(Node* target) {
    auto state = targets_.find(target);
    if (state != targets_.end()) state->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto state = targets_.find(target);
    if (state != targets_.end()) state->second.paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto state = targets_.find(target);
    return state != targets_.end() && state->second.paused;
}

void ActionManager::update(float dt) {
    if (updating_) {
        Log::error("ActionManager::update: called from inside an action; ignored");
        return;
    }
    updating_ = true;
    // entries_ neither grows nor shrinks while updating_ is set, so the
    // reference below stays valid through the step.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        // An action stepped earlier in this same pass may have removed this one.
        if (entry.removed) continue;
        // Looked up afresh for each entry, since an earlier step may have paused the target.
        auto state = targets_.find(entry.target);
        if (state == targets_.end() || state->second.paused) continue;
        // Lets addAction() refuse this action even after it has removed itself, when findLive() no
        // longer sees it.
        stepping_ = entry.action;
        entry.action->step(dt);
        stepping_ = nullptr;
        // The step may already have removed the entry; removing it again would lower liveActions
        // twice.
        if (!entry.removed && entry.action->isDone()) removeEntry(entry);
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep() {
    // A local list, so a sweep set off by one of the releases below works on its own dead entries.
    std::vector<Entry> dead;
    size_t kept = 0;
    for (Entry& entry : entries_) {
        if (entry.removed) {
            dead.push_back(entry);
        } else {
            // Survivors slide forward in order: of A, B, C with B removed, C moves to index 1 and
            // the list shrinks to 2.
            entries_[kept++] = entry;
        }
    }
    entries_.resize(kept);
    for (Entry& entry : arrivals_) (entry.removed ? dead : entries_).push_back(entry);
    arrivals_.clear();
    // The bookkeeping is whole before anything is released: a destructor
    // that runs now (a node's, a callback's captures) may call back in.
    for (Entry& entry : dead) {
        entry.action->release();
        entry.target->release();
    }
}

} // namespace engine
