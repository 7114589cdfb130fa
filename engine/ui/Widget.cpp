/*
 * Turns touch steps into a pressed state and listener events, searches node trees for widgets, and
 * settles who sizes the content box. A touch step updates the pressed state first, then runs its
 * subclass hook if it has one, and fires the event last because the listener may remove the
 * widget.
 */
#include "engine/ui/Widget.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutActionManager.h"

namespace engine {

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Widget::~Widget() {
    // Only a root whose actions are playing has to be reported to the manager.
    if (layoutRoot_) LayoutActionManager::getInstance().forgetRoot(this);
}

Widget* Widget::seekByName(Node* root, const std::string& name) {
    if (!root || name.empty()) return nullptr;
    // A plain node with this name does not end the search; a widget below it can still match.
    if (root->getName() == name)
        if (auto* widget = dynamic_cast<Widget*>(root)) return widget;
    for (Node* child : root->getChildren())
        if (Widget* found = seekByName(child, name)) return found;
    return nullptr;
}

Widget* Widget::seekByTag(Node* root, int tag) {
    if (!root) return nullptr;
    if (root->getTag() == tag)
        if (auto* widget = dynamic_cast<Widget*>(root)) return widget;
    for (Node* child : root->getChildren())
        if (Widget* found = seekByTag(child, tag)) return found;
    return nullptr;
}

void Widget::refreshTexts(Node* root) {
    if (!root) return;
    if (auto* widget = dynamic_cast<Widget*>(root)) widget->refreshText();
    for (Node* child : root->getChildren()) refreshTexts(child);
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    onEnabledOrBrightChanged();
}

void Widget::setBright(bool bright) {
    if (bright_ == bright) return;
    bright_ = bright;
    onEnabledOrBrightChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // In the widget's own space the box starts at the origin, whatever the anchor.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), contentSize_).containsPoint(local);
}

bool Widget::canTakeTouches() const {
    // Only the widget's own enabled flag counts: a disabled ancestor does not block it, a hidden
    // one does.
    if (!touchEnabled_ || !enabled_) return false;
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

void Widget::setContentSize(const Size& size) {
    customSize_ = true;
    Node::setContentSize(size);
    layoutRenderers();
}

void Widget::fitContentSize(const Size& natural) {
    // Goes past Widget::setContentSize, which would mark the size as set and stop later pictures
    // from fitting the box.
    if (!customSize_) Node::setContentSize(natural);
    layoutRenderers();
}

void Widget::loadPicture(Sprite* sprite, const std::string& path) {
    if (path.empty()) {
        // The cast names the texture overload, as setTexture also takes a path.
        sprite->setTexture(static_cast<Texture*>(nullptr));
    } else {
        sprite->setTexture(path);
    }
}

void Widget::setPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    onPressedChanged();
}

void Widget::fireTouchEvent(TouchEventType type) {
    // A copy: the listener may replace itself or remove this widget.
    if (TouchEventListener listener = touchListener_) listener(this, type);
}

void Widget::touchBegan(const Vec2& worldPoint) {
    setPressed(true);
    onTouchDown(worldPoint);
    fireTouchEvent(TouchEventType::Began);
}

void Widget::touchMoved(const Vec2& worldPoint) {
    // Sliding out and back in switches the look each time; setPressed ignores moves that do not
    // cross the edge.
    setPressed(hitTest(worldPoint));
    onTouchDrag(worldPoint);
    fireTouchEvent(TouchEventType::Moved);
}

void Widget::touchEnded(const Vec2& worldPoint) {
    // Decided before onPressedChanged and onClicked run, so nothing they do to the box can alter
    // the outcome.
    const bool inside = hitTest(worldPoint);
    setPressed(false);
    if (inside) {
        onClicked();
        fireTouchEvent(TouchEventType::Ended);
    } else {
        fireTouchEvent(TouchEventType::Canceled);
    }
}

void Widget::touchCancelled() {
    setPressed(false);
    fireTouchEvent(TouchEventType::Canceled);
}

void Widget::dropTouch() { setPressed(false); }

} // namespace engine
