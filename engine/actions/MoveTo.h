#pragma once
#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to a fixed position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position) { return createRef<MoveTo>(duration, position); }
    bool init(float duration, const Vec2& position);

    const char* getClassName() const override { return "MoveTo"; }
    MoveTo* clone() const override;
    // Where the move started is only known while it runs.
    MoveBy* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 destination_;
};

} // namespace engine
