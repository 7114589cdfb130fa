#pragma once
#include <array>

// The armed flags of the three in-level skills and the rule that keeps the
// stocks honest: arming a skill takes one from its stock at once, arming
// another before the shot gives the first one back, and firing keeps it
// spent (the flags are only cleared). Stocks live in GlobalData, by the
// skill number of each slot.
class SkillArming {
public:
    static constexpr int kSlots = 3;

    void setSkillNumbers(const std::array<int, kSlots>& numbers) { skillNumbers_ = numbers; }
    int getSkillNumber(int slot) const { return isSlot(slot) ? skillNumbers_[slot] : -1; }

    // changeUseSkillFlag: every slot armed now gets 1 back, every slot asked
    // for gives 1, and the flags become the ones asked for.
    void change(const std::array<bool, kSlots>& armed);
    // cleanUseSkillFlag: a shot was fired; nothing is given back.
    void clean() { armed_ = {}; }

    bool isArmed(int slot) const { return isSlot(slot) && armed_[slot]; }
    const std::array<bool, kSlots>& getArmed() const { return armed_; }
    // The saved stock of the slot's skill (may be negative; shown as 0).
    int getStock(int slot) const;

private:
    static bool isSlot(int slot) { return slot >= 0 && slot < kSlots; }

    std::array<int, kSlots> skillNumbers_{};
    std::array<bool, kSlots> armed_{};
};
