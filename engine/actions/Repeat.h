#pragma once
#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row; each run starts the moment the
// one before ends, from the state that run left (a repeated MoveBy keeps
// going). Zero times does nothing. A null action is refused.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times) {
        return createRef<Repeat>(action, times);
    }
    bool init(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    const char* getClassName() const override { return "Repeat"; }
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    void startInner();

    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 0;
    unsigned int completed_ = 0;
    bool innerStarted_ = false;
};

} // namespace engine
