#pragma once
#include "engine/scene/MenuItem.h"

namespace engine {

// A menu item shown by pictures: the normal one, the selected one while a
// finger is on it, the disabled one while disabled. Any node can serve as a
// picture; each becomes a child anchored at its bottom-left corner, and the
// item takes the normal picture's content size. A missing selected or
// disabled picture falls back to the normal one.
class MenuItemSprite : public MenuItem {
public:
    // Any picture may be null; disabled usually is.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const ItemCallback& callback) {
        return createRef<MenuItemSprite>(normal, selected, disabled, callback);
    }
    static MenuItemSprite* create(Node* normal, Node* selected, const ItemCallback& callback) {
        return createRef<MenuItemSprite>(normal, selected, nullptr, callback);
    }
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, const ItemCallback& callback);
    const char* getClassName() const override { return "MenuItemSprite"; }

    // Each replaces (and removes) the previous picture of its kind.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Removing a picture by hand forgets it, so no dangling picture is kept.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    // Children of this item; the child list holds the references.
    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

} // namespace engine
