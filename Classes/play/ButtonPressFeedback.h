#pragma once
#include <map>

#include "engine/ui/Widget.h"

// A HUD button shrinks a little while a finger holds it and springs back
// when the finger lifts, whatever the button then does.
class ButtonPressFeedback {
public:
    static constexpr float kSeconds = 0.03f;
    static constexpr float kPressedFactor = 0.8f;
    // Tag of the scale action, so a new press replaces one still running.
    static constexpr int kActionTag = 0x5ca1e;

    // scaleAction: began remembers the widget's scale and shrinks it; ended
    // and cancelled bring the remembered scale back; moves do nothing.
    void apply(engine::TouchEventType event, engine::Widget* widget);

private:
    struct Scale {
        float x = 1.f;
        float y = 1.f;
    };
    std::map<const engine::Widget*, Scale> restScales_;
};
