/*
 * Finds the widget under a finger and feeds it that touch until it ends. onTouchBegan picks it
 * through widgetAt and keeps it in touched_; the later handlers first ask
 * touchedWidgetIfReachable, which gives up a widget that was taken out, hidden or disabled
 * meanwhile. Listeners may remove anything, so the layer and the widget are held across each call
 * into the widget.
 */
#include "engine/ui/UILayer.h"

#include "engine/input/Touch.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

bool shownOnScreen(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Walks node's subtree (node itself visible) from the top of the drawing
// order down: children after the node, the node, children behind it.
Widget* topmostTouchable(Node* node, const Vec2& worldPoint) {
    auto* widget = dynamic_cast<Widget*>(node);
    // A point outside a clipping widget rules out its whole subtree, even children that reach past
    // the box.
    if (widget && widget->clipsChildren() && !widget->hitTest(worldPoint)) return nullptr;
    // Both loops need ascending z-order. With orders -1, 0 and 2 the first tests 2 and 0 and stops
    // at i = 1, which leaves -1 for the second, after the node itself.
    node->sortChildren();
    const std::vector<Node*>& kids = node->getChildren();
    size_t i = kids.size();
    for (; i > 0 && kids[i - 1]->getLocalZOrder() >= 0; --i) {
        Node* kid = kids[i - 1];
        if (!kid->isVisible()) continue;
        if (Widget* found = topmostTouchable(kid, worldPoint)) return found;
    }
    // Visibility needs no test here: hidden nodes were skipped on the way down, and widgetAt
    // checked the layer with its ancestors.
    if (widget && widget->isTouchEnabled() && widget->isEnabled() && widget->hitTest(worldPoint)) return widget;
    for (; i > 0; --i) {
        Node* kid = kids[i - 1];
        if (!kid->isVisible()) continue;
        if (Widget* found = topmostTouchable(kid, worldPoint)) return found;
    }
    return nullptr;
}

} // namespace

bool UILayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

UILayer::~UILayer() { safeRelease(touched_); }

void UILayer::addWidget(Widget* widget) {
    if (widget) addChild(widget);
}

void UILayer::removeWidget(Widget* widget) {
    if (widget) removeChild(widget);
}

void UILayer::clear() {
    // Otherwise touched_ would keep a removed widget until the next touch event or onExit.
    forgetTouch();
    removeAllChildren();
}

Widget* UILayer::getRootWidget() const {
    for (Node* child : getChildren())
        if (auto* widget = dynamic_cast<Widget*>(child)) return widget;
    return nullptr;
}

Widget* UILayer::getWidgetByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (Widget* found = Widget::seekByName(child, name)) return found;
    return nullptr;
}

Widget* UILayer::getWidgetByTag(int tag) const {
    for (Node* child : getChildren())
        if (Widget* found = Widget::seekByTag(child, tag)) return found;
    return nullptr;
}

Widget* UILayer::widgetAt(const Vec2& worldPoint) {
    if (!shownOnScreen(this)) return nullptr;
    return topmostTouchable(this, worldPoint);
}

bool UILayer::claimsTouchAt(const Vec2& location) { return !touched_ && widgetAt(location) != nullptr; }

bool UILayer::onTouchBegan(Touch* touch) {
    if (touched_) return false;
    Widget* widget = widgetAt(touch->getLocation());
    if (!widget) return false;
    touched_ = widget;
    touched_->retain();
    // The listener may remove the widget or this layer.
    retain();
    // A reference besides the one in touched_, which is given up if the listener calls clear.
    widget->retain();
    widget->touchBegan(touch->getLocation());
    widget->release();
    release();
    return true;
}

Widget* UILayer::touchedWidgetIfReachable() {
    if (!touched_) return nullptr;
    bool inThisLayer = false;
    // Any depth below this layer counts. A widget that was taken out runs out of parents before
    // the layer is met.
    for (const Node* node = touched_->getParent(); node; node = node->getParent())
        if (node == this) inThisLayer = true;
    if (inThisLayer && touched_->canTakeTouches()) return touched_;
    touched_->dropTouch();
    forgetTouch();
    return nullptr;
}

void UILayer::forgetTouch() { safeRelease(touched_); }

void UILayer::onTouchMoved(Touch* touch) {
    Widget* widget = touchedWidgetIfReachable();
    if (!widget) return;
    retain();
    widget->retain();
    widget->touchMoved(touch->getLocation());
    widget->release();
    release();
}

void UILayer::onTouchEnded(Touch* touch) {
    Widget* widget = touchedWidgetIfReachable();
    if (!widget) return;
    // Forgotten first: the listener may start a new touch or remove us.
    touched_ = nullptr;
    retain();
    widget->touchEnded(touch->getLocation());
    // Gives back the reference touched_ held, which the local pointer took over. onTouchMoved
    // needs a pair of its own because touched_ stays set there.
    widget->release();
    release();
}

void UILayer::onTouchCancelled(Touch*) {
    Widget* widget = touchedWidgetIfReachable();
    if (!widget) return;
    touched_ = nullptr;
    retain();
    widget->touchCancelled();
    widget->release();
    release();
}

void UILayer::onExit() {
    // A layer leaving the screen mid-touch never gets the touch's end.
    if (touched_) {
        // The press is cleared while the reference is still held, since forgetting the touch may
        // destroy the widget.
        touched_->dropTouch();
        forgetTouch();
    }
    Layer::onExit();
}

} // namespace engine
