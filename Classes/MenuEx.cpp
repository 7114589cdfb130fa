/*
 * Each handler passes the touch to the delegate layer before doing the menu's own work. Began,
 * moved and cancelled then go on to Menu, while ended is handled here in full, because the
 * distance from beganAt_ decides whether the selected item is activated.
 */
#include "MenuEx.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/MenuItem.h"

engine::Layer* MenuEx::forwardTarget() const {
    return touchDelegateLayer_ && touchDelegateLayer_->isTouchEnabled() ? touchDelegateLayer_ : nullptr;
}

bool MenuEx::onTouchBegan(engine::Touch* touch) {
    if (engine::Layer* layer = forwardTarget()) layer->onTouchBegan(touch);
    beganAt_ = touch->getLocation();
    return Menu::onTouchBegan(touch);
}

void MenuEx::onTouchMoved(engine::Touch* touch) {
    if (engine::Layer* layer = forwardTarget()) layer->onTouchMoved(touch);
    Menu::onTouchMoved(touch);
}

void MenuEx::onTouchEnded(engine::Touch* touch) {
    if (engine::Layer* layer = forwardTarget()) layer->onTouchEnded(touch);
    if (!isTrackingTouch()) {
        engine::Log::error("MenuEx: a touch ended while the menu was not tracking one (invalid state)");
        return;
    }
    engine::MenuItem* item = getSelectedItem();
    selectItem(nullptr);
    setState(State::Waiting);
    const engine::Vec2 moved = touch->getLocation() - beganAt_;
    // A finger that moved 19 on x and 5 on y still presses the item; 20 on either axis does not,
    // since the limit itself counts as a drag.
    if (!item || std::fabs(moved.x) >= kDragLimit || std::fabs(moved.y) >= kDragLimit) return;
    // The item's action may remove the item, this menu or the whole list.
    retain();
    item->retain();
    item->activate();
    item->release();
    release();
}

void MenuEx::onTouchCancelled(engine::Touch* touch) {
    if (engine::Layer* layer = forwardTarget()) layer->onTouchCancelled(touch);
    Menu::onTouchCancelled(touch);
}
