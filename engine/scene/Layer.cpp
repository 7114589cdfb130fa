#include "engine/scene/Layer.h"

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance().getVisibleSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    return true;
}

// The dispatchers hold plain pointers; a layer destroyed while still known to
// them (removed inside its own callback, say) must not be called again.
Layer::~Layer() {
    unregisterTouch();
    unregisterKeypad();
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!running_) return;
    if (enabled) {
        registerTouch();
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (isTouchRegistrationWanted()) {
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    if (isTouchRegistrationWanted()) {
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!running_) return;
    if (enabled) {
        registerKeypad();
    } else {
        unregisterKeypad();
    }
}

void Layer::onEnter() {
    // Registered before the children enter: see the class comment. The node
    // counts as running only inside Node::onEnter, so register explicitly.
    if (touchEnabled_) registerTouch();
    if (keypadEnabled_) registerKeypad();
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouch();
    unregisterKeypad();
    Node::onExit();
}

void Layer::registerTouch() {
    Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterTouch() { Director::getInstance().getTouchDispatcher().removeDelegate(this); }

void Layer::registerKeypad() { Director::getInstance().getKeypadDispatcher().addDelegate(this); }

void Layer::unregisterKeypad() { Director::getInstance().getKeypadDispatcher().removeDelegate(this); }

} // namespace engine
