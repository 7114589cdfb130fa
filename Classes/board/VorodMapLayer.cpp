#include "board/VorodMapLayer.h"

#include <cfloat>
#include <cmath>

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/Bubbles.h"
#include "board/ContactListener.h"
#include "engine/animation/Armature.h"
#include "content/LevelPapasData.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/scene/Sprite.h"

namespace {

// Rows are this fraction of a cell width apart (not quite sqrt(3)/2).
constexpr double kRowSpacingFactor = 0.8657598394923444;
constexpr double kCellWidth = 65.0;
constexpr double kHalfCell = 32.5;
constexpr double kLeftMargin = 2.5;
constexpr float kLauncherY = 410.f;

const char* const kShapeFiles[] = {
    "cylinder/bubble.plist",          "cylinder/gem.plist",
    "cylinder/jar_gold.plist",        "cylinder/jar_green.plist",
    "cylinder/jar_purple.plist",      "cylinder/jar_gold_collide.plist",
    "cylinder/jar_green_collide.plist", "cylinder/jar_purple_collide.plist",
};

engine::Size visibleSize() { return engine::Director::getInstance().getVisibleSize(); }

b2Body* createAnchorBody(b2World* world) {
    const engine::Size visible = visibleSize();
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.allowSleep = false;
    def.position.Set(visible.width / 2.f / kPixelsPerMetre, visible.height / 2.f / kPixelsPerMetre);
    b2Body* body = world->CreateBody(&def);

    b2PolygonShape box;
    box.SetAsBox(visible.width / 2.f / kPixelsPerMetre, visible.height / 2.f / kPixelsPerMetre);
    box.m_radius = 0.01f;
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    fixture.friction = 0.9f;
    fixture.restitution = 0.1f;
    fixture.density = 0.1f;
    fixture.filter.categoryBits = BoardCategory::kBubble;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = -1;
    body->CreateFixture(&fixture);
    return body;
}

} // namespace

VorodMapLayer* VorodMapLayer::create(int level, DizurevevScene* scene, b2World* world) {
    return engine::createRef<VorodMapLayer>(level, scene, world);
}

bool VorodMapLayer::init(int level, DizurevevScene* scene, b2World* world) {
    if (!engine::Layer::init()) return false;
    if (!world) {
        engine::Log::error("VorodMapLayer: no physics world given");
        return false;
    }
    landingCell_ = FloatRowCol{};
    world_ = world;
    gameScene_ = scene;
    level_ = level;
    readScreenLayout();

    bubbleContainer_ = engine::Layer::create();
    addChild(bubbleContainer_, 5000);

    engine::PhysicsShapeCache& shapes = engine::PhysicsShapeCache::getInstance();
    shapes.removeAllShapes();
    LevelPapasData::getInstance()->InitLveleData(level);
    for (const char* file : kShapeFiles) shapes.addShapesWithFile(file);

    initBox2d();

    const float launcherX = isWideScreen_ ? designWidth_ / 2.f : visibleSize().width / 2.f;
    launcherSprite_ = engine::Sprite::create("other/transmit1.png");
    launcherSprite_->setPosition(launcherX, kLauncherY);
    addChild(launcherSprite_);

    if (isWideScreen_) setPosition((visibleSize().width - designWidth_) / 2.f, 0.f);
    return true;
}

void VorodMapLayer::readScreenLayout() {
    // Without wide-screen values the board fills the visible width.
    designWidth_ = visibleSize().width;
    isWideScreen_ = false;
}

VorodMapLayer::~VorodMapLayer() {
    // The listener goes first: destroying the world may still report ended
    // contacts to it.
    if (world_) world_->SetContactListener(nullptr);
    delete contactListener_;
    delete world_;
    for (engine::Node*& marker : wallMarkers_) engine::safeRelease(marker);
}

void VorodMapLayer::SetGameScene(DizurevevScene* scene) {
    gameScene_ = scene;
    if (contactListener_) contactListener_->SetGameScene(scene);
}

engine::Vec2 VorodMapLayer::getPosByRowAndCol(int row, int col) const {
    const double height = visibleSize().height;
    const double x = kHalfCell + kCellWidth * col + kHalfCell * (row % 2) + kLeftMargin;
    const double y = height - (kCellWidth * row * kRowSpacingFactor + kHalfCell) + scrollOffset_;
    return {static_cast<float>(x), static_cast<float>(y)};
}

FloatRowCol VorodMapLayer::GetRowColByPos(int x, int y) const {
    const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
    float best = FLT_MAX;
    FloatRowCol result{0.f, 0.f};
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            if (bubbleGrid_[row][col]) continue;
            const float distance = getPosByRowAndCol(row, col).distance(point);
            if (distance <= best) {
                best = distance;
                result = {static_cast<float>(row), static_cast<float>(col)};
            }
        }
    }
    return result;
}

FloatRowCol VorodMapLayer::GetRowColByPos(int x, int y, const engine::Vec2&) const {
    return GetRowColByPos(x, y);
}

engine::Vec2 VorodMapLayer::getReadyPos(int slot) const {
    const engine::Vec2 launcher = launcherSprite_->getPosition();
    const float width = launcherSprite_->getContentSize().width;
    switch (slot) {
    case 1: return launcher + engine::Vec2(5.f, 50.f);
    case 2: return launcher + engine::Vec2(width / 4.f + 7.f, -37.f);
    case 9: return launcher + engine::Vec2(-width / 4.f - 2.f, -42.f);
    case 10: return launcher + engine::Vec2(-width / 4.f + 3.f, -30.f);
    default: return {};
    }
}

bool VorodMapLayer::GetRowColIsNullByPos(int x, int y) const {
    constexpr float kBlockDistance = 51.5f;
    const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
    std::vector<RowCol> around;
    for (const Bubbles* bubble : boardBubbles_) {
        // Air lets the shot through; a bubble without springs has no picture.
        if (bubble->getKind() == BubbleKind::Air || !bubble->getHasJoint()) continue;
        const engine::Armature* picture = bubble->getArmature();
        const engine::Vec2 at = picture ? picture->getPosition() : engine::Vec2();
        if (point.distance(at + engine::Vec2(0.f, scrollOffset_)) < kBlockDistance) return false;
        if (bubble->getData().lowRowFlag > 0 || bubble->getKind() == BubbleKind::Gem) {
            around.clear();
            GetAround(bubble->getRowIndex(), bubble->getColumnIndex(), around);
            for (const RowCol& cell : around) {
                if (point.distance(getPosByRowAndCol(cell.row, cell.col)) < kBlockDistance) return false;
            }
        }
    }
    return true;
}

Bubbles* VorodMapLayer::getBubbleAt(int row, int col) const {
    return IsValidPos(row, col) ? bubbleGrid_[row][col] : nullptr;
}

bool VorodMapLayer::placeBubble(int row, int col, Bubbles* bubble) {
    if (!bubble) return false;
    if (!IsValidPos(row, col)) {
        engine::Log::warning(engine::formatString("board: cell (%d, %d) is outside the grid", row, col));
        return false;
    }
    if (bubbleGrid_[row][col]) {
        engine::Log::warning(engine::formatString("board: cell (%d, %d) is already taken", row, col));
        return false;
    }
    bubbleGrid_[row][col] = bubble;
    boardBubbles_.push_back(bubble);
    return true;
}

void VorodMapLayer::clearCell(int row, int col) {
    if (!IsValidPos(row, col)) return;
    Bubbles* bubble = bubbleGrid_[row][col];
    bubbleGrid_[row][col] = nullptr;
    if (!bubble) return;
    for (auto it = boardBubbles_.begin(); it != boardBubbles_.end(); ++it) {
        if (*it == bubble) {
            boardBubbles_.erase(it);
            break;
        }
    }
}

NewVorodDown* VorodMapLayer::getDownObjectAt(int row, int col) const {
    return IsValidPos(row, col) ? downGrid_[row][col] : nullptr;
}

void VorodMapLayer::setDownObjectAt(int row, int col, NewVorodDown* tile) {
    if (IsValidPos(row, col)) downGrid_[row][col] = tile;
}

void VorodMapLayer::initBox2d() {
    contactListener_ = new ContactListener();
    contactListener_->SetGameScene(gameScene_);
    contactListener_->SetMapLayer(this);
    world_->SetContactListener(contactListener_);

    anchorBody_ = createAnchorBody(world_);
    secondAnchorBody_ = createAnchorBody(world_);

    const engine::Size visible = visibleSize();
    const float topX = (isWideScreen_ ? designWidth_ : visible.width) / 2.f / kPixelsPerMetre;
    const float topY = std::floor(visible.height) / kPixelsPerMetre + 0.5f;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(topX, topY);
    topBody_ = world_->CreateBody(&def);

    engine::Sprite* topPicture = engine::Sprite::create("other/heand.png");
    topPicture->setTag(BoardTag::kTopBody);
    topPicture->setPosition(topX * kPixelsPerMetre, topY * kPixelsPerMetre);
    addChild(topPicture);
    setNodeOfBody(topBody_, topPicture);

    b2PolygonShape box;
    box.SetAsBox((visible.width - 10.f) / 2.f / kPixelsPerMetre, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 2000.f;
    fixture.friction = 0.f;
    fixture.restitution = 0.f;
    fixture.filter.categoryBits = BoardCategory::kStatic;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    topBody_->CreateFixture(&fixture);

    b2WeldJointDef weld;
    weld.Initialize(anchorBody_, topBody_, topBody_->GetWorldCenter());
    world_->CreateJoint(&weld);

    world_->SetAllowSleeping(true);
}

void VorodMapLayer::setBroundBox() {
    if (wallBody_) return;
    const engine::Size visible = visibleSize();
    const float width = std::floor(visible.width);
    const float height = std::floor(visible.height);
    const float rightX = (isWideScreen_ ? designWidth_ : visible.width) / kPixelsPerMetre;
    const float top = 10.f * height / kPixelsPerMetre;

    b2BodyDef def;
    wallBody_ = world_->CreateBody(&def);

    b2EdgeShape edge;
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.density = 0.f;

    edge.SetTwoSided(b2Vec2(0.f, 0.f), b2Vec2(width / kPixelsPerMetre, 0.f));
    wallBody_->CreateFixture(&fixture);

    const b2Vec2 sides[2][2] = {{b2Vec2(0.f, top), b2Vec2(0.f, 0.f)}, {b2Vec2(rightX, top), b2Vec2(rightX, 0.f)}};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* marker = engine::Sprite::create();
        marker->setTag(BoardTag::kSideWall);
        marker->retain();
        wallMarkers_[i] = marker;
        edge.SetTwoSided(sides[i][0], sides[i][1]);
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(marker);
        wallBody_->CreateFixture(&fixture);
    }
}
