#pragma once
#include <string>

#include "engine/scene/Layer.h"

namespace engine {

class Widget;

// A layer that holds root widgets (layouts) and delivers touches to them.
// It claims a touch only when it begins on a widget that can take it, so a
// touch on empty space goes on to the layers behind; a claimed touch is
// swallowed. The widget chosen is the topmost one under the finger in
// drawing order (later children and higher z-order on top); widgets that
// take no touches do not hide the ones below them. One touch at a time.
// Takes touches at priority 0 unless told otherwise.
class UILayer : public Layer {
public:
    static UILayer* create() { return createRef<UILayer>(); }
    bool init() override;
    ~UILayer() override;
    const char* getClassName() const override { return "UILayer"; }

    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    // Removes every root widget.
    void clear();
    // The first root widget, or null.
    Widget* getRootWidget() const;
    // Searched through every root, in the order they were added.
    Widget* getWidgetByName(const std::string& name) const;
    Widget* getWidgetByTag(int tag) const;

    // The widget a touch beginning at this point (design units) would go to.
    Widget* widgetAt(const Vec2& worldPoint);
    // The widget the current touch belongs to, or null.
    Widget* getTouchedWidget() const { return touched_; }

    bool onTouchBegan(Touch* touch) override;
    bool claimsTouchAt(const Vec2& location) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

private:
    // The touched widget, if it may still get events; otherwise its press
    // is dropped and the touch forgotten.
    Widget* touchedWidgetIfReachable();
    void forgetTouch();

    Widget* touched_ = nullptr;  // retained while the touch is down
};

} // namespace engine
