#pragma once
#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target to an absolute angle in degrees, the short way round (a
// half turn goes clockwise). It ends exactly on the given angle: the start
// is first taken as the equivalent angle (a whole number of turns away)
// from which the short way leads there, so repeating rotations never pile
// up turns.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle) { return createRef<RotateTo>(duration, angle); }
    bool init(float duration, float angle);

    const char* getClassName() const override { return "RotateTo"; }
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float angle_ = 0.f;
    float start_ = 0.f;
    float delta_ = 0.f;
};

} // namespace engine
