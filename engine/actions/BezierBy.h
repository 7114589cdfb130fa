#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/actions/BezierConfig.h"

namespace engine {

// Moves the target along a cubic Bézier curve whose points are offsets from
// where the target stands at the start.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config) {
        return createRef<BezierBy>(duration, config);
    }
    bool init(float duration, const BezierConfig& config);

    const char* getClassName() const override { return "BezierBy"; }
    BezierBy* clone() const override;
    // The same curve travelled from its end back to its start.
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    // Point at t on the curve from the origin through c1, c2 to end.
    static Vec2 pointAt(const BezierConfig& curve, float t);

protected:
    BezierConfig curve_;
    Vec2 start_;
    Vec2 end_;
};

} // namespace engine
