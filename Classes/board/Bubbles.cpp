/*
 * Carries one bubble from its stored record to its removal, keeping picture, Box2D body and
 * springs together. The record comes first and initBody adds the rest; a null armature_ or body_
 * is a normal state that methods test for. homePosition turns cell or slot into unscrolled board
 * pixels, which bodies take in metres and pictures take minus the scroll offset. A pop runs in
 * stages: removeBubble waits, removeBubbleCallback scores and starts the removal movement, and the
 * end of that movement calls removeBubble2, which leaves the parent.
 */
#include "board/Bubbles.h"

#include <cstdlib>

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/BoardRules.h"
#include "board/BubbleKindTable.h"
#include "board/ColourSymbols.h"
#include "board/LevelEndReport.h"
#include "board/LevelReport.h"
#include "board/SoundCues.h"
#include "board/UnitDraw.h"
#include "board/VorodMapLayer.h"
#include "content/LevelPapasData.h"
#include "content/NewBData.h"
#include "content/NumberedName.h"
#include "content/UpBubble.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "save/SoundControl.h"

namespace {

constexpr float kColourSymbolSize = 30.f;
constexpr float kSpringFrequencyHz = 2.8f;
// Zero leaves the springs undamped: b2LinearStiffness then returns a damping of 0, and the springs
// themselves take no energy out of a wobble.
constexpr float kSpringDampingRatio = 0.f;
constexpr int kRowsSearchedForColours = 8;
constexpr float kLauncherRadius = 0.5625f;
constexpr float kLaterRemovalDelay = 0.1f;
constexpr float kPopInterval = 0.07f;
constexpr int kSkillZOrder = 5001;

// The gem's colour in the "%d" slots of its pattern; empty (no picture) for
// a pattern with any other conversion.
std::string gemName(const std::string& pattern, int colour) {
    std::string name;
    if (!NumberedName::fill(pattern, colour, 0, static_cast<int>(pattern.size()), name)) {
        engine::Log::warningOnce("gem pattern \"" + pattern + "\" holds a conversion other than \"%d\"; no picture");
    }
    return name;
}

} // namespace

Bubbles* Bubbles::create(const BUBBLE_DATA& data, VorodMapLayer* board) {
    return engine::createRef<Bubbles>(data, board);
}

bool Bubbles::init(const BUBBLE_DATA& data, VorodMapLayer* board) {
    if (!engine::Node::init()) return false;
    data_ = data;
    board_ = board;
    // Both indices at -1 mean "no cell": homePosition then answers with the launcher slot.
    rowIndex_ = -1;
    columnIndex_ = -1;
    return true;
}

Bubbles* Bubbles::create(const LEVELDATA& cell, VorodMapLayer* board) {
    return engine::createRef<Bubbles>(cell, board);
}

bool Bubbles::init(const LEVELDATA& cell, VorodMapLayer* board) {
    BUBBLE_DATA data = NewBData::SharedBubbleDate()->GetBubbleDateByKey(cell.key);
    // The gem fields go into the local copy of the catalogue record before init stores it, so the
    // shared record keeps its own values.
    data.gemFlag = cell.I;
    data.gemColor = cell.C;
    if (!init(data, board)) return false;
    levelCell_ = cell;
    return true;
}

Bubbles* Bubbles::createReadyBubble(VorodMapLayer* board) {
    if (!board) return nullptr;
    // A copy, because candidateChances writes the found flag of each entry; the level's own list
    // stays as it was.
    std::vector<ObjChance> chances = board->getLevelData().chanceList;
    const int chosen = chooseChance(*board, chances, lrand48());
    if (chosen < 0) {
        engine::Log::warningOnce("launcher: the level has no ObjChance entries, no bubble dealt");
        return nullptr;
    }
    return create(NewBData::SharedBubbleDate()->GetBubbleDateByKey(chances[static_cast<size_t>(chosen)].Key), board);
}

// Rows below the first empty one are not looked at. The 0 for a full board is the same answer as
// for an empty one, and candidateChances then searches no row and offers the whole list.
int Bubbles::getBoardRow(const VorodMapLayer& board) {
    for (int row = 0; row < kBoardRows; ++row) {
        bool empty = true;
        for (int col = 0; col < columnsInRow(row) && empty; ++col) empty = board.getBubbleAt(row, col) == nullptr;
        if (empty) return row;
    }
    return 0;
}

std::vector<int> Bubbles::candidateChances(const VorodMapLayer& board, std::vector<ObjChance>& chances) {
    for (ObjChance& chance : chances) chance.found = false;
    const int firstEmpty = getBoardRow(board);
    std::vector<int> candidates;
    for (size_t i = 0; i < chances.size(); ++i) {
        ObjChance& chance = chances[i];
        // Searches upwards from the row just above the gap. With firstEmpty 12 it visits rows 11
        // down to 4, with firstEmpty 3 only rows 2, 1 and 0. An entry is taken once however many
        // bubbles match, but two entries with the same key both become candidates and double that
        // key's share.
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
    return candidates;
}

int Bubbles::chooseChance(const VorodMapLayer& board, std::vector<ObjChance>& chances, long draw) {
    if (chances.empty()) return -1;
    const std::vector<int> candidates = candidateChances(board, chances);
    // Single precision, as the dealing has always been computed.
    const float n = static_cast<float>(candidates.size());
    // Scales the unit value to a position and cuts the fraction: 0.5 with 5 candidates gives 2.5,
    // so position 2. A value of 1.0 would give 5, one past the end, which the next line turns into
    // 0.
    int index = static_cast<int>(UnitDraw::of(draw) * n);
    if (index >= static_cast<int>(candidates.size()) || index < 0) index = 0;
    // The position counts within the candidates, not the chance list: with candidates {1, 4},
    // position 1 means entry 4.
    return candidates[static_cast<size_t>(index)];
}

std::string Bubbles::armatureName() const {
    if (!isGemPattern()) return data_.animationName;
    return gemName(data_.animationName, data_.gemColor);
}

engine::Vec2 Bubbles::homePosition() const {
    if (!board_) return {};
    if (rowIndex_ == -1 && columnIndex_ == -1) return board_->getReadyPos(slot_);
    return board_->getPosByRowAndCol(rowIndex_, columnIndex_);
}

// The fields are stored before anything is built, because createBody and homePosition read the
// world, the anchor, the cell and the slot from them. The early returns below leave armature_ and
// body_ null, but the cell stays recorded.
void Bubbles::initBody(b2World* world, b2Body* springAnchor, const RowCol& cell, bool onBoard, int slot) {
    onBoard_ = onBoard;
    world_ = world;
    springAnchor_ = springAnchor;
    rowIndex_ = cell.row;
    columnIndex_ = cell.col;
    slot_ = slot;
    // A gem placeholder (flag other than 0) has neither picture nor body.
    if (isGemPattern() && data_.gemFlag != 0) return;
    // Outside the gem patterns only mode "0" gets a picture and body here.
    if (!isGemPattern() && data_.animationMode != "0") return;

    const std::string name = armatureName();
    armature_ = engine::Armature::create(name);
    if (!armature_) return;
    armature_->setTag(BoardTag::kBubblePicture);
    armature_->setUserData(this);
    addChild(armature_, 2);
    armature_->getAnimation()->play(movementName("_Static"));
    createBody();
    if (body_ && board_) {
        const b2Vec2 at = body_->GetPosition();
        // createBody has just put the picture at the unscrolled position; this moves it to where
        // the scrolled board shows it. A bubble at board y 900 with a scroll offset of 200 is
        // drawn at 700.
        armature_->setPosition(at.x * kPixelsPerMetre, at.y * kPixelsPerMetre - board_->getScrollOffset());
    }
    if (levelCell_.F != "N") addFunction();
    showColourSymbol();
}

void Bubbles::showColourSymbol() {
    if (!armature_) return;
    // Colour 0 has no symbol, so decorate only takes an old one away. The same happens when atoi
    // meets text that does not start with a number.
    int colour = 0;
    switch (BubbleKindTable::of(getKind()).symbol) {
    case BubbleKindTable::Symbol::GemColour: colour = data_.gemColor; break;
    case BubbleKindTable::Symbol::ColourNumber: colour = std::atoi(data_.colorNumber.c_str()); break;
    case BubbleKindTable::Symbol::None: break;
    }
    ColourSymbols::decorate(armature_, colour, kColourSymbolSize);
}

// Needs armature_, since the cover becomes its child and moves and leaves with it. The flag goes
// up even if the cover's picture cannot be made, so the bubble counts as covered without one.
void Bubbles::addFunction() {
    setIsFunction(true);
    const Up_Ddata cover = UpBubble::SharedUpDate()->GetUpDateByKey(levelCell_.F);
    cover_ = engine::Armature::create(cover.animationName);
    if (!cover_) return;
    cover_->setTag(1);
    armature_->addChild(cover_, 6000);
}

std::string Bubbles::movementName(const char* suffix) const {
    if (!isGemPattern()) return data_.animationName + suffix;
    // The suffix is added before the colour is filled in, so a pattern such as "stone%d" with
    // colour 3 and "_Static" gives "stone3_Static".
    return gemName(data_.animationName + suffix, data_.gemColor);
}

void Bubbles::createBody() {
    // Box2D allows no body to be created while the world is stepping. Nothing here tries again
    // later, so a caller that needs the body has to check body_ afterwards.
    if (body_ || !world_ || world_->IsLocked()) return;
    // A gem placeholder blocks nothing, also once scrolling shows its row.
    if (isGemPattern() && data_.gemFlag != 0) return;
    const engine::Vec2 p = homePosition();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.awake = true;
    def.allowSleep = true;
    def.fixedRotation = false;
    def.bullet = false;
    // Without gravity a shot keeps a straight line between bounces; board bubbles hang in their
    // springs under full gravity.
    def.gravityScale = onBoard_ ? 1.f : 0.f;
    def.position.Set(p.x * kMetresPerPixel, p.y * kMetresPerPixel);

    if (isGemPattern()) {
        def.gravityScale = 1.f;
        body_ = world_->CreateBody(&def);
        engine::PhysicsShapeCache& shapes = engine::PhysicsShapeCache::getInstance();
        shapes.addFixturesToBody(body_, "gem");
        // Picture and outline must share one origin, or the drawn gem would sit beside the shape
        // that collides.
        if (armature_) armature_->setAnchorPoint(shapes.anchorPointForShape("gem"));
    } else {
        body_ = world_->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = onBoard_ ? 1.f : kLauncherRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        // Box2D takes a circle's mass as density times area, so a board bubble weighs 1.2 x pi x 1
        // x 1, about 3.77 kg. The launcher's density of 0 gives no mass, which is why mass data is
        // set by hand below.
        fixture.density = onBoard_ ? 1.2f : 0.f;
        fixture.friction = 0.f;
        // Box2D uses the larger restitution of two touching fixtures, so 1 lets the shot bounce
        // without losing speed, whatever it hits.
        fixture.restitution = onBoard_ ? 0.f : 1.f;
        fixture.filter.categoryBits = BoardCategory::kBubble;
        fixture.filter.maskBits = 0xFFFF;
        fixture.filter.groupIndex = 0;
        body_->CreateFixture(&fixture);
        if (!onBoard_) {
            // Box2D 2.4 leaves a body of weightless fixtures without mass, and
            // a massless dynamic body ignores contacts: the shot would leave
            // through the walls instead of bouncing, and the springs (tuned by
            // mass) would have no stiffness.
            b2MassData mass;
            mass.mass = 1.f;
            mass.center.SetZero();
            // The inertia of a solid disc, half of mass times radius squared: 0.5 x 0.5625 x
            // 0.5625 is about 0.158. It must be set before addJoint, which derives the spring
            // stiffness from the mass.
            mass.I = 0.5f * kLauncherRadius * kLauncherRadius;
            body_->SetMassData(&mass);
        }
    }
    // This link is how ofBody finds the bubble from a contact or a walk over the bodies, so it has
    // to follow each change of body_ or armature_.
    setNodeOfBody(body_, armature_);
    if (armature_) armature_->setPosition(p);
    addJoint(p);
}

void Bubbles::removeBody() {
    if (!body_) return;
    if (world_ && !world_->IsLocked()) world_->DestroyBody(body_);
    body_ = nullptr;
    // DestroyBody takes the attached joints with it, so the flag drops even when removeJoint was
    // not called first.
    hasJoint_ = false;
}

// Adds four springs to whatever joints the body already has, so a body that is still held needs
// removeJoint first.
void Bubbles::addJoint(const engine::Vec2& point) {
    if (!body_ || !springAnchor_ || !world_) return;
    const b2Vec2 p(point.x * kMetresPerPixel, point.y * kMetresPerPixel);
    const b2Vec2 c = body_->GetWorldCenter();
    // Each spring runs from 0.2 m diagonally off the point to 0.1 m off the body's centre on the
    // same diagonal. When point and centre coincide, its rest length is the root of 0.1 squared
    // plus 0.1 squared, about 0.141 m. Fastening away from the centre also lets the four resist
    // turning.
    const b2Vec2 pairs[4][2] = {
        {p + b2Vec2(-0.2f, -0.2f), c + b2Vec2(-0.1f, -0.1f)},
        {p + b2Vec2(0.2f, 0.2f), c + b2Vec2(0.1f, 0.1f)},
        {p + b2Vec2(-0.2f, 0.2f), c + b2Vec2(-0.1f, 0.1f)},
        {p + b2Vec2(0.2f, -0.2f), c + b2Vec2(0.1f, -0.1f)},
    };
    for (const auto& pair : pairs) {
        b2DistanceJointDef spring;
        spring.Initialize(springAnchor_, body_, pair[0], pair[1]);
        // Initialize pins the length between equal limits, and a joint held
        // between them is rigid whatever its stiffness: with the limits apart
        // it is a spring about its rest length, and the bubble wobbles.
        spring.minLength = 0.f;
        spring.maxLength = b2_maxFloat;
        // By default Box2D drops contacts between two jointed bodies; this keeps them between
        // bubble and anchor.
        spring.collideConnected = true;
        // Stiffness is mass times (2 pi x frequency) squared. For a launcher bubble of mass 1 on
        // an anchor without mass, 2.8 Hz gives about 310 N/m for each spring.
        b2LinearStiffness(spring.stiffness, spring.damping, kSpringFrequencyHz, kSpringDampingRatio, springAnchor_,
                          body_);
        world_->CreateJoint(&spring);
    }
    hasJoint_ = true;
}

// Clears every joint on the body, not only the springs. The loop takes the head of the list each
// time instead of stepping along it, because destroying a joint also frees its list entry.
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
    // Set before createBody, which reads it to choose the heavy board body over the launcher's.
    onBoard_ = true;
    createBody();
}

// Gives the body back like showBody, but leaves IsShow and the picture's visibility alone.
void Bubbles::showBody2() {
    if (body_) return;
    onBoard_ = true;
    createBody();
}

void Bubbles::playArmature(const std::string& movement) {
    if (!armature_ || getIsHuoQiuMoving()) return;
    armature_->getAnimation()->play(movementName(("_" + movement).c_str()));
    const std::string idle = movementName("_Static");
    armature_->getAnimation()->setMovementEventCallFunc(
        [this, idle](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
            // The shot may have started flying since this movement began; the flight animation
            // then stays.
            if (type != engine::MovementEventType::Complete || getIsHuoQiuMoving()) return;
            armature->getAnimation()->setMovementEventCallFunc(nullptr);
            armature->getAnimation()->play(idle);
        });
}

void Bubbles::playRound() {
    if (!armature_ || getIsHuoQiuMoving()) return;
    armature_->getAnimation()->play(movementName("_Round"));
}

// The flags go up even without a picture. Nothing in this class clears them, so playArmature and
// playRound stay silent until a caller does.
void Bubbles::playMoving() {
    setIsMoving(true);
    setIsHuoQiuMoving(true);
    if (armature_) armature_->getAnimation()->play(movementName("_Moving"));
}

// From the initial 3 lives the first call leaves 2 and plays playHit, the second leaves 1 and
// plays playHit01, and the third returns false with the life still at 1.
bool Bubbles::reduceLife() {
    const int lives = getLefe();
    if (lives <= 1) return false;
    setLefe(lives - 1);
    if (lives == 3) playHit();
    if (lives == 2) playHit01();
    return true;
}

// After the hit the picture rests on heidong_Static01 instead of its usual idle movement;
// playHit01 does the same with heidong_Static02. The names are fixed, so the picture must hold
// these movements.
void Bubbles::playHit() {
    if (!armature_) return;
    armature_->getAnimation()->play("heidong_Hit");
    armature_->getAnimation()->setMovementEventCallFunc(
        [](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
            if (type == engine::MovementEventType::Complete) armature->getAnimation()->play("heidong_Static01");
        });
}

void Bubbles::playHit01() {
    if (!armature_) return;
    armature_->getAnimation()->play("heidong_Hit01");
    armature_->getAnimation()->setMovementEventCallFunc(
        [](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
            if (type == engine::MovementEventType::Complete) armature->getAnimation()->play("heidong_Static02");
        });
}

void Bubbles::removeBubble2() {
    setIsRemoving(true);
    // The body goes with the bubble even for lightning: its picture, the
    // body's user data, leaves with the bubble now.
    if (BubbleKindTable::of(getKind()).firesRow) setIsShanDianRemoving(true);
    removeJoint();
    removeBody();
    // A bubble already out of its parent stops here, so a repeated call hands back no second
    // reference.
    if (!getParent()) return;
    // Autoreleased, not released: this may run inside one of its own actions.
    retain();
    removeFromParent();
    autorelease();
}

void Bubbles::removeBubbleLater() {
    if (laterRemovalScheduled_) return;
    // Never reset: later requests are dropped, and the first one sets the moment of leaving.
    laterRemovalScheduled_ = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(kLaterRemovalDelay),
                                       engine::CallFunc::create([this] { removeBubble2(); })));
}

void Bubbles::guanziRemoveBubble() { removeBubbleLater(); }

void Bubbles::removeHuoQiu() {
    setIsRemoving(true);
    // The body goes before the removal movement starts, so a ball that is only playing its end no
    // longer hits anything.
    removeJoint();
    removeBody();
    LevelReport* layer = levelLayer();
    if (layer) layer->getEnd().showRemoveBubble(this);
    playRemovalThenLeave("tx_fireball_Remove");
    if (layer) layer->getSounds().musicFlameBubble();
}

void Bubbles::startFall(float density, float friction) {
    setIsfall(true);
    setIsRemoving(true);
    removeJoint();
    if (cover_) {
        cover_->removeFromParent();
        cover_ = nullptr;
    }
    if (!body_) return;
    // Walks all fixtures because a gem's shape may consist of several.
    for (b2Fixture* fixture = body_->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2Filter filter;
        filter.categoryBits = BoardCategory::kFalling;
        filter.maskBits = BoardCategory::kFallingMask;
        filter.groupIndex = 0;
        fixture->SetFilterData(filter);
        // The mass stays as it was; only the value a later reset would use changes.
        fixture->SetDensity(density);
        fixture->SetRestitution(0.6f);
        fixture->SetFriction(friction);
    }
}

// The sideways pushes partly cancel and the downward one lies between 30 and 50. Draws of 0.25,
// 0.75, 0.5 and 0.5 give -5 + 15 = 10 sideways, -40 vertically and a spin of 2.5 rad/s. Impulses
// through the centre cause no turn, so the spin is set separately.
void Bubbles::fallBubble() {
    startFall(100.f, 10.8f);
    if (!body_) return;
    const b2Vec2 centre = body_->GetWorldCenter();
    const auto draw = [] { return UnitDraw::next(); };
    body_->ApplyLinearImpulse(b2Vec2(-20.f * draw(), 0.f), centre, true);
    body_->ApplyLinearImpulse(b2Vec2(20.f * draw(), 0.f), centre, true);
    body_->ApplyLinearImpulse(b2Vec2(0.f, -30.f - 20.f * draw()), centre, true);
    body_->SetAngularVelocity(5.f * draw());
}

void Bubbles::fallBubble2() { startFall(1000.f, 5.8f); }

void Bubbles::removeYunduo() {
    if (!getIsFunction()) return;
    // Cleared first, so the cover's removal plays only once however often this is called.
    setIsFunction(false);
    if (cover_) cover_->getAnimation()->play("tx_yunduo_Remove");
}

Bubbles* Bubbles::ofPicture(const engine::Node* picture) {
    // The tag is tested before the user data is read: another kind of node may keep something else
    // there, and the cast below would misread it.
    if (!picture || picture->getTag() != BoardTag::kBubblePicture) return nullptr;
    // Asked for every body every frame: the bubble marks its picture with
    // itself instead of being found by a cast of the picture's parent.
    auto* owner = static_cast<Bubbles*>(picture->getUserData());
    return owner && picture->getParent() == owner ? owner : nullptr;
}

Bubbles* Bubbles::ofBody(b2Body* body) { return ofPicture(nodeOfBody(body)); }

LevelReport* Bubbles::levelLayer() const { return board_ ? board_->getLevelLayer() : nullptr; }

BoardRules* Bubbles::rules() const { return board_ ? board_->getRules() : nullptr; }

void Bubbles::removeBubble() {
    // Guards the wait; once the callback has run and lowered this flag, IsRemoveBack keeps the pop
    // from being carried out twice.
    if (getIsWaitRemove()) return;
    if (LevelReport* layer = levelLayer()) layer->getEnd().sureRemoveBubble(this);
    if (armature_ && board_) {
        armature_->setPosition(homePosition() - engine::Vec2(0.f, board_->getScrollOffset()));
    }
    setIsWaitRemove(true);
    // The index staggers a group: bubble 0 has no delay, bubble 3 waits 0.21 s.
    runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(getIRemoveIndex()) * kPopInterval),
                                       engine::CallFunc::create([this] { removeBubbleCallback(); })));
}

void Bubbles::removeBubbleCallback() {
    if (getIsRemoveBack()) return;
    setIsRemoveBack(true);
    const float offset = board_ ? board_->getScrollOffset() : 0.f;
    // Placed again, since the board may have scrolled and the springs may have moved the picture
    // during the wait.
    if (armature_) armature_->setPosition(homePosition() - engine::Vec2(0.f, offset));
    if (BoardRules* logic = rules()) logic->checkRoundBall(this);
    LevelReport* layer = levelLayer();
    const BubbleKindTable::Row& kind = BubbleKindTable::of(getKind());
    if (armature_ && layer) {
        // Adding the offset back gives the score's place in unscrolled board pixels.
        const engine::Vec2 at = armature_->getPosition() + engine::Vec2(0.f, offset);
        if (kind.popScore > 0) layer->addScore(kind.popScore, at, this);
        if (kind.popCue) (layer->getSounds().*kind.popCue)();
    }
    if (layer && getIsZhaDan()) layer->getSounds().musicBombExplode();
    if (layer && getIsHuoQiu()) layer->getSounds().musicFlameBubble();
    // Centres the body in its cell; a launcher bubble, with row -1, has none. Only a lightning
    // bubble keeps this body beyond the next few lines.
    if (body_ && rowIndex_ >= 0) {
        const engine::Vec2 cell = homePosition();
        body_->SetTransform(b2Vec2(cell.x * kMetresPerPixel, cell.y * kMetresPerPixel), body_->GetAngle());
    }
    setIsWaitRemove(false);
    setIsRemoving(true);
    const bool lightning = kind.firesRow;
    if (lightning) {
        setIsShanDianRemoving(true);
    } else {
        removeJoint();
        removeBody();
    }
    // Without a picture no movement will end and trigger the departure, so the bubble leaves now.
    if (!armature_) {
        removeBubble2();
        return;
    }
    if (lightning) {
        // The row goes once more: bubbles fixed into it since it was fired go too.
        if (BoardRules* logic = rules()) {
            logic->checkLightningBall(this);
            logic->runFallCheck();
        }
    }
    armature_->getAnimation()->play(movementName("_Remove"));
    armature_->setPosition(homePosition() - engine::Vec2(0.f, offset));
    if (cover_) cover_->getAnimation()->play("tx_yunduo_Remove");
    if (data_.animationName == "tx_cat") SoundControl::sharedSoundControl()->playEffect("catsave");
    if (layer && kind.breakCue) (layer->getSounds().*kind.breakCue)();
    // The goal item leaves for its icon at the removal's own moment; once,
    // whatever number of events the movement carries.
    engine::Armature* picture = armature_;
    picture->getAnimation()->setFrameEventCallFunc([this, picture](engine::Bone*, const std::string&, int, int) {
        picture->getAnimation()->setFrameEventCallFunc(nullptr);
        if (LevelReport* level = levelLayer()) level->getEnd().showRemoveBubble(this);
    });
    armature_->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature*, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::Complete) return;
            // The lightning bubble's body goes only now.
            removeJoint();
            removeBody();
            removeBubble2();
        });
    // Marks the bubble node, not its picture, so ofPicture goes on recognising the picture during
    // the removal.
    setTag(BoardTag::kBubbleRemoving);
}

void Bubbles::replaceArmature(const std::string& name, int zOrder) {
    engine::Armature* picture = engine::Armature::create(name);
    // If the new picture cannot be made, the old one stays in place untouched.
    if (!picture) return;
    const engine::Vec2 at = armature_ ? armature_->getPosition() : homePosition();
    if (armature_) {
        // Unmarked before it leaves, so ofPicture no longer leads from the old picture to this
        // bubble.
        armature_->setUserData(nullptr);
        armature_->removeFromParent();
    }
    // The cover was a child of the old picture and went with it; keeping the pointer would leave
    // it dangling.
    cover_ = nullptr;
    armature_ = picture;
    armature_->setTag(BoardTag::kBubblePicture);
    armature_->setUserData(this);
    armature_->setPosition(at);
    addChild(armature_, zOrder);
    // The body still names the old picture until this line, and ofBody would follow that stale
    // pointer.
    setNodeOfBody(body_, armature_);
    showColourSymbol();
}

void Bubbles::changeToSkill(const char* name, bool fireball, bool bomb, bool colourBall) {
    replaceArmature(name, 2);
    // playRound builds its movement name from these two fields, so they change before it runs:
    // mode "0" stops any colour filling and gives "tx_fireball_Round" for the fireball.
    data_.animationName = name;
    data_.animationMode = "0";
    setIsHuoQiu(fireball);
    setIsZhaDan(bomb);
    setIsCaiQiu(colourBall);
    // The fireball burns through the board; the others stop at it.
    if (body_ && body_->GetFixtureList()) body_->GetFixtureList()->SetSensor(fireball);
    playRound();
    setIsSkill(true);
    if ((fireball || bomb) && getParent()) setLocalZOrder(kSkillZOrder);
}

void Bubbles::changeToHuoQiu() { changeToSkill("tx_fireball", true, false, false); }
void Bubbles::changeToZhaDan() { changeToSkill("tx_zhadan", false, true, false); }
void Bubbles::changeToCaiQiu() { changeToSkill("tx_caiqiu", false, false, true); }

// The movement's Complete event is what removes the bubble, so the picture must hold a movement of
// this name that ends.
void Bubbles::playRemovalThenLeave(const char* movement) {
    if (!armature_) {
        removeBubble2();
        return;
    }
    armature_->getAnimation()->play(movement);
    armature_->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature*, engine::MovementEventType type, const std::string&) {
            if (type == engine::MovementEventType::Complete) removeBubble2();
        });
}

void Bubbles::removeZhaDan() {
    setIsRemoving(true);
    removeJoint();
    removeBody();
    LevelReport* layer = levelLayer();
    if (layer) layer->getEnd().showRemoveBubble(this);
    playRemovalThenLeave("tx_zhadan_Remove");
    if (layer) layer->getSounds().musicBombExplode();
}

void Bubbles::removeCaiQiu() {
    setIsRemove(true);
    removeJoint();
    removeBody();
    if (LevelReport* layer = levelLayer()) layer->getEnd().showRemoveBubble(this);
    playRemovalThenLeave("tx_caiqiu_Remove");
}

void Bubbles::changeBaoshiColor(int colour) {
    // The colour is stored first because armatureName, the symbol and the idle movement below are
    // all derived from it. replaceArmature starts no movement, so the idle one is started
    // afterwards.
    data_.gemColor = colour;
    replaceArmature(armatureName(), 2);
    if (armature_) armature_->getAnimation()->play(movementName("_Static"));
}
