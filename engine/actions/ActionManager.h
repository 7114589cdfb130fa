#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs every action of every node once per frame. Actions may be added or
// removed from inside an action's step (a callback in a sequence removing
// its own node, for example): a removed action is stopped at once and never
// stepped again, an added one runs from the next frame.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool paused;
        bool removed;
    };
    void compact();

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    std::vector<Node*> pausedTargets_;
    bool updating_ = false;
};

} // namespace engine
