#pragma once
#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
class UILayer;
} // namespace engine

// The pieces the shop and coin dialogs are built from: the dark backdrop
// over the window, the layout in its UI layer, and the squeeze of a
// pressed button.
class DialogParts {
public:
    // A black layer of the window's size at that opacity.
    static engine::LayerColor* backdrop(int opacity);
    // A UI layer holding the layout file, its 720 x 1280 design frame centred
    // on the visible area; a missing layout leaves the layer empty (logged by
    // the reader). Touches at that priority.
    static engine::UILayer* layout(const char* file, int touchPriority);
    // Began squeezes the widget to pressedScale in `seconds`; Ended and
    // Canceled bring it back to 1. Moves do nothing.
    static void pressScale(engine::Widget* widget, engine::TouchEventType event, float seconds,
                           float pressedScale);
    static void setTouchEnabled(engine::Widget* widget, bool enabled) {
        if (widget) widget->setTouchEnabled(enabled);
    }

    static constexpr int kPressActionTag = 0x9e55;
};
