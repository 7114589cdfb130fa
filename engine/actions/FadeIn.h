#pragma once
#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to full opacity from its opacity at the start (set the
// opacity to 0 first for a fade from nothing).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration) { return createRef<FadeIn>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 255); }

    const char* getClassName() const override { return "FadeIn"; }
    FadeIn* clone() const override { return create(duration_); }
    FadeTo* reverse() const override;
};

} // namespace engine
