/*
 * Reuses MoveBy by working out the offset at each start; the zero offset given at init is replaced
 * before the first update.
 */
#include "engine/actions/MoveTo.h"

namespace engine {

bool MoveTo::init(float duration, const Vec2& position) {
    destination_ = position;
    return MoveBy::init(duration, Vec2());
}

MoveTo* MoveTo::clone() const { return create(duration_, destination_); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    end_ = destination_;
    delta_ = end_ - start_;
}

} // namespace engine
