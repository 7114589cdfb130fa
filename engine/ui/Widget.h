#pragma once
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture;

enum class TouchEventType { Began, Moved, Ended, Canceled };

// Base of the layout widgets: a node that can take touches through the UI
// layer that holds it. A widget is hit only when it is touch enabled and
// enabled, its content box holds the point, and it and every ancestor are
// visible; a widget that stops meeting that while a finger is on it gets no
// further events. The base widget draws nothing (an invisible tap area or a
// plain container). Anchored at its centre.
//
// Touch events of one press: Began, any number of Moved, then Ended when the
// finger lifts inside the content box (a click) or Canceled when it lifts
// outside or the touch is cancelled. The widget looks pressed while the
// finger is inside it.
class Widget : public Node {
public:
    using TouchEventListener = std::function<void(Widget* sender, TouchEventType type)>;

    static Widget* create() { return createRef<Widget>(); }
    bool init() override;
    ~Widget() override;
    const char* getClassName() const override { return "Widget"; }

    // First widget with that name or tag in a pre-order walk of the tree
    // from root (root included); null when none or the name is empty.
    static Widget* seekByName(Node* root, const std::string& name);
    static Widget* seekByTag(Node* root, int tag);
    template <class T>
    static T* seekByNameAs(Node* root, const std::string& name) {
        return dynamic_cast<T*>(seekByName(root, name));
    }

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // A widget that is not bright shows its disabled look but still takes
    // touches when enabled.
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    bool isPressed() const { return pressed_; }

    // One listener; a new one replaces the old. It may remove the widget.
    void addTouchEventListener(TouchEventListener listener) { touchListener_ = std::move(listener); }
    // Someone listens for its presses (its touches or, for a check box or a
    // slider, its value): pressing it can do something.
    virtual bool hasPressListener() const { return static_cast<bool>(touchListener_); }

    // Whether the content box holds a point given in design units.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Touch and enabled, and shown with every ancestor.
    bool canTakeTouches() const;
    // Whether children outside the content box are cut off (and untouchable).
    virtual bool clipsChildren() const { return false; }

    // Sets the texts of root and every widget below it again, so that they
    // follow a changed TextScale.
    static void refreshTexts(Node* root);
    // Sets this widget's own text again; widgets without text do nothing.
    virtual void refreshText() {}

    // A set size fixes the content box: pictures and text loaded later no
    // longer resize it and are centred in it instead.
    void setContentSize(const Size& size) override;

    // The touch steps; the UI layer calls them for the widget it found.
    void touchBegan(const Vec2& worldPoint);
    void touchMoved(const Vec2& worldPoint);
    void touchEnded(const Vec2& worldPoint);
    void touchCancelled();
    // Forgets a press without telling anyone (the widget went away or can
    // no longer take touches).
    void dropTouch();

protected:
    // Hooks for the widgets with a look or a value that follows the finger.
    virtual void onPressedChanged() {}
    virtual void onTouchDown(const Vec2& /*worldPoint*/) {}
    virtual void onTouchDrag(const Vec2& /*worldPoint*/) {}
    // The press ended inside, before the Ended event goes out.
    virtual void onClicked() {}
    virtual void onEnabledOrBrightChanged() {}
    // Places the inner picture and text nodes in the content box.
    virtual void layoutRenderers() {}

    // Content size from a picture or text, unless a size was set.
    void fitContentSize(const Size& natural);
    Vec2 boxCentre() const { return {contentSize_.width * 0.5f, contentSize_.height * 0.5f}; }
    // An empty path clears the picture.
    static void loadPicture(Sprite* sprite, const std::string& path);
    void fireTouchEvent(TouchEventType type);

private:
    friend class LayoutActionManager;
    void setPressed(bool pressed);

    TouchEventListener touchListener_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool pressed_ = false;
    bool customSize_ = false;
    // Set while the layout action manager plays this tree's actions.
    bool layoutRoot_ = false;
};

} // namespace engine
