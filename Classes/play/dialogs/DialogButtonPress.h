#pragma once
#include "engine/ui/Widget.h"


// How a dialog's button answers a finger: it shrinks while held, springs
// back when the finger leaves, and a release plays "btn" and tells the
// dialog to act. Scales are absolute; each dialog gives its own.
class DialogButtonPress {
public:
    struct Look {
        float pressed;
        float rest;
        float seconds;
    };
    static constexpr Look kStandard{0.8f, 1.f, 0.03f};
    // Tag of the scale action, so a new press replaces one still running.
    static constexpr int kActionTag = 0xb7;

    // True on a release (after "btn"), false for every other event.
    static bool feedback(engine::Widget* button, engine::TouchEventType event, const Look& look = kStandard);
    static void scaleTo(engine::Widget* button, float scale, float seconds);
};
