#pragma once
#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of all actions. An action runs on one target node at a time; the
// action manager retains it (and the target) while it runs.
//
// Life of an action: startWithTarget(node), then step(dt) once per frame
// until isDone(), then stop(). stop() forgets the target, so a composite that
// steps its children can tell, after a child's callback returned, that it was
// stopped meanwhile (getTarget() is null) and must not go on.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual const char* getClassName() const { return "Action"; }
    // A fresh, untagged copy that can run on another node.
    virtual Action* clone() const = 0;
    // True once the action has nothing left to do; the default finishes after
    // its first step.
    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // dt: seconds since the last step.
    virtual void step(float dt) = 0;
    // t: progress from 0 to 1.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

} // namespace engine
