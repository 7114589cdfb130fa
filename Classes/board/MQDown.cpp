/*
 * Builds one static round obstacle and runs its animation, scoring and removal. The holder sprite
 * ties the parts together: it carries the armature and is the node the physics body points to.
 * Growing, recolouring and hits each play one movement, and onMovementEnded then falls back to the
 * idle loop. Removal destroys the body at once but leaves the node on screen until its last
 * movement completes. From then on removing_ blocks the other movements, so nothing can cut the
 * last one short.
 */
#include "board/MQDown.h"

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/BoardRules.h"
#include "board/Bubbles.h"
#include "board/LevelReport.h"
#include "board/SoundCues.h"
#include "board/VorodMapLayer.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kSlotCount = 6;
constexpr float kSlotX[kSlotCount] = {100.f, 210.f, 250.f, 490.f, 560.f, 640.f};
constexpr float kSlotY[kSlotCount] = {470.f, 420.f, 510.f, 420.f, 520.f, 430.f};


// Above this combo every level pays its higher base.
constexpr int kLongCombo = 4;
// From this many hits on a bubble the points double.
constexpr int kDoublingHits = 4;

// Levels other than 1 and 2 pay as level 3.
int basePoints(int level, bool longCombo) {
    switch (level) {
    case 1: return longCombo ? 25 : 10;
    case 2: return longCombo ? 50 : 25;
    default: return longCombo ? 100 : 50;
    }
}

} // namespace

engine::Vec2 MQDown::slotPosition(int slot) {
    if (slot < 0 || slot >= kSlotCount) return {};
    return {kSlotX[slot], kSlotY[slot]};
}

MQDown* MQDown::create(int slot, VorodMapLayer* board) { return engine::createRef<MQDown>(slot, board); }

const std::vector<std::string>& MQDown::armatureFiles() {
    static const std::vector<std::string> files = {
        "tx_effect/tx_maoqiu_hong/tx_maoqiu_hong.ExportJson",
        "tx_effect/tx_maoqiu_huang/tx_maoqiu_huang.ExportJson",
        "tx_effect/tx_maoqiu_lan/tx_maoqiu_lan.ExportJson",
    };
    return files;
}

bool MQDown::init(int slot, VorodMapLayer* board) {
    if (!engine::Node::init()) return false;
    if (slot < 0 || slot >= kSlotCount) {
        engine::Log::error(engine::formatString("fur ball: no slot %d (0 to 5)", slot));
        return false;
    }
    if (!board || !board->getWorld()) {
        engine::Log::error("fur ball: no board or no physics world");
        return false;
    }
    // CreateBody gives no body in a locked world, and createBody would then add its fixture
    // through a null pointer.
    if (board->getWorld()->IsLocked()) {
        engine::Log::error("fur ball: not made while the world is stepping");
        return false;
    }
    slot_ = slot;
    board_ = board;
    world_ = board->getWorld();
    level_ = 1;
    // A level opened without the loading screen has not registered them yet.
    for (const std::string& file : armatureFiles()) engine::ArmatureDataManager::getInstance().addArmatureFileInfo(file);

    const engine::Vec2 at = slotPosition(slot);
    // The holder must exist before the next steps: replaceAnimation adds the armature to it and
    // createBody stores it as the body's node.
    holder_ = engine::Sprite::create();
    holder_->setTag(kHolderTag);
    holder_->setPosition(at);
    addChild(holder_);
    replaceAnimation();
    playMovement("_Add");
    createBody(at);
    return true;
}

void MQDown::createBody(const engine::Vec2& position) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(position.x * kMetresPerPixel, position.y * kMetresPerPixel);
    body_ = world_->CreateBody(&def);
    // The contact listener recognises a fur ball by the tag of this node.
    setNodeOfBody(body_, holder_);

    b2CircleShape circle;
    circle.m_radius = kRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.2f;
    // Box2D multiplies the two frictions under a root and takes the larger restitution, so a hit
    // has no friction and a bounce of at least 0.8.
    fixture.friction = 0.f;
    fixture.restitution = 0.8f;
    fixture.isSensor = false;
    fixture.filter.categoryBits = BoardCategory::kFalling;
    fixture.filter.maskBits = BoardCategory::kFallingMask;
    body_->CreateFixture(&fixture);
}

const char* MQDown::colourName() const {
    switch (level_) {
    case 1: return "tx_maoqiu_lan";
    case 2: return "tx_maoqiu_huang";
    default: return "tx_maoqiu_hong";
    }
}

// The new armature stands still until a caller plays a movement. If it can't be created,
// animation_ stays null and playMovement does nothing.
void MQDown::replaceAnimation() {
    if (animation_) animation_->removeFromParent();
    animation_ = engine::Armature::create(colourName());
    if (!animation_) return;
    holder_->addChild(animation_, kAnimationZOrder, kAnimationTag);
    animation_->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature*, engine::MovementEventType type, const std::string& movementId) {
            if (type == engine::MovementEventType::Complete) onMovementEnded(movementId);
        });
}

void MQDown::playMovement(const char* suffix) {
    // At level 2 the suffix "_Hit" gives "tx_maoqiu_huang_Hit". The prefix follows level_, so the
    // armature has to be replaced whenever the level changes.
    if (animation_) animation_->getAnimation()->play(std::string(colourName()) + suffix);
}

void MQDown::onMovementEnded(const std::string& movementId) {
    const std::string colour = colourName();
    if (!removing_) {
        // The idle loop itself only ends when its movement is missing;
        // playing it again would end again at once, every frame.
        if (movementId == colour + "_Static") return;
        // Growing and hits end in the idle loop of the colour it has now.
        playMovement("_Static");
        return;
    }
    // A hit or growth movement that ends after removal began is ignored; only the removal movement
    // takes the node away.
    if (movementId != colour + "_Remove") return;
    animation_->getAnimation()->setMovementEventCallFunc(nullptr);
    // Autoreleased, not released: this runs inside the armature's own step.
    retain();
    removeFromParent();
    autorelease();
}

LevelReport* MQDown::levelLayer() const { return board_ ? board_->getLevelLayer() : nullptr; }

void MQDown::addScore(Bubbles* bubble) {
    if (!bubble) return;
    // The count belongs to the bubble, not to this ball, so hits on different fur balls add up.
    const int hits = bubble->getNum() + 1;
    bubble->setNum(hits);
    const BoardRules* rules = board_ ? board_->getRules() : nullptr;
    const bool longCombo = rules && rules->getComboCount() > kLongCombo;
    // At level 2 with a combo of 3, a bubble's third hit pays 25 * 3 = 75 and its fourth 25 * 4 *
    // 2 = 200. With a combo of 5 the fourth pays 50 * 4 * 2 = 400.
    int points = basePoints(level_, longCombo) * hits;
    if (hits >= kDoublingHits) points *= 2;
    if (LevelReport* level = levelLayer()) {
        level->addBigScore(points, holder_->getPosition());
        level->getSounds().musicCollideMao();
    }
    playHit();
}

void MQDown::addLevel() {
    if (removing_ || level_ >= 3) return;
    ++level_;
    replaceAnimation();
    playMovement("_Add");
}

void MQDown::changeToHong() {
    if (removing_) return;
    // Jumps straight to the top level from any other, and addLevel then has no effect.
    level_ = 3;
    replaceAnimation();
    playMovement("_Add02");
}

void MQDown::playHit() {
    if (removing_) return;
    playMovement("_Hit");
}

void MQDown::removeMaoQiu() {
    if (removing_) return;
    if (body_) {
        if (world_->IsLocked()) {
            // Nothing has changed yet at this point, so the call can be repeated after the step.
            engine::Log::error("fur ball: not removed while the world is stepping");
            return;
        }
        for (b2JointEdge* edge = body_->GetJointList(); edge;) {
            // The edge is part of the joint and goes with it, so the next one is read first.
            b2JointEdge* next = edge->next;
            world_->DestroyJoint(edge->joint);
            edge = next;
        }
        world_->DestroyBody(body_);
        body_ = nullptr;
    }
    // Set before the movement starts, because onMovementEnded reads it to tell removal from play.
    removing_ = true;
    // Without an armature no movement would ever complete, so the node leaves now.
    if (!animation_) {
        retain();
        removeFromParent();
        autorelease();
        return;
    }
    playMovement("_Remove");
}
