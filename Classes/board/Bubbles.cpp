#include "board/Bubbles.h"

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/VorodMapLayer.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsShapeCache.h"

namespace {

constexpr float kSpringFrequencyHz = 2.8f;
constexpr float kSpringDampingRatio = 0.f;
constexpr int kRowsSearchedForColours = 8;

} // namespace

Bubbles* Bubbles::create(const BUBBLE_DATA& data, VorodMapLayer* board) {
    return engine::createRef<Bubbles>(data, board);
}

bool Bubbles::init(const BUBBLE_DATA& data, VorodMapLayer* board) {
    if (!engine::Node::init()) return false;
    data_ = data;
    board_ = board;
    rowIndex_ = -1;
    columnIndex_ = -1;
    return true;
}

int Bubbles::getBoardRow(const VorodMapLayer& board) {
    for (int row = 0; row < kBoardRows; ++row) {
        bool empty = true;
        for (int col = 0; col < columnsInRow(row) && empty; ++col) empty = board.getBubbleAt(row, col) == nullptr;
        if (empty) return row;
    }
    return 0;
}

int Bubbles::chooseChance(const VorodMapLayer& board, std::vector<ObjChance>& chances, long draw) {
    if (chances.empty()) return -1;
    for (ObjChance& chance : chances) chance.found = false;
    const int firstEmpty = getBoardRow(board);
    std::vector<int> candidates;
    for (size_t i = 0; i < chances.size(); ++i) {
        ObjChance& chance = chances[i];
        for (int row = firstEmpty - 1; row >= 0 && row >= firstEmpty - kRowsSearchedForColours && !chance.found; --row) {
            for (int col = 0; col < columnsInRow(row); ++col) {
                const Bubbles* bubble = board.getBubbleAt(row, col);
                if (bubble && bubble->getKey() == chance.Key) {
                    candidates.push_back(static_cast<int>(i));
                    chance.found = true;
                    break;
                }
            }
        }
    }
    if (candidates.empty()) {
        for (size_t i = 0; i < chances.size(); ++i) candidates.push_back(static_cast<int>(i));
    }
    // Single precision, as the dealing has always been computed.
    const float n = static_cast<float>(candidates.size());
    int index = static_cast<int>(static_cast<float>(draw) * (1.f / 2147483648.f) * n);
    if (index >= static_cast<int>(candidates.size()) || index < 0) index = 0;
    return candidates[static_cast<size_t>(index)];
}

std::string Bubbles::armatureName() const {
    if (!isGemPattern()) return data_.animationName;
    return engine::formatString(data_.animationName.c_str(), data_.gemColor);
}

engine::Vec2 Bubbles::homePosition() const {
    if (!board_) return {};
    if (rowIndex_ == -1 && columnIndex_ == -1) return board_->getReadyPos(slot_);
    return board_->getPosByRowAndCol(rowIndex_, columnIndex_);
}

void Bubbles::initBody(b2World* world, b2Body* springAnchor, const RowCol& cell, bool onBoard, int slot) {
    onBoard_ = onBoard;
    world_ = world;
    springAnchor_ = springAnchor;
    rowIndex_ = cell.row;
    columnIndex_ = cell.col;
    slot_ = slot;
    // A gem placeholder (flag other than 0) has neither picture nor body.
    if (isGemPattern() && data_.gemFlag != 0) return;
    if (!isGemPattern() && data_.animationMode != "0") return;

    const std::string name = armatureName();
    armature_ = engine::Armature::create(name);
    if (!armature_) return;
    armature_->setTag(BoardTag::kBubblePicture);
    addChild(armature_, 2);
    armature_->getAnimation()->play(name + "_Static", -1, -1, -1, engine::ArmatureAnimation::kMovementEasing);
    createBody();
    if (body_ && board_) {
        const b2Vec2 at = body_->GetPosition();
        armature_->setPosition(at.x * kPixelsPerMetre, at.y * kPixelsPerMetre - board_->getScrollOffset());
    }
}

void Bubbles::createBody() {
    if (body_ || !world_ || world_->IsLocked()) return;
    const engine::Vec2 p = homePosition();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.awake = true;
    def.allowSleep = true;
    def.fixedRotation = false;
    def.bullet = false;
    def.gravityScale = onBoard_ ? 1.f : 0.f;
    def.position.Set(p.x * kMetresPerPixel, p.y * kMetresPerPixel);

    if (isGemPattern()) {
        def.gravityScale = 1.f;
        body_ = world_->CreateBody(&def);
        engine::PhysicsShapeCache& shapes = engine::PhysicsShapeCache::getInstance();
        shapes.addFixturesToBody(body_, "gem");
        if (armature_) armature_->setAnchorPoint(shapes.anchorPointForShape("gem"));
    } else {
        body_ = world_->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = onBoard_ ? 1.f : 0.5625f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = onBoard_ ? 1.2f : 0.f;
        fixture.friction = 0.f;
        fixture.restitution = onBoard_ ? 0.f : 1.f;
        fixture.filter.categoryBits = BoardCategory::kBubble;
        fixture.filter.maskBits = 0xFFFF;
        fixture.filter.groupIndex = 0;
        body_->CreateFixture(&fixture);
    }
    setNodeOfBody(body_, armature_);
    if (armature_) armature_->setPosition(p);
    addJoint(p);
}

void Bubbles::removeBody() {
    if (!body_) return;
    if (world_ && !world_->IsLocked()) world_->DestroyBody(body_);
    body_ = nullptr;
    hasJoint_ = false;
}

void Bubbles::addJoint(const engine::Vec2& point) {
    if (!body_ || !springAnchor_ || !world_) return;
    const b2Vec2 p(point.x * kMetresPerPixel, point.y * kMetresPerPixel);
    const b2Vec2 c = body_->GetWorldCenter();
    const b2Vec2 pairs[4][2] = {
        {p + b2Vec2(-0.2f, -0.2f), c + b2Vec2(-0.1f, -0.1f)},
        {p + b2Vec2(0.2f, 0.2f), c + b2Vec2(0.1f, 0.1f)},
        {p + b2Vec2(-0.2f, 0.2f), c + b2Vec2(-0.1f, 0.1f)},
        {p + b2Vec2(0.2f, -0.2f), c + b2Vec2(0.1f, -0.1f)},
    };
    for (const auto& pair : pairs) {
        b2DistanceJointDef spring;
        spring.Initialize(springAnchor_, body_, pair[0], pair[1]);
        spring.collideConnected = true;
        b2LinearStiffness(spring.stiffness, spring.damping, kSpringFrequencyHz, kSpringDampingRatio, springAnchor_,
                          body_);
        world_->CreateJoint(&spring);
    }
    hasJoint_ = true;
}

void Bubbles::removeJoint() {
    if (!body_ || !world_) return;
    while (b2JointEdge* edge = body_->GetJointList()) world_->DestroyJoint(edge->joint);
    hasJoint_ = false;
}

void Bubbles::concealBody() {
    if (!body_) return;
    removeJoint();
    removeBody();
    setIsShow(false);
    if (armature_) armature_->setVisible(false);
}

void Bubbles::showBody() {
    if (body_) return;
    setIsShow(true);
    if (armature_) armature_->setVisible(true);
    onBoard_ = true;
    createBody();
}

void Bubbles::showBody2() {
    if (body_) return;
    onBoard_ = true;
    createBody();
}
