/*
 * Shows one catalogue object as an animated node: init looks up its record by the entry's key and
 * starts the idle movement, and playHit interrupts that with a flash. The scroller sets its
 * position and cell after creation.
 */
#include "board/NewVorodDown.h"

#include "content/DownVorod.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"

NewVorodDown* NewVorodDown::create(const DOWNDATA& entry, VorodMapLayer* board) {
    return engine::createRef<NewVorodDown>(entry, board);
}

bool NewVorodDown::init(const DOWNDATA& entry, VorodMapLayer* board) {
    if (!engine::Node::init()) return false;
    board_ = board;
    DownVorod* catalogue = DownVorod::SharedDownDate();
    catalogue->initData();
    // An unknown key falls back to the catalogue's last row.
    data_ = catalogue->GetDownDateByKey(entry.key);
    // A missing armature is an empty node, so the tile still takes its cell.
    armature_ = engine::Armature::create(data_.animationName);
    if (!armature_) return false;
    addChild(armature_, 2, kArmatureTag);
    armature_->getAnimation()->play(data_.animationName + "_Static");
    return true;
}

void NewVorodDown::playHit() {
    if (!armature_) return;
    engine::ArmatureAnimation* animation = armature_->getAnimation();
    // The handler is set before the movement starts, so that its end is not missed. It works on
    // the armature passed in and holds no pointer to this node.
    animation->setMovementEventCallFunc(
        [](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
            if (type == engine::MovementEventType::Complete && movement == "tx_star_Hit") {
                armature->getAnimation()->play("tx_star_Static");
            }
        });
    animation->play("tx_star_Hit");
}
