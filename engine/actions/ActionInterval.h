#pragma once
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. The first step after a start counts as
// time 0: the frame an action is started in shows its start state, so an
// action started mid-frame does not jump ahead by that frame's dt. Progress
// handed to update() is clamped to 0..1; a duration of 0 reaches 1 on the
// first step.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    // Seconds since the first step.
    float getElapsed() const { return elapsed_; }

    // Whether time has reached mark, forgiving the float drift of summing
    // frame times (twelve steps of 1/60 s must finish a 0.2 s move).
    static bool hasReached(float time, float mark);

protected:
    // A negative or non-finite duration is logged and taken as 0.
    bool initWithDuration(float duration);
    float progress() const;

    float elapsed_ = 0.f;
    bool firstTick_ = true;
};

} // namespace engine
