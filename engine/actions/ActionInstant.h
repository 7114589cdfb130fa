#pragma once
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that does all its work at once, in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool done_ = false;
};

} // namespace engine
