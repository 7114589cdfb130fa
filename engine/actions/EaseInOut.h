#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Speeds up through the first half and slows down through the second,
// passing the middle at half time.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate) { return createRef<EaseInOut>(action, rate); }

    const char* getClassName() const override { return "EaseInOut"; }
    EaseInOut* clone() const override;
    // The reversed inner action under the same curve.
    ActionEase* reverse() const override;
    float ease(float t) const override;
};

} // namespace engine
