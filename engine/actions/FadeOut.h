#pragma once
#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to full transparency from its opacity at the start.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration) { return createRef<FadeOut>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 0); }

    const char* getClassName() const override { return "FadeOut"; }
    FadeOut* clone() const override { return create(duration_); }
    FadeTo* reverse() const override;
};

} // namespace engine
