#pragma once
#include <string>

#include "engine/scene/MenuItem.h"

namespace engine {
class MenuItemSprite;
class Node;
class Sprite;
} // namespace engine

// Layout helpers shared by the screens.
class UIUtil {
public:
    static constexpr float kPressedScale = 0.92f;
    // The pressed picture moves by this part of its size on both axes.
    static constexpr float kPressedShift = 0.05f;
    static constexpr float kBackLayerSeconds = 0.3f;
    static constexpr int kBackLayerOpacity = 200;

    static UIUtil* getInstance();

    // A menu item from two pictures (files); the pressed one is drawn
    // smaller and shifted, so the button looks pushed in. Null when the
    // normal picture cannot be made.
    engine::MenuItemSprite* createMenuItemSprite(const std::string& normal, const std::string& pressed,
                                                 const engine::MenuItem::ItemCallback& action);
    // The same from two sprites the caller made (and may decorate first).
    engine::MenuItemSprite* createMenuItemSpriteBySprite(engine::Sprite* normal, engine::Sprite* pressed,
                                                         const engine::MenuItem::ItemCallback& action);
    // Adds to node, at z-order 1, a black layer of the visible size that
    // fades in to opacity 200.
    void showBackLayer(engine::Node* node);
    // Layouts are drawn for a 720 x 1280 screen. On a wider one the layer
    // holding a layout moves right to stand over the centred column; on a
    // taller one it moves up by the extra height (pinned to the top) or by
    // half of it (centred).
    enum class Pin { Centre, Top };
    void fitLayout(engine::Node* layoutLayer, Pin pin);

private:
    UIUtil() = default;
};
