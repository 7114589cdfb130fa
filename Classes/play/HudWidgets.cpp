/*
 * Connects the level screen's code to its layout by turning widget names into pointers, once, and
 * offers two helpers for working on those widgets. find fills the whole struct and sets the button
 * tags, and setText hides the differences between the widget types that can show a text.
 * pinUpperHalfToTop adapts the layout to taller screens and works on the root alone. The pointers
 * are plain and hold no reference, so they are valid only while the layout's widgets exist.
 */
#include "play/HudWidgets.h"

#include "engine/base/Log.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"

namespace {

// Used when the root reports no height of its own.
constexpr float kLayoutHeight = 1280.f;

engine::Widget* lookUp(engine::UILayer* ui, const std::string& name) {
    engine::Widget* widget = ui ? ui->getWidgetByName(name) : nullptr;
    if (!widget) engine::Log::warningOnce("level screen: the layout has no widget '" + name + "'");
    return widget;
}

// Slots count from 0 but layout names from 1: prefix "main_skill", slot 1 and suffix "num_pic"
// give "main_skill2num_pic".
std::string numbered(const char* prefix, int slot, const char* suffix) {
    return prefix + std::to_string(slot + 1) + suffix;
}

void tag(engine::Widget* widget, int value) {
    if (widget) widget->setTag(value);
}

} // namespace

HudWidgets HudWidgets::find(engine::UILayer* ui) {
    HudWidgets hud;
    hud.root = ui ? ui->getRootWidget() : nullptr;
    hud.topPanel = lookUp(ui, "main_goal");
    hud.progressBar = lookUp(ui, "main_progress_bar");
    hud.goalIcon = lookUp(ui, "main_goal_pic");
    hud.goalCounter = lookUp(ui, "AtlasLabel_num");
    hud.score = lookUp(ui, "main_score");
    hud.pauseButton = lookUp(ui, "main_pause_bt");
    hud.add5Price = lookUp(ui, "add5_cornnumber");
    hud.levelCaption = lookUp(ui, "main_level_l");
    hud.starMarker = lookUp(ui, "Image_40");
    for (int slot = 0; slot < kSlots; ++slot) {
        hud.starHosts[slot] = lookUp(ui, numbered("main_star", slot, "_1"));
        hud.starMarks[slot] = lookUp(ui, numbered("main_star", slot, "_2"));
        hud.skillIcons[slot] = lookUp(ui, numbered("main_skill", slot, "_pic"));
        hud.skillBadges[slot] = lookUp(ui, numbered("main_skill", slot, "num_pic"));
        hud.skillNumbers[slot] = lookUp(ui, numbered("main_skill", slot, "_num"));
        hud.buyButtons[slot] = lookUp(ui, numbered("main_skill", slot, "_bt"));
        tag(hud.buyButtons[slot], kBuyTags[slot]);
        tag(hud.skillIcons[slot], kSkillTags[slot]);
    }
    tag(hud.pauseButton, kPauseTag);
    return hud;
}

void HudWidgets::setText(engine::Widget* widget, const std::string& text) {
    // The HUD sets its texts every frame; most frames change none.
    if (auto* atlas = dynamic_cast<engine::AtlasLabel*>(widget)) {
        // Comparing first avoids setting a text that is already shown.
        if (atlas->getStringValue() != text) atlas->setStringValue(text);
    } else if (auto* label = dynamic_cast<engine::Label*>(widget)) {
        if (label->getText() != text) label->setText(text);
    } else if (auto* button = dynamic_cast<engine::Button*>(widget)) {
        if (button->getTitleText() != text) button->setTitleText(text);
    } else if (widget) {
        engine::Log::warningOnce(std::string("level screen: widget '") + widget->getName() + "' cannot show a text");
    }
}

// On a 1400-unit screen with a 1280-unit layout the rise is 120: a child at y 640 moves to 760,
// while one at 639 stays. The shift is added to the current position and not remembered, so
// another call would move the same children again. A screen no taller than the layout changes
// nothing.
void HudWidgets::pinUpperHalfToTop(engine::Widget* root, float visibleHeight) {
    if (!root) return;
    const float layoutHeight = root->getContentSize().height > 0.f ? root->getContentSize().height : kLayoutHeight;
    const float rise = visibleHeight - layoutHeight;
    if (rise <= 0.f) return;
    for (engine::Node* child : root->getChildren()) {
        if (child->getPositionY() >= layoutHeight / 2.f) child->setPositionY(child->getPositionY() + rise);
    }
}
