/*
 * Interpolates opacity from the value read at the start to a fixed end.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a rerun fades from the opacity the node has then.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // t stays within 0..1, so the value stays between the two opacities.
    const float value = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // From 0 to 255 at t = 0.5 the value is 127.5, which lround takes to 128; a bare cast would
    // cut it to 127.
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

} // namespace engine
