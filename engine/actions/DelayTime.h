#pragma once
#include "engine/actions/ActionInterval.h"

namespace engine {

// Does nothing for its duration: a pause inside a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration) { return createRef<DelayTime>(duration); }
    bool init(float duration) { return initWithDuration(duration); }

    const char* getClassName() const override { return "DelayTime"; }
    DelayTime* clone() const override { return create(duration_); }
    DelayTime* reverse() const override { return create(duration_); }
};

} // namespace engine
