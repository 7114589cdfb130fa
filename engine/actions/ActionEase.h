#pragma once
#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an inner action over the same duration with its progress bent by a
// curve of a given rate. The curve maps 0 to 0 and 1 to 1. A rate that is
// not a positive number is logged and taken as 1 (no bending); a null inner
// action is refused.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* action, float rate);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The curve: progress of the inner action at progress t of this one.
    virtual float ease(float t) const = 0;

    ActionInterval* getInnerAction() const { return inner_; }
    float getRate() const { return rate_; }

protected:
    ActionInterval* inner_ = nullptr;
    float rate_ = 1.f;
};

} // namespace engine
