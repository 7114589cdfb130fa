#pragma once
#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the target's scales, taken at the start, by fixed factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return createRef<ScaleBy>(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY) {
        return createRef<ScaleBy>(duration, factorX, factorY);
    }
    bool init(float duration, float factorX, float factorY);

    const char* getClassName() const override { return "ScaleBy"; }
    ScaleBy* clone() const override;
    // Null when a factor is 0, which cannot be undone.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float byX_ = 1.f, byY_ = 1.f;
};

} // namespace engine
