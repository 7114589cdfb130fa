#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly and speeds up: progress t^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate) { return createRef<EaseIn>(action, rate); }

    const char* getClassName() const override { return "EaseIn"; }
    EaseIn* clone() const override;
    // The reversed inner action under the mirrored curve.
    ActionEase* reverse() const override;
    float ease(float t) const override;
};

} // namespace engine
