#pragma once
#include "engine/actions/BezierBy.h"

namespace engine {

// Moves the target along a cubic Bézier curve from where it stands, through
// two absolute control points, to an absolute end point.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config) {
        return createRef<BezierTo>(duration, config);
    }
    bool init(float duration, const BezierConfig& config);

    const char* getClassName() const override { return "BezierTo"; }
    BezierTo* clone() const override;
    BezierBy* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    BezierConfig absolute_;
};

} // namespace engine
