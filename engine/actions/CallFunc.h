#pragma once
#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once. The function may stop this action, stop its
// node's actions, remove its node or run new actions (see ActionManager).
// An empty function is refused: create() logs and returns null.
class CallFunc : public ActionInstant {
public:
    using Function = std::function<void()>;

    static CallFunc* create(Function function) { return createRef<CallFunc>(std::move(function)); }
    bool init(Function function);

    const char* getClassName() const override { return "CallFunc"; }
    CallFunc* clone() const override { return create(function_); }
    // A call has no direction; its reverse makes the same call.
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

private:
    Function function_;
};

} // namespace engine
