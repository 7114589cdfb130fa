#pragma once
#include "engine/base/Vec2.h"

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

    // What onTouchBegan would answer for a touch beginning at this point
    // (design units) now, asked without acting on it: focus navigation uses
    // it to tell what a finger could reach. A delegate that claims touches
    // and swallows them answers it; the default claims nothing.
    virtual bool claimsTouchAt(const Vec2& /*location*/) { return false; }
};

} // namespace engine
