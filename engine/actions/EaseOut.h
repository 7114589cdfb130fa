#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Starts fast and slows down: progress t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate) { return createRef<EaseOut>(action, rate); }

    const char* getClassName() const override { return "EaseOut"; }
    EaseOut* clone() const override;
    // The reversed inner action under the mirrored curve.
    ActionEase* reverse() const override;
    float ease(float t) const override;
};

} // namespace engine
