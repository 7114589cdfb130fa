/*
 * Keeps the rules object it is given and the board read from it, and answers the bubble-kind hooks
 * neutrally: the void ones do nothing and the two bool ones return false.
 */
#include "rules/SpecialBubbleRules.h"

#include "rules/RemoveLogic.h"

// The board is read once, here, so it stays null when the rules object is null or has no board
// yet.
SpecialBubbleRules::SpecialBubbleRules(RemoveLogic* rules) : rules_(rules), board_(rules ? rules->getBoard() : nullptr) {}

void SpecialBubbleRules::disposeKongqiBall() {}
void SpecialBubbleRules::disposeGemBall() {}
void SpecialBubbleRules::disposeShanDianBall() {}
bool SpecialBubbleRules::disposeHeiDongBall() { return false; }
void SpecialBubbleRules::disposeHuoQiuBall() {}
void SpecialBubbleRules::disposeZhaDanBall() {}
void SpecialBubbleRules::disposeCaiQiuBall() {}
void SpecialBubbleRules::disposeMaoQiuBall() {}
bool SpecialBubbleRules::checkLightningBall(Bubbles*) { return false; }
void SpecialBubbleRules::checkRoundBall(Bubbles*) {}
void SpecialBubbleRules::checkRoundYunDuo(Bubbles*) {}
void SpecialBubbleRules::checkGroundGem(Bubbles*) {}
void SpecialBubbleRules::disposeGemBall(Bubbles*, Bubbles*) {}
