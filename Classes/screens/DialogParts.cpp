/*
 * Makes the common parts of a dialog from engine objects. It keeps no state: the layers are
 * returned for the caller to add to its own tree, and a press animation finds its predecessor on
 * the widget by action tag.
 */
#include "screens/DialogParts.h"

#include "engine/actions/ScaleTo.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"

namespace {
constexpr float kDesignWidth = 720.f;
constexpr float kDesignHeight = 1280.f;
} // namespace

engine::LayerColor* DialogParts::backdrop(int opacity) {
    const engine::Size window = engine::Director::getInstance().getWinSize();
    return engine::LayerColor::create(engine::Color4B(0, 0, 0, static_cast<uint8_t>(opacity)), window.width,
                                      window.height);
}

engine::UILayer* DialogParts::layout(const char* file, int touchPriority) {
    engine::UILayer* ui = engine::UILayer::create();
    ui->setTouchPriority(touchPriority);
    ui->setName(file);
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // A visible area of 960 x 1280 puts the layer at (120, 0), one of 720 x 1440 at (0, 80).
    ui->setPosition((visible.width - kDesignWidth) / 2.f, (visible.height - kDesignHeight) / 2.f);
    if (engine::Widget* root = engine::LayoutReader::getInstance().widgetFromFile(file)) ui->addWidget(root);
    return ui;
}

void DialogParts::pressScale(engine::Widget* widget, engine::TouchEventType event, float seconds, float pressedScale) {
    if (!widget || event == engine::TouchEventType::Moved) return;
    const bool began = event == engine::TouchEventType::Began;
    engine::FiniteTimeAction* scale = engine::ScaleTo::create(seconds, began ? pressedScale : 1.f);
    // On a quick tap the release arrives while the squeeze is still running; without this stop
    // both actions would set the scale at once.
    widget->stopActionByTag(kPressActionTag);
    scale->setTag(kPressActionTag);
    widget->runAction(scale);
}
