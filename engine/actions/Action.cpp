/*
 * Default behaviour for actions: done at once, no update, and originalTarget_ kept after stop().
 */
#include "engine/actions/Action.h"

namespace engine {

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::update(float) {}

} // namespace engine
