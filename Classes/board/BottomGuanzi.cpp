#include "board/BottomGuanzi.h"

#include <new>

#include "board/MQDown.h"
#include "board/VorodMapLayer.h"

BottomGuanzi* BottomGuanzi::create(VorodMapLayer* board) {
    BottomGuanzi* jars = new (std::nothrow) BottomGuanzi();
    if (jars && jars->Init(board)) {
        jars->autorelease();
        return jars;
    }
    delete jars;
    return nullptr;
}

bool BottomGuanzi::Init(VorodMapLayer* board) {
    if (!engine::Node::init()) return false;
    board_ = board;
    world_ = board ? board->getWorld() : nullptr;
    return true;
}

void BottomGuanzi::playTubeBall(int) {}
void BottomGuanzi::addMaoQiu() {}
void BottomGuanzi::deleteMaoQiu() {}
void BottomGuanzi::removeMaoQiuCheck(MQDown*) {}
MQDown* BottomGuanzi::getMaoQiu(int slot) const { return slot >= 0 && slot < kSlotCount ? slots_[slot] : nullptr; }
engine::Armature* BottomGuanzi::getTube(int jar) const { return jar >= 0 && jar < 5 ? tubes_[jar] : nullptr; }
void BottomGuanzi::initGatherBody() {}
void BottomGuanzi::initCollideBody() {}
