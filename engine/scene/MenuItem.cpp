#include "engine/scene/MenuItem.h"

namespace engine {

bool MenuItem::init() { return init(nullptr); }

bool MenuItem::init(const ItemCallback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = callback;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may reset itself or release the last reference to us.
    const ItemCallback callback = callback_;
    retain();
    callback(this);
    release();
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

} // namespace engine
