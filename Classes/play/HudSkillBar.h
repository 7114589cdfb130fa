#pragma once
#include <array>

#include "play/HudWidgets.h"

class UiConfig;

// The three in-level skills on the HUD (bomb, fireball, colour ball): each
// slot's icon, its stock badge and number, and its buy button. A slot with
// stock shows the badge; an empty slot shows the buy button instead. The
// stock of a slot is the saved stock of its skill number ("mainskill").
class HudSkillBar {
public:
    static constexpr int kSlots = HudWidgets::kSlots;

    // Takes the slots' widgets, skill numbers and icons.
    void build(const HudWidgets& widgets, const UiConfig& config);
    // Reads the stocks (GlobalData) and shows them.
    void refresh();
    // A negative stock shows as 0.
    void show(const std::array<int, kSlots>& stocks);

    int getSkillNumber(int slot) const { return slot >= 0 && slot < kSlots ? skillNumbers_[slot] : -1; }

private:
    void loadIcon(int slot, const UiConfig& config, float scale);

    std::array<engine::Widget*, kSlots> icons_{};
    std::array<engine::Widget*, kSlots> badges_{};
    std::array<engine::Widget*, kSlots> numbers_{};
    std::array<engine::Widget*, kSlots> buyButtons_{};
    std::array<int, kSlots> skillNumbers_{};
};
