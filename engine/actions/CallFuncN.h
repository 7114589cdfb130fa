#pragma once
#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

class Node;

// Calls a function once with the node the action runs on. Same rules as
// CallFunc.
class CallFuncN : public ActionInstant {
public:
    using Function = std::function<void(Node*)>;

    static CallFuncN* create(Function function) { return createRef<CallFuncN>(std::move(function)); }
    bool init(Function function);

    const char* getClassName() const override { return "CallFuncN"; }
    CallFuncN* clone() const override { return create(function_); }
    CallFuncN* reverse() const override { return clone(); }
    void update(float t) override;

private:
    Function function_;
};

} // namespace engine
