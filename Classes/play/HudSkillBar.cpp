/*
 * Shows the three skill slots of the HUD and switches each between a stock display and a buy
 * button. build must run first: it copies the widget pointers and takes the skill numbers that
 * refresh later uses to ask GlobalData for the stocks. refresh passes these to show, which can
 * also be called directly with other values. The widgets are not owned here, and a null one is
 * skipped.
 */
#include "play/HudSkillBar.h"

#include <algorithm>
#include <string>

#include "content/UiConfig.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "save/GlobalData.h"

void HudSkillBar::build(const HudWidgets& widgets, const UiConfig& config) {
    icons_ = widgets.skillIcons;
    badges_ = widgets.skillBadges;
    numbers_ = widgets.skillNumbers;
    buyButtons_ = widgets.buyButtons;
    const SELECTEDSKILL& skills = config.mainSkill;
    skillNumbers_ = {skills.first, skills.second, skills.three};
    const float scales[kSlots] = {skills.fscal, skills.sscal, skills.tscal};
    for (int slot = 0; slot < kSlots; ++slot) loadIcon(slot, config, scales[slot]);
}

// A skill number outside the table, or one without parameters, is logged and leaves the icon's
// picture, scale and touch setting as they were.
void HudSkillBar::loadIcon(int slot, const UiConfig& config, float scale) {
    engine::Widget* icon = icons_[slot];
    if (!icon) return;
    const int skill = skillNumbers_[slot];
    if (skill < 0 || skill >= static_cast<int>(config.skillItems.size()) || config.skillItems[skill].param.empty()) {
        engine::Log::warningOnce("level screen: skill " + std::to_string(skill) + " has no icon in the configuration");
        return;
    }
    const std::string& picture = config.skillItems[skill].param.front().picpath;
    // The layout may use either an image or a button as the icon; another widget type keeps its
    // picture but still gets the scale and touch.
    if (auto* image = dynamic_cast<engine::ImageView*>(icon)) {
        image->loadTexture(picture);
    } else if (auto* button = dynamic_cast<engine::Button*>(icon)) {
        button->loadTextureNormal(picture);
    }
    icon->setScale(scale);
    icon->setTouchEnabled(true);
}

void HudSkillBar::refresh() {
    GlobalData* global = GlobalData::sharedGlobalData();
    std::array<int, kSlots> stocks{};
    for (int slot = 0; slot < kSlots; ++slot) stocks[slot] = global->GetXXSkillNum(skillNumbers_[slot]);
    show(stocks);
}

// Stocks {2, 0, -1} give slot 0 its badge and the number 2, while slots 1 and 2 hide both and show
// an enabled buy button.
void HudSkillBar::show(const std::array<int, kSlots>& stocks) {
    for (int slot = 0; slot < kSlots; ++slot) {
        const int stock = std::max(stocks[slot], 0);
        const bool inStock = stock > 0;
        if (badges_[slot]) badges_[slot]->setVisible(inStock);
        if (numbers_[slot]) {
            numbers_[slot]->setVisible(inStock);
            HudWidgets::setText(numbers_[slot], std::to_string(stock));
        }
        if (engine::Widget* buy = buyButtons_[slot]) {
            buy->setVisible(!inStock);
            buy->setEnabled(!inStock);
        }
    }
}
