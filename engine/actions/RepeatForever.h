#pragma once
#include "engine/actions/Action.h"

namespace engine {

class ActionInterval;

// Runs an action again and again until it is stopped. Time left over when a
// run ends goes into the next run, so loops do not drift from the frame
// clock. A run of duration 0 happens once per frame. Never done, so it
// cannot be part of a sequence. A null action is refused.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action) { return createRef<RepeatForever>(action); }
    bool init(ActionInterval* action);
    ~RepeatForever() override;

    const char* getClassName() const override { return "RepeatForever"; }
    RepeatForever* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionInterval* inner_ = nullptr;
};

} // namespace engine
