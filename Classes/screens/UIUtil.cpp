/*
 * Builds two-picture buttons, shifts layouts drawn for the design size onto larger screens, and
 * adds the fading dark layer behind dialogs. The one instance holds no state, so the calls are
 * independent of each other and need no order.
 */
#include "screens/UIUtil.h"

#include <algorithm>

#include "engine/actions/FadeTo.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "save/ScreenLayout.h"

UIUtil* UIUtil::getInstance() {
    static UIUtil util;
    return &util;
}

engine::MenuItemSprite* UIUtil::createMenuItemSprite(const std::string& normal, const std::string& pressed,
                                                     const engine::MenuItem::ItemCallback& action) {
    return createMenuItemSpriteBySprite(engine::Sprite::create(normal), engine::Sprite::create(pressed), action);
}

engine::MenuItemSprite* UIUtil::createMenuItemSpriteBySprite(engine::Sprite* normal, engine::Sprite* pressed,
                                                             const engine::MenuItem::ItemCallback& action) {
    if (!normal) return nullptr;
    if (pressed) {
        // The size is read unscaled, so a 200 x 100 picture shrinks to 0.92 and moves by 10 and 5.
        const engine::Size size = pressed->getContentSize();
        pressed->setScale(kPressedScale);
        pressed->setPosition(engine::Vec2(size.width * kPressedShift, size.height * kPressedShift));
    }
    return engine::MenuItemSprite::create(normal, pressed, action);
}

void UIUtil::fitLayout(engine::Node* layoutLayer, Pin pin) {
    if (!layoutLayer) return;
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // Clamped at zero, so a screen smaller than the design leaves the layer at the origin. A
    // visible size of 800 x 1400 gives 80 and 120: x is 40, y is 120 for Top or 60 for Centre.
    const float extraWidth = std::max(0.f, visible.width - ScreenLayout::kDesignWidth);
    const float extraHeight = std::max(0.f, visible.height - ScreenLayout::kDesignHeight);
    layoutLayer->setPosition(engine::Vec2(extraWidth / 2.f, pin == Pin::Top ? extraHeight : extraHeight / 2.f));
}

void UIUtil::showBackLayer(engine::Node* node) {
    if (!node) return;
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // Starts fully transparent; the fade alone makes it visible.
    engine::LayerColor* back = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), visible.width, visible.height);
    node->addChild(back, 1);
    back->runAction(engine::FadeTo::create(kBackLayerSeconds, kBackLayerOpacity));
}
