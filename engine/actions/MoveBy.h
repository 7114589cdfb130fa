#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves the target by a fixed offset from where it stands at the start.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta) { return createRef<MoveBy>(duration, delta); }
    bool init(float duration, const Vec2& delta);

    const char* getClassName() const override { return "MoveBy"; }
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 start_;
    // Reached exactly at t = 1, whatever the rounding of start + delta.
    Vec2 end_;
};

} // namespace engine
