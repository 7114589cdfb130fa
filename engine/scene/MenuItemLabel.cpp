/*
 * Shows a menu item's state on its label, by scale for selection and by colour for disabling. The
 * overrides compare against the base class's flags before updating them, so the call to the base
 * comes last in each.
 */
#include "engine/scene/MenuItemLabel.h"

#include "engine/base/Log.h"

namespace engine {

bool MenuItemLabel::init(Node* label, const ItemCallback& callback) {
    if (!MenuItem::init(callback)) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    // The current label has this item as parent and must still pass, so that its size can be read
    // again. A refused label leaves the old one and the size in place.
    if (label && label != label_ && label->getParent()) {
        Log::error("MenuItemLabel: a label that already has a parent was refused");
        return;
    }
    if (label != label_) {
        if (label_) removeChild(label_, true);
        label_ = label;
        if (label_) {
            enabledColor_ = label_->getColor();
            label_->setAnchorPoint(Vec2(0.f, 0.f));
            label_->setPosition(Vec2(0.f, 0.f));
            if (!isEnabled()) label_->setColor(disabledColor_);
            addChild(label_);
        }
    }
    setContentSize(label_ ? label_->getContentSize() : Size());
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    disabledColor_ = color;
    if (label_ && !isEnabled()) label_->setColor(color);
}

void MenuItemLabel::selected() {
    // Without this check a second call would save the enlarged scale as the resting one: 1 would
    // become 1.2, then 1.44, and unselected() would return to 1.2.
    if (!isSelected()) {
        restScaleX_ = getScaleX();
        restScaleY_ = getScaleY();
        setScale(restScaleX_ * kSelectedScale, restScaleY_ * kSelectedScale);
    }
    MenuItem::selected();
}

void MenuItemLabel::unselected() {
    if (isSelected()) setScale(restScaleX_, restScaleY_);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    if (label_) {
        if (enabled) {
            label_->setColor(enabledColor_);
        } else {
            // Saved at this moment so that a colour given to the label while enabled comes back
            // later.
            enabledColor_ = label_->getColor();
            label_->setColor(disabledColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::removeChild(Node* child, bool cleanup) {
    if (child && child == label_) label_ = nullptr;
    MenuItem::removeChild(child, cleanup);
}

void MenuItemLabel::removeAllChildren(bool cleanup) {
    label_ = nullptr;
    MenuItem::removeAllChildren(cleanup);
}

} // namespace engine
