/*
 * Moves skill stocks between GlobalData and the armed flags: change settles the old and the new
 * flags together, getStock only reads.
 */
#include "play/SkillArming.h"

#include "engine/base/SaturatingInt.h"
#include "save/GlobalData.h"

int SkillArming::getStock(int slot) const {
    if (!isSlot(slot)) return 0;
    return GlobalData::sharedGlobalData()->GetXXSkillNum(skillNumbers_[slot]);
}

void SkillArming::change(const std::array<bool, kSlots>& armed) {
    GlobalData* global = GlobalData::sharedGlobalData();
    std::array<int, kSlots> stocks{};
    for (int slot = 0; slot < kSlots; ++slot) {
        stocks[slot] = global->GetXXSkillNum(skillNumbers_[slot]);
        // A slot armed before and after keeps its stock: 5 goes to 6, then back to 5.
        if (armed_[slot]) stocks[slot] = engine::SaturatingInt::add(stocks[slot], 1);
        if (armed[slot]) stocks[slot] = engine::SaturatingInt::subtract(stocks[slot], 1);
    }
    armed_ = armed;
    for (int slot = 0; slot < kSlots; ++slot) global->SetXXSkillNum(skillNumbers_[slot], stocks[slot]);
}
