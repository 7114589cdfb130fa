/*
 * Decides whether a touch on a skill icon clicks, opens the shop, or arms the skill and changes
 * the shooter bubble.
 */
#include "play/LevelSkills.h"

#include "board/Bubbles.h"
#include "board/VorodMapLayer.h"
#include "play/DizurevevLayer.h"
#include "save/SoundControl.h"

bool LevelSkills::canUseSkill() const {
    const VorodMapLayer* board = layer_.getMapLayer();
    return board && board->getLauncher().getShooterBubble() && board->getIsReadyForPlay() && !board->getLauncher().getIsShooterBusy() &&
           !board->getLauncher().getIsExchanging() && layer_.getLaveBubbleNum() > 0 &&
           layer_.getEnd().isGoalOpen();
}

void LevelSkills::useSkill(int slot) {
    if (slot < 0 || slot >= kSlots || !canUseSkill()) return;
    // Tested before the stock: arming spends it, so a skill armed with its last item would
    // otherwise open the shop.
    if (arming_.isArmed(slot)) {
        SoundControl::sharedSoundControl()->playEffect("selectprop");
        return;
    }
    if (arming_.getStock(slot) <= 0) {
        layer_.getDialogs().addBuyUi(arming_.getSkillNumber(slot));
        return;
    }
    SoundControl::sharedSoundControl()->playEffect("selectprop");
    // Just the chosen slot is true, so change() receives the other slots as not armed.
    std::array<bool, kSlots> armed{};
    armed[slot] = true;
    arming_.change(armed);
    // Needs no null check, because canUseSkill() has already found the board and a shooter bubble.
    Bubbles* shooter = layer_.getMapLayer()->getLauncher().getShooterBubble();
    switch (slot) {
    case 0: shooter->changeToZhaDan(); break;
    case 1: shooter->changeToHuoQiu(); break;
    default: shooter->changeToCaiQiu(); break;
    }
}
