/*
 * Keeps the board's grid of bubbles, owns the physics world they live in, and turns physics
 * results into picture positions each frame. Setup runs in steps: init builds the world's fixed
 * bodies, then initLevelObjects loads pictures and creates the scroller, the rules and the aim
 * guide. Each update steps the world, copies bodies to pictures, then lets the scroller, rules,
 * guide and launcher act on the new positions. Grid, bubble list and row counts describe the same
 * bubbles, so they change together in placeBubble and clearCell. Touches are converted to board
 * coordinates and passed to the launcher.
 */
#include "board/VorodMapLayer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/BoardPictures.h"
#include "board/BoardRules.h"
#include "board/BubbleKindTable.h"
#include "board/BottomGuanzi.h"
#include "board/Bubbles.h"
#include "board/ContactListener.h"
#include "board/MoveLayer.h"
#include "board/launcher/Launcher.h"
#include "board/spotContainer.h"
#include "engine/input/Touch.h"
#include "engine/animation/Armature.h"
#include "content/LevelPapasData.h"
#include "content/NewBData.h"
#include "content/UpBubble.h"
#include "save/GlobalData.h"
#include "engine/base/FrameTimings.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/scene/Sprite.h"

namespace {

// Rows are this fraction of a cell width apart (not quite sqrt(3)/2).
constexpr double kRowSpacingFactor = 0.8657598394923444;
// With the factor above, rows lie 65 * 0.86576, or about 56.27 pixels, apart. That keeps diagonal
// neighbours about 64.98 pixels from each other, almost the same as side neighbours.
constexpr double kCellWidth = 65.0;
constexpr double kHalfCell = 32.5;
constexpr double kLeftMargin = 2.5;
constexpr float kLauncherY = 410.f;

constexpr int kVelocityIterations = 12;
constexpr int kPositionIterations = 1;
constexpr float kRadiansToDegrees = 57.29578f;
// The two margins lie on opposite sides of the screen's top edge. At a visible height of 1280, a
// fireball is removed once above 1245, still on screen, but a shot only once above 1330.
constexpr float kFireballTopMargin = 35.f;
constexpr float kShotTopMargin = 50.f;
constexpr float kScrollTouchFactor = 5.5f;
constexpr float kScrollSpeedAfterTouch = 0.1f;

const char* const kShapeFiles[] = {
    "cylinder/bubble.plist",          "cylinder/gem.plist",
    "cylinder/jar_gold.plist",        "cylinder/jar_green.plist",
    "cylinder/jar_purple.plist",      "cylinder/jar_gold_collide.plist",
    "cylinder/jar_green_collide.plist", "cylinder/jar_purple_collide.plist",
};

engine::Size visibleSize() { return engine::Director::getInstance().getVisibleSize(); }

// Builds a kinematic body centred on the visible area, which gravity and collisions leave alone,
// so it moves only when code moves it.
b2Body* createAnchorBody(b2World* world) {
    const engine::Size visible = visibleSize();
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.allowSleep = false;
    def.position.Set(visible.width / 2.f / kPixelsPerMetre, visible.height / 2.f / kPixelsPerMetre);
    b2Body* body = world->CreateBody(&def);

    b2PolygonShape box;
    // SetAsBox takes half extents, so the box covers the whole visible area.
    box.SetAsBox(visible.width / 2.f / kPixelsPerMetre, visible.height / 2.f / kPixelsPerMetre);
    box.m_radius = 0.01f;
    b2FixtureDef fixture;
    fixture.shape = &box;
    // As a sensor the box reports overlaps but pushes nothing; a solid box this large would shove
    // every bubble on screen.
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

VorodMapLayer* VorodMapLayer::create(int level, const LevelPapasData& data, LevelReport* report, b2World* world) {
    return engine::createRef<VorodMapLayer>(level, data, report, world);
}

// Takes over the world on success: the destructor deletes it. The level data is kept only as a
// pointer and is read again in initLevelObjects, so it has to live at least until then. Without a
// world nothing is built and false is returned.
bool VorodMapLayer::init(int level, const LevelPapasData& data, LevelReport* report, b2World* world) {
    if (!engine::Layer::init()) return false;
    if (!world) {
        engine::Log::error("VorodMapLayer: no physics world given");
        return false;
    }
    landingCell_ = FloatRowCol{};
    world_ = world;
    levelReport_ = report;
    level_ = level;
    levelData_ = &data;
    // Has to come before initBox2d and the launcher's placement, as both read the wide-screen flag
    // and the design width.
    readScreenLayout();

    bubbleContainer_ = engine::Layer::create();
    addChild(bubbleContainer_, 5000);

    engine::PhysicsShapeCache& shapes = engine::PhysicsShapeCache::getInstance();
    // The shape cache is shared by the whole program, so shapes left from an earlier board are
    // dropped before the files are read again.
    shapes.removeAllShapes();
    // A level opened straight from the command line skips the preloading
    // that reads the catalogues; the board cannot deal without them.
    NewBData::SharedBubbleDate()->initData();
    if (UpBubble::SharedUpDate()->GetUpDate().empty()) UpBubble::SharedUpDate()->initData();
    for (const char* file : kShapeFiles) shapes.addShapesWithFile(file);

    initBox2d();

    const float launcherX = isWideScreen_ ? designWidth_ / 2.f : visibleSize().width / 2.f;
    launcherSprite_ = engine::Sprite::create("other/transmit1.png");
    launcherSprite_->setPosition(launcherX, kLauncherY);
    addChild(launcherSprite_);

    // On a wide screen the whole layer is centred, so board coordinates still start at x = 0.
    // toBoardPoint subtracts the same shift from touches.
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
    contactListener_.reset();
    delete world_;
    // Balances the retain in setBroundBox. The wall fixtures point at these markers, so they are
    // let go only after the world is gone.
    for (engine::Node*& marker : wallMarkers_) engine::safeRelease(marker);
}

// Odd rows are shifted half a cell to the right. Row 2, column 3 gives x = 32.5 + 195 + 0 + 2.5 =
// 230 and y = height - (112.55 + 32.5) + offset; row 1, column 0 gives x = 67.5. The result
// includes the scroll offset, so callers must not add it again.
engine::Vec2 VorodMapLayer::getPosByRowAndCol(int row, int col) const {
    const double height = visibleSize().height;
    const double x = kHalfCell + kCellWidth * col + kHalfCell * (row % 2) + kLeftMargin;
    const double y = height - (kCellWidth * row * kRowSpacingFactor + kHalfCell) + scrollOffset_;
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Measures the distance to every free cell of all 200 rows and keeps the nearest. Taken cells are
// skipped, so a point on a bubble yields a free cell near it. With no free cell left the answer is
// (0, 0), which is then a taken cell.
FloatRowCol VorodMapLayer::GetRowColByPos(int x, int y) const {
    const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
    float best = FLT_MAX;
    FloatRowCol result{0.f, 0.f};
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            if (bubbleGrid_[row][col]) continue;
            const float distance = getPosByRowAndCol(row, col).distance(point);
            // With "<=" a tie goes to the cell scanned later: the lower row, or the right-hand
            // cell within a row.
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

// Positions are relative to the launcher sprite, so init must have created it. With the launcher
// at y = 410, slot 1 lies at y = 460. Slot numbers without a case give the zero vector.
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

// Tells whether a point is clear of bubbles, not whether its cell is empty. The limit is shorter
// than the distance of about 65 between neighbouring cells, so the centre of a free cell beside a
// resting bubble still counts as clear.
bool VorodMapLayer::GetRowColIsNullByPos(int x, int y) const {
    constexpr float kBlockDistance = 51.5f;
    const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
    std::vector<RowCol> around;
    for (const Bubbles* bubble : boardBubbles_) {
        // Air lets the shot through; a bubble without springs has no picture.
        const BubbleKindTable::Row& kind = BubbleKindTable::of(bubble->getKind());
        if (kind.shotPassesThrough || !bubble->getHasJoint()) continue;
        const engine::Armature* picture = bubble->getArmature();
        const engine::Vec2 at = picture ? picture->getPosition() : engine::Vec2();
        // Picture positions are relative to the container, so the scroll offset is added to
        // compare them with a point on the board.
        if (point.distance(at + engine::Vec2(0.f, scrollOffset_)) < kBlockDistance) return false;
        if (bubble->getData().lowRowFlag > 0 || kind.bigPicture) {
            around.clear();
            GetAround(bubble->getRowIndex(), bubble->getColumnIndex(), around);
            for (const RowCol& cell : around) {
                // Big pictures block the cells around them too, whether or not those hold a
                // bubble. These positions already contain the scroll offset.
                if (point.distance(getPosByRowAndCol(cell.row, cell.col)) < kBlockDistance) return false;
            }
        }
    }
    return true;
}

// Enters a bubble in the grid, the list and the row counts. A null bubble, a cell outside the grid
// or a taken cell returns false before anything has changed. The bubble's own row and column are
// not set here.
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
    // Counts placements and is not lowered by clearCell, so removing one bubble and adding another
    // still shows as a change, which comparing board sizes would miss.
    ++placements_;
    ++bubblesInRow_[row];
    lowestOccupiedRow_ = std::max(lowestOccupiedRow_, row);
    return true;
}

// Takes a bubble off the board's books without destroying it. An invalid or empty cell is a no-op.
// The list shrinks here, so do not call this while iterating over it. The lowest occupied row
// drops past emptied rows: if row 5 loses its last bubble and row 4 is empty, it becomes 3, and -1
// on an empty board.
void VorodMapLayer::clearCell(int row, int col) {
    if (!IsValidPos(row, col)) return;
    Bubbles* bubble = bubbleGrid_[row][col];
    bubbleGrid_[row][col] = nullptr;
    if (!bubble) return;
    --bubblesInRow_[row];
    while (lowestOccupiedRow_ >= 0 && bubblesInRow_[lowestOccupiedRow_] == 0) --lowestOccupiedRow_;
    for (auto it = boardBubbles_.begin(); it != boardBubbles_.end(); ++it) {
        if (*it == bubble) {
            // erase keeps the order of the remaining bubbles. MoveLayerUtility makes and destroys
            // bodies in this order, so swapping with the last element would alter the physics.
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
    contactListener_ = std::make_unique<ContactListener>();
    contactListener_->SetMapLayer(this);
    world_->SetContactListener(contactListener_.get());
    world_->SetDestructionListener(contactListener_.get());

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
    // The half height of 0.5 m matches the 0.5 m by which the centre sits above the screen, so the
    // lower edge of this ceiling lies on the top of the visible area.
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
    // Initialize records the relative pose of the two bodies as they stand, so both must already
    // be in place. The weld makes the ceiling travel with the anchor when the board scrolls.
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
    // The side walls reach ten screen heights up, so a shot that leaves the top is still held
    // between them until syncBodies removes it.
    const float top = 10.f * height / kPixelsPerMetre;

    b2BodyDef def;
    wallBody_ = world_->CreateBody(&def);

    b2EdgeShape edge;
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.density = 0.f;

    // The floor is created before any marker is put in the fixture definition, so it carries no
    // user data. CreateFixture copies the shape, which lets the same edge be reused for the sides.
    edge.SetTwoSided(b2Vec2(0.f, 0.f), b2Vec2(width / kPixelsPerMetre, 0.f));
    wallBody_->CreateFixture(&fixture);

    const b2Vec2 sides[2][2] = {{b2Vec2(0.f, top), b2Vec2(0.f, 0.f)}, {b2Vec2(rightX, top), b2Vec2(rightX, 0.f)}};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* marker = engine::Sprite::create();
        marker->setTag(BoardTag::kSideWall);
        // The marker gets no parent, so this reference is what keeps it alive while the fixture's
        // user data points to it.
        marker->retain();
        wallMarkers_[i] = marker;
        edge.SetTwoSided(sides[i][0], sides[i][1]);
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(marker);
        wallBody_->CreateFixture(&fixture);
    }
}

void VorodMapLayer::initDownLayer() {
    if (bottomGuanzi_) return;
    bottomGuanzi_ = BottomGuanzi::create(this);
    if (bottomGuanzi_) addChild(bottomGuanzi_);
}

// Runs once; a second call returns at the guard. Pictures are loaded first because creating the
// scroller places the level's bubbles, and the rules are made after that so they find a filled
// board. An empty maker leaves the board without rules.
void VorodMapLayer::initLevelObjects(const RulesMaker& makeRules) {
    if (scroller_ || aimGuide_) return;
    BoardPictures::load(*levelData_);
    scroller_ = MoveLayer::create(this, *levelData_);
    if (scroller_) addChild(scroller_, 2);
    rules_ = makeRules ? makeRules(this) : nullptr;
    if (rules_) addChild(rules_);
    aimGuide_ = spotContainer::create();
    // A reference of the board's own, besides the one held as a child, so the pointer stays valid
    // until the destructor removes and releases the guide.
    aimGuide_->retain();
    aimGuide_->SetMapLayer(this);
    addChild(aimGuide_);
}

// --- frame update

void VorodMapLayer::update(float dt) {
    engine::FrameTimings::Measure frame(engine::FrameTimings::Part::BoardUpdate);
    {
        engine::FrameTimings::Measure physics(engine::FrameTimings::Part::Physics);
        world_->Step(dt, kVelocityIterations, kPositionIterations);
    }
    // Directly after the step, so that the scroller's search for the lowest bubble, the rules and
    // the guide work with this frame's positions.
    syncBodies();
    if (scroller_) scroller_->update(dt);
    if (rules_) rules_->update(dt);
    if (aimGuide_) aimGuide_->upLine();
    launcher_.upExchangeReadyBubble(dt);
    launcher_.upReadyBubble(dt);
}

// Copies each body's position to its picture and notes the fireball and the flying shot on the
// way. Both are dealt with only after the loop, since removing a bubble can destroy its body while
// the world's body list is being walked.
void VorodMapLayer::syncBodies() {
    bool moving = false;
    Bubbles* fireball = nullptr;
    Bubbles* shot = nullptr;
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        engine::Node* node = nodeOfBody(body);
        // Bodies without a picture, such as the anchors and the walls, have nothing to update.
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
        // A board bubble whose body is at 900 pixels with an offset of 100 gets 800 inside the
        // container, which itself sits at 100. A row of -1 means the bubble is not on the board,
        // so no shift is taken off.
        node->setPosition(at.x * kPixelsPerMetre, at.y * kPixelsPerMetre - shift);
        // Putting a body to sleep also clears its velocity, so bubbles flagged by keepBodyFor do
        // not drift; repeated each frame because contacts and joints can wake it.
        if (owner->getIsSleep()) body->SetAwake(false);
        if (owner->getIsfall()) node->setRotation(-body->GetAngle() * kRadiansToDegrees);
        if (owner->getIsMoving()) moving = true;
        if (owner->getIsHuoQiu()) fireball = owner;
        if (owner->getRowIndex() == -1 && owner->getIsMoving()) {
            shot = owner;
            if (owner->getIsShootBubble()) {
                b2Vec2 velocity = body->GetLinearVelocity();
                const float speed = velocity.Length();
                if (speed > 0.f) {
                    // Scales the velocity back to the fixed shot speed, keeping its direction, so
                    // bounces neither slow nor speed up a shot. With (3, 4) the length is 5 and
                    // both parts are multiplied by kShotSpeed / 5. The check above avoids dividing
                    // by zero.
                    velocity *= Launcher::kShotSpeed / speed;
                    body->SetLinearVelocity(velocity);
                }
            }
        }
        node->setVisible(completed_ || owner->getIsReadyShow());
    }

    const float top = visibleSize().height;
    if (fireball && fireball->getArmature() && fireball->getArmature()->getPositionY() > top - kFireballTopMargin) {
        // The cell is cleared before the fireball is removed, so the grid keeps no pointer to it.
        // A fireball without a cell has row -1, which clearCell ignores.
        clearCell(fireball->getRowIndex(), fireball->getColumnIndex());
        // The fireball may also be the noted shot; forgetting it here keeps the check below from
        // removing the same bubble twice.
        if (shot == fireball) shot = nullptr;
        fireball->removeHuoQiu();
        if (contactListener_) contactListener_->_huoqiuContacts.clear();
    }
    if (shot && shot->getArmature() && shot->getArmature()->getPositionY() > top + kShotTopMargin) {
        shot->guanziRemoveBubble();
    }
    bubblesMoving_ = moving;
}

// --- touches

engine::Vec2 VorodMapLayer::toBoardPoint(const engine::Touch* touch) const {
    engine::Vec2 point = touch->getLocation();
    // Undoes the centring of the layer: with a visible width of 1000 and a design width of 720 the
    // shift is 140, so a touch at x = 500 becomes 360.
    if (isWideScreen_) point.x -= (visibleSize().width - designWidth_) / 2.f;
    return point;
}

bool VorodMapLayer::onTouchBegan(engine::Touch* touch) {
    // Only the first finger plays; further touches are refused.
    if (!touch || touch->getId() > 0) return false;
    // A touch hurries the opening scroll: from 0.1 * 3 = 0.3 metres per frame to 1.65.
    if (scroller_ && !scroller_->getIsOpeningDone()) scroller_->setSpeed(scroller_->getSpeed() * kScrollTouchFactor);
    return launcher_.touchBegan(toBoardPoint(touch));
}

bool VorodMapLayer::isTouchOnLauncher(const engine::Touch* touch) const {
    return touch && getLauncherSprite() && launcher_.isOnLauncher(toBoardPoint(touch));
}

void VorodMapLayer::onTouchMoved(engine::Touch* touch) {
    if (touch) launcher_.touchMoved(toBoardPoint(touch));
}

void VorodMapLayer::onTouchEnded(engine::Touch* touch) {
    // Sets a fixed speed rather than dividing the factor out, so repeated touches cannot multiply
    // up.
    if (scroller_) scroller_->setSpeed(kScrollSpeedAfterTouch);
    if (aimGuide_) aimGuide_->setDrawing(false);
    if (touch) launcher_.touchEnded(toBoardPoint(touch));
}
