#pragma once

namespace engine {

class Touch;

// A targeted touch receiver: it gets the moves and end of a touch only when
// it returned true from onTouchBegan for it.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

} // namespace engine
