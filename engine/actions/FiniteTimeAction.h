#pragma once
#include "engine/actions/Action.h"

namespace engine {

// An action with a known duration in seconds, which sequences, spawns,
// repeats and eases can combine. Composites drive their children through
// update(t) alone, so a child's own clock is not used inside a composite.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    // The same motion backwards, as a new autoreleased action, where that
    // exists; null otherwise (absolute actions such as MoveTo).
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    float duration_ = 0.f;
};

} // namespace engine
