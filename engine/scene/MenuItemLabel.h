#pragma once
#include "engine/scene/MenuItem.h"

namespace engine {

// A menu item made of any label node (a TTF or atlas label, or any node with
// a content size). The label becomes the item's child at its bottom-left
// corner and gives the item its size. While selected the item grows by
// kSelectedScale; while disabled the label is tinted with the disabled colour.
class MenuItemLabel : public MenuItem {
public:
    static constexpr float kSelectedScale = 1.2f;

    static MenuItemLabel* create(Node* label, const ItemCallback& callback) {
        return createRef<MenuItemLabel>(label, callback);
    }
    using MenuItem::init;
    bool init(Node* label, const ItemCallback& callback);
    const char* getClassName() const override { return "MenuItemLabel"; }

    // Replaces the label; also call it again after the label's size changed.
    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

private:
    // A child of this item; the child list holds the reference.
    Node* label_ = nullptr;
    Color3B disabledColor_{126, 126, 126};
    Color3B enabledColor_;
    // The scales to return to when the selection ends.
    float restScaleX_ = 1.f;
    float restScaleY_ = 1.f;
};

} // namespace engine
