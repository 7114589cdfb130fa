#include "board/MQDown.h"

MQDown* MQDown::create(int slot, VorodMapLayer* board) { return engine::createRef<MQDown>(slot, board); }

bool MQDown::init(int slot, VorodMapLayer* board) {
    if (!engine::Node::init()) return false;
    slot_ = slot;
    board_ = board;
    return true;
}

void MQDown::addScore(Bubbles*) {}
void MQDown::addLevel() {}
void MQDown::changeToHong() {}
void MQDown::removeMaoQiu() {}
void MQDown::playHit() {}
