/*
 * Keeps up to three child pictures and shows one of them according to the item's enabled and
 * selected flags. Replacing a picture or changing a flag ends in updateImagesVisibility, which
 * reads the flags from the base class, so the base must be updated first.
 */
#include "engine/scene/MenuItemSprite.h"

#include "engine/base/Log.h"

namespace engine {

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, const ItemCallback& callback) {
    if (!MenuItem::init(callback)) return false;
    setNormalImage(normal);
    // A node already used as the normal picture has a parent by now, so passing it again here is
    // refused and the slot stays null.
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (image && image->getParent()) {
        Log::error("MenuItemSprite: a picture that already has a parent was refused");
        return;
    }
    // This reaches the override below, which also nulls the slot, so the new picture is stored
    // afterwards.
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // Laid over the item's box; the position stays the caller's, so a
        // pressed picture can be nudged.
        image->setAnchorPoint(Vec2(0.f, 0.f));
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // A refused picture is not in the slot and must not change the size. Passing the current
    // picture again does read its size anew.
    if (normal_ == image) setContentSize(image ? image->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::removeChild(Node* child, bool cleanup) {
    for (Node** slot : {&normal_, &selected_, &disabled_})
        if (child && *slot == child) *slot = nullptr;
    MenuItem::removeChild(child, cleanup);
}

void MenuItemSprite::removeAllChildren(bool cleanup) {
    normal_ = selected_ = disabled_ = nullptr;
    MenuItem::removeAllChildren(cleanup);
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    // Disabled is tested before selected, so a pressed item that gets disabled without a disabled
    // picture shows the normal one.
    if (!isEnabled()) {
        if (disabled_) shown = disabled_;
    } else if (isSelected() && selected_) {
        shown = selected_;
    }
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

} // namespace engine
