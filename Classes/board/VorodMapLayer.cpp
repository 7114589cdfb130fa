/*
 * Runs the board of one level: it builds the Box2D anchors, top bar and walls, maps grid cells to
 * pixels and back, and turns touches into shots and launcher swaps. On each frame the world steps,
 * pictures take the positions of their bodies, and then the scroller, the removal logic, the aim
 * guide and the launcher act on the result. A shot starts in fireAt, which gives the shooter's
 * body a velocity and calls createReadyBubble; upReadyBubble finishes that promotion some frames
 * later. The flags shooterBusy_, promotionPending_ and exchanging_ keep shots, promotions and
 * swaps from overlapping. init() has to come first, as it sets the world, the layout and the
 * bodies that the rest relies on.
 */
#include "board/VorodMapLayer.h"

#include <cfloat>
#include <cmath>

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/BottomGuanzi.h"
#include "board/Bubbles.h"
#include "board/ContactListener.h"
#include "board/MoveLayer.h"
#include "board/spotContainer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/animation/Armature.h"
#include "content/LevelPapasData.h"
#include "content/NewBData.h"
#include "content/UpBubble.h"
#include "save/GlobalData.h"
#include "engine/base/Log.h"
#include "play/DizurevevScene.h"
#include "rules/RemoveLogic.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/scene/Sprite.h"

namespace {

// Rows are this fraction of a cell width apart (not quite sqrt(3)/2).
constexpr double kRowSpacingFactor = 0.8657598394923444;
// Eleven columns of 65 plus a margin of 2.5 on each side make 720: column 10 of an even row is
// centred at 685 and ends at 717.5.
constexpr double kCellWidth = 65.0;
constexpr double kHalfCell = 32.5;
constexpr double kLeftMargin = 2.5;
constexpr float kLauncherY = 410.f;

constexpr int kVelocityIterations = 12;
constexpr int kPositionIterations = 1;
// In metres per second, as it is set directly as a body's linear velocity.
constexpr float kShotSpeed = 50.f;
// |dx| / distance of a touch from the shooter must stay below this to aim.
constexpr float kAimLimit = 0.97f;
// 180 / pi, for turning Box2D's radians into the degrees that nodes use.
constexpr float kRadiansToDegrees = 57.29578f;
// One below the 5000 of the bubble container, so board bubbles are drawn over the launcher's.
constexpr int kLauncherZOrder = 4999;
constexpr float kNextBubbleScale = 0.8f;
constexpr float kSlotMoveTime = 0.2f;
constexpr float kPromotionScaleTime = 0.3f;
constexpr float kAfterMovePause = 0.2f;
constexpr float kFirstDealPause = 0.5f;
// A touch must lie this far above the shooting slot to aim (moved) or fire.
constexpr float kAimLineAboveSlot = 30.f;
constexpr float kFireLineAboveSlot = 50.f;
constexpr float kFireballTopMargin = 35.f;
constexpr float kShotTopMargin = 50.f;
constexpr float kScrollTouchFactor = 5.5f;
constexpr float kScrollSpeedAfterTouch = 0.1f;

// Skill balls are kept out of the launcher swap in onTouchEnded.
bool isSkillBall(const Bubbles& bubble) {
    return bubble.getIsHuoQiu() || bubble.getIsZhaDan() || bubble.getIsCaiQiu();
}

const char* const kShapeFiles[] = {
    "cylinder/bubble.plist",          "cylinder/gem.plist",
    "cylinder/jar_gold.plist",        "cylinder/jar_green.plist",
    "cylinder/jar_purple.plist",      "cylinder/jar_gold_collide.plist",
    "cylinder/jar_green_collide.plist", "cylinder/jar_purple_collide.plist",
};

engine::Size visibleSize() { return engine::Director::getInstance().getVisibleSize(); }

// Makes a kinematic body that joints can hang from: it has no finite mass, so nothing attached to
// it can drag it away. It carries no node, so syncBodies passes over it.
b2Body* createAnchorBody(b2World* world) {
    const engine::Size visible = visibleSize();
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.allowSleep = false;
    def.position.Set(visible.width / 2.f / kPixelsPerMetre, visible.height / 2.f / kPixelsPerMetre);
    b2Body* body = world->CreateBody(&def);

    b2PolygonShape box;
    // SetAsBox takes half extents, so this box covers exactly the visible area around the body's
    // centre.
    box.SetAsBox(visible.width / 2.f / kPixelsPerMetre, visible.height / 2.f / kPixelsPerMetre);
    box.m_radius = 0.01f;
    b2FixtureDef fixture;
    fixture.shape = &box;
    // A sensor reports overlaps but pushes nothing; a solid box of this size would collide with
    // the bubbles inside it.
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

// Fails without taking the world if the base layer fails or the world is null. The screen layout
// is read before initBox2d and the launcher sprite, since both place things by designWidth_.
bool VorodMapLayer::init(int level, DizurevevScene* scene, b2World* world) {
    if (!engine::Layer::init()) return false;
    if (!world) {
        engine::Log::error("VorodMapLayer: no physics world given");
        return false;
    }
    landingCell_ = FloatRowCol{};
    // From here on the destructor deletes the world, so the caller must not.
    world_ = world;
    gameScene_ = scene;
    level_ = level;
    readScreenLayout();

    bubbleContainer_ = engine::Layer::create();
    addChild(bubbleContainer_, 5000);

    engine::PhysicsShapeCache& shapes = engine::PhysicsShapeCache::getInstance();
    // The shape cache is a shared instance that outlives a board, so it is emptied before the
    // shape files are loaded again.
    shapes.removeAllShapes();
    LevelPapasData::getInstance()->InitLveleData(level);
    // A level opened straight from the command line skips the preloading
    // that reads the catalogues; the board cannot deal without them.
    NewBData::SharedBubbleDate()->initData();
    if (UpBubble::SharedUpDate()->GetUpDate().empty()) UpBubble::SharedUpDate()->initData();
    for (const char* file : kShapeFiles) shapes.addShapesWithFile(file);

    initBox2d();

    // Local to this layer, whose shift below completes the centring. With a visible width of 1000
    // and a design width of 720, the launcher stands at 360 locally and at 360 + 140 = 500 on the
    // screen.
    const float launcherX = isWideScreen_ ? designWidth_ / 2.f : visibleSize().width / 2.f;
    launcherSprite_ = engine::Sprite::create("other/transmit1.png");
    launcherSprite_->setPosition(launcherX, kLauncherY);
    addChild(launcherSprite_);

    if (isWideScreen_) setPosition((visibleSize().width - designWidth_) / 2.f, 0.f);
    return true;
}

void VorodMapLayer::readScreenLayout() {
    const GlobalData* layout = GlobalData::sharedGlobalData();
    isWideScreen_ = layout->isWideScreen;
    // On a narrow screen the board fills the visible width.
    designWidth_ = isWideScreen_ ? layout->designWidth : visibleSize().width;
}

VorodMapLayer::~VorodMapLayer() {
    // The guide takes its dots off this layer, which must still be whole then.
    if (aimGuide_) {
        aimGuide_->removeFromParent();
        aimGuide_->release();
        aimGuide_ = nullptr;
    }
    // The listener goes first: destroying the world may still report ended
    // contacts to it.
    if (world_) {
        world_->SetContactListener(nullptr);
        world_->SetDestructionListener(nullptr);
    }
    delete contactListener_;
    // Frees all bodies, fixtures and joints with it, so the body pointers held here need no
    // cleanup of their own. The wall markers are released afterwards because the side wall
    // fixtures point at them until now.
    delete world_;
    for (engine::Node*& marker : wallMarkers_) engine::safeRelease(marker);
}

// The listener keeps its own scene pointer, so both have to change together. Before initBox2d
// there is no listener yet, and it then receives gameScene_ when it is made.
void VorodMapLayer::SetGameScene(DizurevevScene* scene) {
    gameScene_ = scene;
    if (contactListener_) contactListener_->SetGameScene(scene);
}

// Row 0 is at the top and odd rows are shifted right by half a cell. With a height of 1280 and no
// scroll, cell (0, 0) is centred at (35, 1247.5) and cell (1, 0) at (67.5, about 1191.2), since
// rows are 65 * 0.86576 = 56.27 apart.
engine::Vec2 VorodMapLayer::getPosByRowAndCol(int row, int col) const {
    const double height = visibleSize().height;
    const double x = kHalfCell + kCellWidth * col + kHalfCell * (row % 2) + kLeftMargin;
    const double y = height - (kCellWidth * row * kRowSpacingFactor + kHalfCell) + scrollOffset_;
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Measures the distance to each free cell of the whole grid, not just to those next to a bubble.
// The result holds whole numbers in float fields.
FloatRowCol VorodMapLayer::GetRowColByPos(int x, int y) const {
    const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
    float best = FLT_MAX;
    FloatRowCol result{0.f, 0.f};
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            if (bubbleGrid_[row][col]) continue;
            const float distance = getPosByRowAndCol(row, col).distance(point);
            // With <= a tie goes to the cell scanned later: the higher row index, or the higher
            // column within a row.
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

// Offsets are in pixels from the launcher sprite's position. With the launcher at y 410 the
// shooter sits at 460 and the next bubble at 373, which puts the aiming line at 490 and the firing
// line at 510.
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
        // Pictures of board bubbles are placed inside the scrolled container, so the offset is
        // added to compare them with a board point. getPosByRowAndCol below already includes it.
        if (point.distance(at + engine::Vec2(0.f, scrollOffset_)) < kBlockDistance) return false;
        // These bubbles also block around the cells that GetAround lists for them, not only around
        // their own centre.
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

// Keeps the grid and the board list in step: either both gain the bubble or neither does. Only the
// pointer is stored, so the bubble must be kept alive elsewhere and taken out with clearCell
// before it goes.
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

// Undoes placeBubble without destroying the bubble; the rest of the list keeps its order. Cells
// that IsValidPos refuses are ignored, so callers may pass a bubble's indexes unchecked.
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

// Unlike placeBubble this overwrites whatever the cell held, and a null tile empties it. The
// previous pointer is not released.
void VorodMapLayer::setDownObjectAt(int row, int col, NewVorodDown* tile) {
    if (IsValidPos(row, col)) downGrid_[row][col] = tile;
}

// Sets up the listener before any body exists, then two anchors and the top bar. The first anchor
// holds the top bar; the second is the one launcher bubbles are given in dealLauncherBubble.
void VorodMapLayer::initBox2d() {
    contactListener_ = new ContactListener();
    contactListener_->SetGameScene(gameScene_);
    contactListener_->SetMapLayer(this);
    world_->SetContactListener(contactListener_);
    world_->SetDestructionListener(contactListener_);

    anchorBody_ = createAnchorBody(world_);
    secondAnchorBody_ = createAnchorBody(world_);

    const engine::Size visible = visibleSize();
    const float topX = (isWideScreen_ ? designWidth_ : visible.width) / 2.f / kPixelsPerMetre;
    // The bar is one metre high, so a centre half a metre above the screen puts its lower edge
    // right at the top of the visible area.
    const float topY = std::floor(visible.height) / kPixelsPerMetre + 0.5f;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(topX, topY);
    topBody_ = world_->CreateBody(&def);

    engine::Sprite* topPicture = engine::Sprite::create("other/heand.png");
    topPicture->setTag(BoardTag::kTopBody);
    topPicture->setPosition(topX * kPixelsPerMetre, topY * kPixelsPerMetre);
    addChild(topPicture);
    // syncBodies finds the picture through this link and moves it with the body.
    setNodeOfBody(topBody_, topPicture);

    b2PolygonShape box;
    box.SetAsBox((visible.width - 10.f) / 2.f / kPixelsPerMetre, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    // A very heavy bar hardly yields to the bubbles that touch or pull it.
    fixture.density = 2000.f;
    fixture.friction = 0.f;
    fixture.restitution = 0.f;
    fixture.filter.categoryBits = BoardCategory::kStatic;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    topBody_->CreateFixture(&fixture);

    b2WeldJointDef weld;
    // The bar is a dynamic body, and this weld to the kinematic anchor is what holds it in place.
    // Initialize fixes the relative pose of the two bodies as it is now, so both must already be
    // in position.
    weld.Initialize(anchorBody_, topBody_, topBody_->GetWorldCenter());
    world_->CreateJoint(&weld);

    world_->SetAllowSleeping(true);
}

// Builds the floor and the two side walls on one static body, the default type of b2BodyDef. Later
// calls do nothing.
void VorodMapLayer::setBroundBox() {
    if (wallBody_) return;
    const engine::Size visible = visibleSize();
    const float width = std::floor(visible.width);
    const float height = std::floor(visible.height);
    const float rightX = (isWideScreen_ ? designWidth_ : visible.width) / kPixelsPerMetre;
    // The side walls reach ten screen heights up, so bubbles above the visible area are still kept
    // between them.
    const float top = 10.f * height / kPixelsPerMetre;

    b2BodyDef def;
    wallBody_ = world_->CreateBody(&def);

    b2EdgeShape edge;
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.density = 0.f;

    // CreateFixture copies the shape, so the same edge serves for all three fixtures. The floor is
    // made before userData is set and therefore carries no marker, unlike the side walls.
    edge.SetTwoSided(b2Vec2(0.f, 0.f), b2Vec2(width / kPixelsPerMetre, 0.f));
    wallBody_->CreateFixture(&fixture);

    const b2Vec2 sides[2][2] = {{b2Vec2(0.f, top), b2Vec2(0.f, 0.f)}, {b2Vec2(rightX, top), b2Vec2(rightX, 0.f)}};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* marker = engine::Sprite::create();
        marker->setTag(BoardTag::kSideWall);
        // The marker has no parent node, and the fixture stores just its address. This reference
        // keeps it alive until the destructor releases it.
        marker->retain();
        wallMarkers_[i] = marker;
        edge.SetTwoSided(sides[i][0], sides[i][1]);
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(marker);
        wallBody_->CreateFixture(&fixture);
    }
}

DizurevevLayer* VorodMapLayer::getLevelLayer() const { return gameScene_ ? gameScene_->getGameLayer() : nullptr; }

// Does nothing once the bottom exists; if its creation gave null, a later call tries again.
void VorodMapLayer::initDownLayer() {
    if (bottomGuanzi_) return;
    bottomGuanzi_ = BottomGuanzi::create(this);
    if (bottomGuanzi_) addChild(bottomGuanzi_);
}

// Runs once: the scroller or the aim guide being there is enough to stop a second run, so a
// scroller that could not be created is not tried again.
void VorodMapLayer::initLevelObjects() {
    if (scroller_ || aimGuide_) return;
    scroller_ = MoveLayer::create(this);
    if (scroller_) addChild(scroller_, 2);
    removeLogic_ = RemoveLogic::create(this);
    if (removeLogic_) addChild(removeLogic_);
    aimGuide_ = spotContainer::create();
    // The extra reference keeps the guide alive until the destructor, which first removes it from
    // this layer and then releases it.
    aimGuide_->retain();
    aimGuide_->SetMapLayer(this);
    addChild(aimGuide_);
}

// --- frame update

void VorodMapLayer::update(float dt) {
    // The step comes first so that everything below sees this frame's positions. The launcher
    // comes last because it overrides what syncBodies has just written: pinLauncherBubbles puts
    // resting pictures back on their slots, and followPicture moves bodies to their pictures.
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    syncBodies();
    if (scroller_) scroller_->update(dt);
    if (removeLogic_) removeLogic_->update(dt);
    if (aimGuide_) aimGuide_->upLine();
    upExchangeReadyBubble(dt);
    upReadyBubble(dt);
}

// Walks all bodies that carry a node and moves each picture to its body. On the way it notes a
// fireball and a free moving shot, and it handles those that left the top only after the walk, so
// that removing a bubble cannot disturb the body list being followed.
void VorodMapLayer::syncBodies() {
    bool moving = false;
    Bubbles* fireball = nullptr;
    Bubbles* shot = nullptr;
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        engine::Node* node = nodeOfBody(body);
        if (!node) continue;
        body->SetSleepingAllowed(true);
        // A launcher move: the body follows the picture instead.
        if (node->getActionByTag(BoardTag::kLauncherMoveAction)) continue;
        const b2Vec2 at = body->GetPosition();
        Bubbles* owner = Bubbles::ofPicture(node);
        if (!owner) {
            node->setPosition(at.x * kPixelsPerMetre, at.y * kPixelsPerMetre);
            continue;
        }
        node->setVisible(true);
        // Board bubbles live in the container, which the scroll offset shifts.
        const float shift = owner->getRowIndex() != -1 ? scrollOffset_ : 0.f;
        // A row index of -1 means the bubble is not on the grid and its picture is not in the
        // container. For a board bubble with its body at y 900 and a scroll offset of 100, the
        // picture goes to 800 inside the container.
        node->setPosition(at.x * kPixelsPerMetre, at.y * kPixelsPerMetre - shift);
        if (owner->getIsSleep()) body->SetAwake(false);
        // Box2D angles grow counterclockwise and node rotation clockwise, hence the minus: a
        // quarter turn of +pi / 2 becomes -90 degrees.
        if (owner->getIsfall()) node->setRotation(-body->GetAngle() * kRadiansToDegrees);
        if (owner->getIsMoving()) moving = true;
        if (owner->getIsHuoQiu()) fireball = owner;
        if (owner->getRowIndex() == -1 && owner->getIsMoving()) {
            shot = owner;
            if (owner->getIsShootBubble()) {
                b2Vec2 velocity = body->GetLinearVelocity();
                const float speed = velocity.Length();
                // Contacts change a shot's speed, so it is scaled back to kShotSpeed with its
                // direction kept: (3, 4) has length 5 and becomes (30, 40). A velocity of zero has
                // no direction and would divide by zero.
                if (speed > 0.f) {
                    velocity *= kShotSpeed / speed;
                    body->SetLinearVelocity(velocity);
                }
            }
        }
        node->setVisible(completed_ || owner->getIsReadyShow());
    }

    const float top = visibleSize().height;
    if (fireball && fireball->getArmature() && fireball->getArmature()->getPositionY() > top - kFireballTopMargin) {
        clearCell(fireball->getRowIndex(), fireball->getColumnIndex());
        // The fireball can itself be the shot in flight; dropping it here keeps the check below
        // from handling a removed bubble again.
        if (shot == fireball) shot = nullptr;
        fireball->removeHuoQiu();
        if (contactListener_) contactListener_->_huoqiuContacts.clear();
    }
    if (shot && shot->getArmature() && shot->getArmature()->getPositionY() > top + kShotTopMargin) {
        shot->guanziRemoveBubble();
    }
    // Gathered before the removals above, so a shot removed in this frame still counts as moving
    // until the next one.
    bubblesMoving_ = moving;
}

// --- touches

engine::Vec2 VorodMapLayer::toBoardPoint(const engine::Touch* touch) const {
    engine::Vec2 point = touch->getLocation();
    // Takes back the shift that init() gave the layer: with a visible width of 1000 and a design
    // width of 720, screen x 500 becomes board x 360.
    if (isWideScreen_) point.x -= (visibleSize().width - designWidth_) / 2.f;
    return point;
}

// Prefers the body's position, since that is where a shot really starts, and falls back to the
// shooting slot for a bubble without a body.
engine::Vec2 VorodMapLayer::shooterPoint() const {
    if (!shooterBubble_) return {};
    if (const b2Body* body = shooterBubble_->GetBody()) {
        return {body->GetPosition().x * kPixelsPerMetre, body->GetPosition().y * kPixelsPerMetre};
    }
    return getReadyPos(1);
}

// 0 is straight up or down and 1 is level. From a shooter at (360, 460), a touch at (460, 560)
// gives 100 / 141.4 = 0.71, while (760, 560) gives 400 / 412.3 = 0.9701 and just misses the limit,
// which lies about 14 degrees above level.
float VorodMapLayer::aimFlatness(const engine::Vec2& point) const {
    const engine::Vec2 shooter = shooterPoint();
    const float distance = shooter.distance(point);
    // A touch on the shooter itself has no direction: flatter than any limit.
    return distance > 0.f ? std::fabs(shooter.x - point.x) / distance : 2.f;
}

// The height test is needed because flatness is the same above and below the shooter: a touch
// straight below also gives 0.
bool VorodMapLayer::isAimAllowed(const engine::Vec2& point) const {
    return aimFlatness(point) < kAimLimit && point.y > shooterPoint().y;
}

void VorodMapLayer::aimAt(const engine::Vec2& point) {
    if (!aimGuide_) return;
    aimGuide_->setCuePoint(point);
    // The guide stays on up to the limit itself and level with the shooter;
    // firing (isAimAllowed) needs strictly less than the limit and a point above.
    aimGuide_->setDrawing(aimFlatness(point) <= kAimLimit && point.y >= shooterPoint().y);
}

bool VorodMapLayer::onTouchBegan(engine::Touch* touch) {
    if (!touch || touch->getId() > 0) return false;
    // During the opening scroll a touch multiplies the current speed, and the release sets it to
    // 0.1. The next touch therefore scrolls at 0.55.
    if (scroller_ && !scroller_->getIsOpeningDone()) scroller_->setSpeed(scroller_->getSpeed() * kScrollTouchFactor);
    // The touch is still accepted when the board is not ready to aim; it just leaves the guide
    // alone.
    if (!readyForPlay_ || shooterBusy_ || !shooterBubble_) return true;
    if (scroller_ && scroller_->getIsMoving() && bubblesMoving_) return false;
    aimAt(toBoardPoint(touch));
    return true;
}

void VorodMapLayer::onTouchMoved(engine::Touch* touch) {
    if (!touch || !readyForPlay_ || shooterBusy_ || !shooterBubble_) return;
    const engine::Vec2 point = toBoardPoint(touch);
    // Below this line the guide keeps its last aim. Releasing there does not fire, as fireAt asks
    // for a point higher still.
    if (point.y >= getReadyPos(1).y + kAimLineAboveSlot) aimAt(point);
}

void VorodMapLayer::onTouchEnded(engine::Touch* touch) {
    // These two lines come before the guards, so a release ends the faster scroll and hides the
    // guide even when it can neither fire nor swap.
    if (scroller_) scroller_->setSpeed(kScrollSpeedAfterTouch);
    if (aimGuide_) aimGuide_->setDrawing(false);
    if (!touch || !shooterBubble_ || !readyForPlay_ || shooterBusy_) return;
    const engine::Vec2 point = toBoardPoint(touch);
    fireAt(point);
    // Read again after fireAt, which may have promoted the next bubble or left no shooter at all.
    // If a shot did go off, exchangeReadyBubble refuses because the promotion is pending.
    Bubbles* shooter = shooterBubble_;
    if (shooter && isOnLauncher(point) && !isSkillBall(*shooter) && readyForPlay_ && !completed_ &&
        (!hooks_.canExchange || hooks_.canExchange()) && shooter->getRowIndex() == -1 &&
        shooter->getColumnIndex() == -1) {
        exchangeReadyBubble();
    }
}

// Needs a shooter, which onTouchEnded has checked. Returns false and changes nothing if a
// condition fails; a hook that is not set does not stop the shot.
bool VorodMapLayer::fireAt(const engine::Vec2& point) {
    Bubbles* shooter = shooterBubble_;
    b2Body* body = shooter->GetBody();
    const bool scrolling = scroller_ && scroller_->getIsMoving();
    if (scrolling || !body || !isAimAllowed(point) || shooter->getIsMoving() ||
        point.y <= getReadyPos(1).y + kFireLineAboveSlot || completed_ || (hooks_.isGameWin && hooks_.isGameWin()) ||
        (hooks_.getLaveBubbleNum && hooks_.getLaveBubbleNum() < 1)) {
        return false;
    }
    shooter->playArmature("Static");
    // The joint ties the bubble to its slot and would hold the shot back.
    shooter->removeJoint();
    shooter->playMoving();
    shooter->setIsMoving(true);
    body->SetAwake(true);
    const engine::Vec2 from = shooterPoint();
    // The angle points from the touch back to the shooter, so both components are negated below.
    // For a shooter at (360, 460) and a touch at (360, 860) it is -90 degrees, which gives a
    // velocity of (0, 50), straight up.
    const float angle = std::atan2(from.y - point.y, from.x - point.x);
    body->SetLinearVelocity(b2Vec2(-std::cos(angle) * kShotSpeed, -std::sin(angle) * kShotSpeed));
    // syncBodies holds the speed constant only for bubbles with this flag.
    shooter->setIsShootBubble(true);
    // The shot is counted before the number left is read, so the last one reaches checkGameOver
    // with 0 left.
    if (hooks_.reduceBubble) hooks_.reduceBubble(1);
    if (hooks_.getLaveBubbleNum && hooks_.getLaveBubbleNum() == 0 && hooks_.checkGameOver) hooks_.checkGameOver();
    createReadyBubble();
    return true;
}

bool VorodMapLayer::isOnLauncher(const engine::Vec2& point) const {
    const engine::Vec2 at = launcherSprite_->getPosition();
    const engine::Size size = launcherSprite_->getContentSize();
    return point.x > at.x - size.width / 2.f && point.x < at.x + size.width / 2.f &&
           point.y > at.y - size.height / 2.f && point.y < at.y + size.height / 2.f;
}

// --- launcher

Bubbles* VorodMapLayer::dealLauncherBubble(int slot) {
    Bubbles* bubble = Bubbles::createReadyBubble(this);
    if (!bubble) return nullptr;
    // Cell (-1, -1) marks a bubble that is not on the grid; syncBodies and the swap checks rely on
    // it. The bubble is added to this layer rather than to the container, so scrolling does not
    // move it.
    bubble->initBody(world_, secondAnchorBody_, RowCol(-1, -1), false, slot);
    addChild(bubble, kLauncherZOrder);
    return bubble;
}

void VorodMapLayer::initReadyBubble() {
    shooterBubble_ = dealLauncherBubble(1);
    if (shooterBubble_) shooterBubble_->playRound();
    if (aimGuide_) aimGuide_->changeColor(shooterBubble_);
    nextBubble_ = dealLauncherBubble(2);
    if (nextBubble_) {
        nextBubble_->playArmature("Add");
        if (engine::Node* picture = nextBubble_->getArmature()) picture->setScale(kNextBubbleScale);
    }
    if (!shooterBubble_) return;
    if (engine::Node* picture = shooterBubble_->getArmature()) {
        picture->runAction(engine::MoveTo::create(kSlotMoveTime, getReadyPos(1)));
    }
    // No swap until the first bubbles have settled.
    engine::Action* pause = shooterBubble_->runAction(engine::DelayTime::create(kFirstDealPause));
    pause->setTag(BoardTag::kLauncherMoveAction);
}

void VorodMapLayer::movecallBack(Bubbles* bubble) { bubble->playRound(); }

void VorodMapLayer::moveEndcallBack(Bubbles* bubble) {
    // upReadyBubble and upExchangeReadyBubble poll this flag, and clearing it lets them finish the
    // move on the next frame.
    bubble->setIsReadyMove(false);
    engine::Action* pause = bubble->runAction(engine::DelayTime::create(kAfterMovePause));
    // This tag is on the bubble, where exchangeReadyBubble looks for it to hold back another swap.
    // syncBodies looks at the picture instead, so the pause does not stop the picture from
    // following its body.
    pause->setTag(BoardTag::kLauncherMoveAction);
}

// Starts a move and returns at once; getIsReadyMove() stays true until the last callback. A swap
// takes 0.2 s, a promotion 0.2 s of travel plus 0.3 s of growing to full size. The callbacks hold
// a plain pointer, so the bubble must outlive the move.
void VorodMapLayer::moveToSlot(Bubbles* bubble, int slot, bool promotion) {
    bubble->setIsReadyMove(true);
    // Without this the joint would keep pulling the body towards the slot it is leaving.
    bubble->removeJoint();
    engine::Node* picture = bubble->getArmature();
    if (!picture) {
        // Nothing to watch move: the move is over at once.
        bubble->setIsReadyMove(false);
        return;
    }
    engine::Action* move = nullptr;
    if (promotion) {
        move = picture->runAction(engine::Sequence::create(
            engine::MoveTo::create(kSlotMoveTime, getReadyPos(slot)),
            engine::CallFunc::create([this, bubble] { movecallBack(bubble); }),
            engine::ScaleTo::create(kPromotionScaleTime, 1.f),
            engine::CallFunc::create([this, bubble] { moveEndcallBack(bubble); })));
    } else {
        move = picture->runAction(
            engine::Sequence::create(engine::MoveTo::create(kSlotMoveTime, getReadyPos(slot)),
                                     engine::CallFunc::create([this, bubble] { moveEndcallBack(bubble); })));
    }
    // While the picture has an action with this tag syncBodies leaves it alone, and followPicture
    // brings the body after it.
    move->setTag(BoardTag::kLauncherMoveAction);
}

void VorodMapLayer::createReadyBubble() {
    if (shooterBusy_) return;
    // With no next bubble the launcher stays empty, and the touch handlers then ignore aiming and
    // firing because there is no shooter.
    if (!nextBubble_ || promotionPending_) {
        shooterBubble_ = nullptr;
        return;
    }
    // Blocks aiming, firing and swapping until upReadyBubble has settled the new shooter.
    shooterBusy_ = true;
    promotionPending_ = true;
    shooterBubble_ = nextBubble_;
    nextBubble_ = nullptr;
    moveToSlot(shooterBubble_, 1, true);
    if (aimGuide_) aimGuide_->changeColor(shooterBubble_);
}

// Sets the body to its picture's position and keeps its angle. Box2D forbids SetTransform during a
// step, so this must run outside world_->Step, as it does from update().
void VorodMapLayer::followPicture(Bubbles* bubble) {
    b2Body* body = bubble->GetBody();
    const engine::Node* picture = bubble->getArmature();
    if (!body || !picture) return;
    const engine::Vec2 at = picture->getPosition();
    body->SetTransform(b2Vec2(at.x * kMetresPerPixel, at.y * kMetresPerPixel), body->GetAngle());
}

// Looks for the shooter's key among the chances that candidateChances picks for this board. An
// empty chance list counts as a yes, so the shooter is then kept. Needs a shooter.
bool VorodMapLayer::shooterColourStillOnBoard() const {
    std::vector<ObjChance> chances = LevelPapasData::getInstance()->chanceList;
    if (chances.empty()) return true;
    for (int index : Bubbles::candidateChances(*this, chances)) {
        if (chances[static_cast<size_t>(index)].Key == shooterBubble_->getKey()) return true;
    }
    return false;
}

// Finishes what createReadyBubble began. While the picture travels the body just follows; once it
// has arrived, the shooter is checked against the board, fixed to its slot, and a new next bubble
// is dealt.
void VorodMapLayer::upReadyBubble(float) {
    if (!promotionPending_ || !shooterBubble_) return;
    if (shooterBubble_->getIsReadyMove()) {
        followPicture(shooterBubble_);
        return;
    }
    promotionPending_ = false;

    if (!shooterColourStillOnBoard()) {
        // That colour is gone from the play rows: deal one that is still there.
        shooterBubble_->removeBubble2();
        shooterBubble_ = dealLauncherBubble(1);
        if (shooterBubble_) shooterBubble_->playRound();
        if (aimGuide_) aimGuide_->changeColor(shooterBubble_);
    }
    const engine::Vec2 slot = getReadyPos(1);
    if (shooterBubble_) {
        // The body is put exactly on the slot and stopped before the joint is made, so no leftover
        // speed or offset tugs at it.
        if (b2Body* body = shooterBubble_->GetBody()) {
            body->SetTransform(b2Vec2(slot.x * kMetresPerPixel, slot.y * kMetresPerPixel), body->GetAngle());
            body->SetLinearVelocity(b2Vec2_zero);
        }
        shooterBubble_->addJoint(slot);
    }

    // One shot left is the shooter itself, so no next bubble is dealt. With two left, firing
    // leaves one and the promoted bubble stands alone; firing that one finds no next bubble and
    // empties the launcher. Without the hook a next bubble is dealt each time.
    const bool lastShot = hooks_.getLaveBubbleNum && hooks_.getLaveBubbleNum() == 1;
    if (!lastShot) {
        nextBubble_ = dealLauncherBubble(2);
        if (nextBubble_) {
            if (engine::Node* picture = nextBubble_->getArmature()) {
                picture->setPosition(getReadyPos(2));
                picture->setScale(kNextBubbleScale);
            }
            nextBubble_->playArmature("Add");
        }
    }
    shooterBusy_ = false;
}

// Only starts the swap: the two pictures set off towards each other's slots, while shooterBubble_
// and nextBubble_ keep their old meaning until upExchangeReadyBubble sees both arrive.
void VorodMapLayer::exchangeReadyBubble() {
    if (shooterBusy_ || !nextBubble_ || !shooterBubble_ || promotionPending_) return;
    // The pause after the first deal or an earlier move is still running.
    if (shooterBubble_->getActionByTag(BoardTag::kLauncherMoveAction)) return;
    if (nextBubble_->getRowIndex() >= 0 || nextBubble_->getColumnIndex() >= 0) return;
    moveToSlot(shooterBubble_, 2, false);
    if (hooks_.musicSwitchBubble) hooks_.musicSwitchBubble();
    moveToSlot(nextBubble_, 1, false);
    if (aimGuide_) aimGuide_->changeColor(shooterBubble_);
    shooterBubble_->setIsReadyShow(true);
    nextBubble_->setIsReadyShow(true);
    // The two cross each other on the way.
    setLauncherSensors(true);
    exchanging_ = true;
    shooterBusy_ = true;
}

void VorodMapLayer::setLauncherSensors(bool sensor) {
    for (Bubbles* bubble : {shooterBubble_, nextBubble_}) {
        b2Body* body = bubble ? bubble->GetBody() : nullptr;
        // Changes just the first fixture in the body's list. As sensors the two bodies can overlap
        // without pushing each other aside.
        if (body && body->GetFixtureList()) body->GetFixtureList()->SetSensor(sensor);
    }
}

// Holds resting launcher pictures exactly on their slots, whatever small drift their bodies show.
// It must not run during a promotion, whose picture is still travelling. A fired shot is not
// affected, since createReadyBubble has by then replaced or cleared shooterBubble_.
void VorodMapLayer::pinLauncherBubbles() {
    if (completed_ || promotionPending_) return;
    if (shooterBubble_ && shooterBubble_->getArmature()) shooterBubble_->getArmature()->setPosition(getReadyPos(1));
    if (nextBubble_ && nextBubble_->getArmature()) nextBubble_->getArmature()->setPosition(getReadyPos(2));
}

// Without a swap it only pins the pictures. During one it keeps both bodies on their pictures
// until neither bubble is moving, then settles both and exchanges the two pointers in that same
// frame.
void VorodMapLayer::upExchangeReadyBubble(float) {
    if (!exchanging_) {
        pinLauncherBubbles();
        return;
    }
    if (!nextBubble_) {
        exchanging_ = false;
        return;
    }
    shooterBusy_ = true;
    if (!shooterBubble_ || shooterBubble_->getRowIndex() != -1 || shooterBubble_->getColumnIndex() != -1 ||
        nextBubble_->getRowIndex() != -1 || nextBubble_->getColumnIndex() != -1) {
        return;
    }
    // One bubble may arrive a frame before the other; both have to be done before anything is
    // settled.
    if (shooterBubble_->getIsReadyMove() || nextBubble_->getIsReadyMove()) {
        for (Bubbles* bubble : {shooterBubble_, nextBubble_}) {
            followPicture(bubble);
            if (bubble->getArmature()) bubble->getArmature()->setVisible(true);
        }
        return;
    }
    exchanging_ = false;
    Bubbles* oldShooter = shooterBubble_;
    Bubbles* oldNext = nextBubble_;
    for (Bubbles* bubble : {oldShooter, oldNext}) {
        // Stops only what runs on the pictures. The short pause that moveEndcallBack put on the
        // bubble goes on and delays the next swap.
        if (bubble->getArmature()) bubble->getArmature()->stopAllActions();
    }
    const engine::Vec2 first = getReadyPos(1);
    const engine::Vec2 second = getReadyPos(2);
    if (oldShooter->getArmature()) oldShooter->getArmature()->setPosition(second);
    if (oldNext->getArmature()) oldNext->getArmature()->setPosition(first);
    followPicture(oldShooter);
    followPicture(oldNext);
    // The joints come after followPicture has put each body on its new slot, so they start without
    // strain.
    oldShooter->addJoint(second);
    oldNext->addJoint(first);
    shooterBubble_ = oldNext;
    nextBubble_ = oldShooter;
    if (aimGuide_) aimGuide_->changeColor(shooterBubble_);
    // Covers both bubbles, so it does not matter that the pointers have just changed places. From
    // here they are solid again.
    setLauncherSensors(false);
    for (Bubbles* bubble : {oldShooter, oldNext}) {
        // Drops any collision flag left from the crossing, so that neither bubble starts its new
        // place marked as having hit something.
        bubble->setIsCollision(false);
        bubble->setIsReadyShow(true);
    }
    shooterBusy_ = false;
    shooterBubble_->playRound();
    nextBubble_->playArmature("Static");
    if (shooterBubble_->getArmature()) shooterBubble_->getArmature()->setScale(1.f);
    if (nextBubble_->getArmature()) nextBubble_->getArmature()->setScale(kNextBubbleScale);
}
