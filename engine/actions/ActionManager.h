#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs every action of every node once per frame, in the order the actions
// were added.
//
// Ownership: an action and its target are retained while the action runs.
// Once an action is done it is stopped and released; so is a removed one. A
// node that is never entered nor cleaned up therefore stays alive with its
// actions until they finish or the director is reset.
//
// Pausing is per target: actions of a paused target are not stepped. The
// paused flag of addAction applies when the target has no actions yet; a
// new action on a target that already has some joins that target's state.
//
// Changes during update (from a callback in a sequence, say):
// - a removed action is stopped at once and never stepped again; this holds
//   when a callback stops its own node's actions or removes its own node;
// - objects are released only after the frame's stepping has finished, so
//   an action whose callback removed it (or its node) can return safely;
// - an action added then starts at once (startWithTarget) and is first
//   stepped in the next frame; one added earlier in a frame (input, the
//   scheduler) is stepped in that frame.
// An action runs on one target at a time: adding one that is already running
// is refused with a log line (run a clone instead).
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // Removes the first running action of target with this tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // The first running action of target with this tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // Targets without actions have no pause state to keep.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed;
    };
    struct TargetState {
        bool paused;
        size_t liveActions;
    };

    Entry* findLive(const Action* action);
    void removeEntry(Entry& entry);
    // Drops removed entries and releases their objects.
    void sweep();

    std::vector<Entry> entries_;
    // Actions added while update runs; they join entries_ when it ends.
    std::vector<Entry> arrivals_;
    std::unordered_map<const Node*, TargetState> targets_;
    const Action* stepping_ = nullptr;
    bool updating_ = false;
};

} // namespace engine
