#pragma once
#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of all actions. An action runs on one target node; the action manager
// retains it while it runs.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual const char* getClassName() const { return "Action"; }
    // A fresh copy that can run on another node.
    virtual Action* clone() const = 0;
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

// An action with a duration, which sequences, spawns and eases can combine.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    // The same motion backwards, where that exists; null otherwise.
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    float duration_ = 0.f;
};

} // namespace engine
