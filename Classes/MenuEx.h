#pragma once
#include "engine/base/Vec2.h"
#include "engine/scene/Menu.h"

// A menu on the content of a scroll view (the level buttons of the map). It
// hands every touch to the layer behind it first, so the list still scrolls
// when a finger starts on a button, and it presses an item only when the
// finger lifts less than kDragLimit from where it came down on both axes: a
// drag over the buttons scrolls, it does not start a level.
class MenuEx : public engine::Menu {
public:
    static constexpr float kDragLimit = 20.f;

    static MenuEx* create() { return engine::createRef<MenuEx>(); }
    static MenuEx* createWithItems(const std::vector<engine::MenuItem*>& items) {
        return engine::createRef<MenuEx>(items);
    }
    const char* getClassName() const override { return "MenuEx"; }

    // Not retained: the layer (a scroll view) must outlive the menu, as the
    // list outlives the buttons on it. Null stops the forwarding.
    void setTouchDelegateLayer(engine::Layer* layer) { touchDelegateLayer_ = layer; }
    engine::Layer* getTouchDelegateLayer() const { return touchDelegateLayer_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    // The delegate layer, when it is set and takes touches.
    engine::Layer* forwardTarget() const;

    engine::Layer* touchDelegateLayer_ = nullptr;
    engine::Vec2 beganAt_;
};
