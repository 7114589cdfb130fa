#pragma once
#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target by a fixed angle in degrees (positive: clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle) { return createRef<RotateBy>(duration, deltaAngle); }
    bool init(float duration, float deltaAngle);

    const char* getClassName() const override { return "RotateBy"; }
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_ = 0.f;
    float start_ = 0.f;
};

} // namespace engine
