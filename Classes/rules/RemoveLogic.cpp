/*
 * Turns the contacts of each frame into changes on the board and runs the end of a level. The shot
 * path goes from a contact entry to the shot it names, then to a new bubble fixed in the landing
 * cell, the group it completes, and last the bubbles left without support. These steps share the
 * board's grid, so each looks a cell up again before acting on it, because an earlier step may
 * have emptied it. The end of the level runs through callbacks scheduled on this node, which wait
 * until the bubbles in the physics world have settled. Init() has to succeed first, since the
 * other methods use the board, world and listener without testing them.
 */
#include "rules/RemoveLogic.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/BottomGuanzi.h"
#include "board/BubbleKindTable.h"
#include "board/Bubbles.h"
#include "board/ContactListener.h"
#include "board/LevelEndReport.h"
#include "board/LevelReport.h"
#include "board/SoundCues.h"
#include "board/UnitDraw.h"
#include "board/VorodMapLayer.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "rules/BubbleKindRules.h"
#include "save/GlobalData.h"
#include "save/ScreenLayout.h"

namespace {

// Effects draw one step above the bubbles of the bubble container. The completion flash is a child
// of the board itself, where the thrown bonus bubbles are added with kBubbleZOrder, so it needs a
// higher order than those.
constexpr int kBubbleZOrder = 5000;
constexpr int kEffectZOrder = 5001;
constexpr int kCompletionFlashZOrder = 6000;

constexpr float kGameOverWatchInterval = 0.5f;
constexpr float kCompletionRetryDelay = 0.5f;
constexpr float kCompletionStartInterval = 0.2f;
constexpr float kThrowInterval = 0.1f;
// Each key names one scheduled callback. Scheduling and unscheduling must use the same constant,
// or the callback would keep running.
constexpr const char* kGameOverWatchKey = "checkGameOverUpdate";
constexpr const char* kCompletionRetryKey = "completiong";
constexpr const char* kCompletionStartKey = "checkUpdate";
constexpr const char* kThrowKey = "checkThrowBubbleUpdate";
constexpr float kCompletionGravity = -25.f;
constexpr float kThrowSideImpulse = 30.f;
constexpr float kThrowUpImpulse = 80.f;

// Cells already taken into a walk; a grid-shaped set keeps the
// "not yet listed" test constant-time on a full board.
class VisitedCells {
public:
    // There is no range check here, so a cell must lie inside the grid before it is asked for or
    // added. findSameBubble tests its start cell for this reason.
    bool contains(const RowCol& cell) const { return seen_[cell.row][cell.col]; }
    void add(const RowCol& cell) { seen_[cell.row][cell.col] = true; }

private:
    bool seen_[kBoardRows][kBoardColumns] = {};
};

// Used both for the starting cells in row 0 and for each step of the support walk, so a bubble
// about to pop can neither hold itself up nor pass support on.
bool carriesSupport(const Bubbles* bubble) {
    return bubble && !bubble->getIsWaitRemove() && !bubble->getIsRemoving();
}

} // namespace

// The node comes back autoreleased: the caller has to retain it or add it to a parent to keep it.
// Null means that the allocation or Init() failed.
RemoveLogic* RemoveLogic::create(VorodMapLayer* board) {
    RemoveLogic* rules = new (std::nothrow) RemoveLogic();
    if (rules && rules->Init(board)) {
        rules->autorelease();
        return rules;
    }
    delete rules;
    return nullptr;
}

bool RemoveLogic::Init(VorodMapLayer* board) {
    if (!engine::Node::init()) return false;
    if (!board) {
        engine::Log::error("rules: no board to work on");
        return false;
    }
    board_ = board;
    world_ = board->getWorld();
    listener_ = board->getContactListener();
    comboCount_ = 0;
    // Built last because it is handed this object: board, world and listener are already set if
    // its constructor asks for them.
    kindRules_ = std::make_unique<BubbleKindRules>(this);
    return true;
}

// Defined here and not in the header because the unique_ptr needs the full BubbleKindRules type to
// delete it, and the header only declares that class.
RemoveLogic::~RemoveLogic() = default;

void RemoveLogic::update(float dt) {
    if (!board_->getIsCompleted()) {
        // The kinds' own lists in the table's order; a shot one of them
        // swallowed (a black hole) leaves the general list for the next frame.
        bool generalListWaits = false;
        for (const BubbleKindTable::Row& kind : BubbleKindTable::rows()) {
            // The loop does not stop at the first swallowed shot, so the lists of the kinds after
            // it are still handled in this frame.
            if (kind.touchesOwnList && kindRules_->handleTouches(kind.kind)) generalListWaits = true;
        }
        if (!generalListWaits) disposeContactBall();
        kindRules_->disposeHuoQiuBall();
        kindRules_->disposeZhaDanBall();
        kindRules_->disposeCaiQiuBall();
    } else {
        // Nothing reads the shot lists any more; keep them from growing.
        for (int kind = 0; kind < BubbleKindTable::kKinds; ++kind) listener_->touchesOf(kind).clear();
        for (ContactListener::ContactList* list : {&listener_->_contacts, &listener_->_huoqiuContacts,
                                                   &listener_->_zhadanContacts, &listener_->_caiqiuContacts})
            list->clear();
    }
    // From here on the steps also run while the board completes, because dropped bubbles and the
    // bonus throw still have to be caught by the jars.
    disposeGatherBall();
    kindRules_->disposeMaoQiuBall();
    disposeMusic();
    dropStrandedFallers(dt);
}

// Adds up the time a falling bubble has been still without a break; one frame of faster movement
// sets it back to zero. At 60 frames per second the limit of 2 seconds is reached after about 120
// still frames in a row.
void RemoveLogic::dropStrandedFallers(float dt) {
    constexpr float kStillSpeed = 0.2f;  // metres per second
    // Runs every frame: walks the bodies without building a list.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_dynamicBody) continue;
        Bubbles* bubble = Bubbles::ofBody(body);
        if (!bubble || !bubble->getIsfall()) continue;
        // Two tests are needed: a body that Box2D has put to sleep counts as still, and the speed
        // limit also catches one that keeps trembling on a ledge and so stays awake.
        const bool still = !body->IsAwake() || body->GetLinearVelocity().Length() < kStillSpeed;
        bubble->setStrandedTime(still ? bubble->getStrandedTime() + dt : 0.f);
        if (bubble->getStrandedTime() < kStrandedFallerSeconds) continue;
        takeOffBoard(bubble);
        // The loop still calls GetNext() on this body afterwards, so the body must not be
        // destroyed at this point.
        bubble->removeBubbleLater();
    }
}

Bubbles* RemoveLogic::getBubbleByFixture(b2Fixture* fixture) {
    lastFixtureBubble_ = fixture ? Bubbles::ofBody(fixture->GetBody()) : nullptr;
    return lastFixtureBubble_;
}

LevelReport* RemoveLogic::getLevelLayer() const { return board_ ? board_->getLevelLayer() : nullptr; }

RowCol RemoveLogic::landingCell() const {
    const FloatRowCol& landing = board_->getLandingCell();
    return RowCol(static_cast<int>(landing.row), static_cast<int>(landing.col));
}

// The container is shifted by the scroll, so the offset is taken off the board position: a cell at
// height 700 with a scroll of 120 lies at 580 inside the container.
engine::Vec2 RemoveLogic::containerPosition(const RowCol& cell) const {
    return board_->getPosByRowAndCol(cell.row, cell.col) - engine::Vec2(0.f, board_->getScrollOffset());
}

// Looks for the first entry that names a flying shot and attaches that one only, so at most one
// shot is fixed per call. Entries that name none are passed over.
void RemoveLogic::disposeContactBall() {
    ContactListener::ContactList& contacts = listener_->_contacts;
    Bubbles* shot = nullptr;
    bool atTop = false;
    for (const Contact& entry : contacts) {
        Bubbles* a = getBubbleByFixture(entry.fixtureA);
        Bubbles* b = getBubbleByFixture(entry.fixtureB);
        if (a && b) {
            if (a->getIsRemove() || b->getIsRemove()) continue;
            // Row -1 marks a bubble outside the grid. Exactly one of the two must be outside: rows
            // -1 and 4 give a shot, while -1 and -1 or 2 and 4 give none.
            if (a->getRowIndex() == -1 && b->getRowIndex() != -1) shot = a;
            else if (b->getRowIndex() == -1 && a->getRowIndex() != -1) shot = b;
            // Setting the shot back to null does not end the search; the loop goes on to the next
            // entry.
            if (shot && shot->getIsWaitRemove()) shot = nullptr;
            // A board hanging down to the launcher touches its waiting
            // bubbles; only a fired bubble is a shot (the launcher still
            // holds the others).
            if (shot && !shot->getIsMoving()) shot = nullptr;
        } else {
            // At least one side of this entry is not a bubble. It counts only if the other body is
            // the top edge, recognised by its node's tag; other pairs leave the shot null.
            const auto isTop = [](b2Fixture* fixture) {
                const engine::Node* node = nodeOfBody(fixture->GetBody());
                return node && node->getTag() == BoardTag::kTopBody;
            };
            const auto isFreeShot = [](const Bubbles* bubble) {
                return bubble && bubble->getRowIndex() == -1 && !bubble->getIsRemove();
            };
            if (isTop(entry.fixtureB) && isFreeShot(a)) shot = a;
            else if (isTop(entry.fixtureA) && isFreeShot(b)) shot = b;
            // Set only for entries that are not a pair of bubbles. As the loop ends once a shot is
            // found, the flag is still true afterwards only if that shot met the top.
            atTop = shot != nullptr;
        }
        if (shot) break;
    }
    // Emptied before the attach: destroying the shot's body makes the
    // listener drop its entries from this list, the walk must be over by then.
    // The rest of this frame's entries go unhandled.
    contacts.clear();
    if (shot) attachShot(shot, atTop);
}

// Reads what it needs from the shot, removes it, and builds a fresh bubble from the copied record
// instead of moving the old one into the grid. The skill flags are also read first, because the
// shot is not used again after removeBubble2().
void RemoveLogic::attachShot(Bubbles* shot, bool atTop) {
    const BUBBLE_DATA data = shot->getData();
    const bool colourBall = atTop && shot->getIsCaiQiu();
    const bool bomb = atTop && shot->getIsZhaDan();
    shot->removeBubble2();

    const RowCol cell = landingCell();
    LevelReport* level = getLevelLayer();
    if (level && board_->getDownObjectAt(cell.row, cell.col)) level->getEnd().popStarNumber();

    if (colourBall || bomb) {
        // A skill ball that met no bubble only shows its end where it stopped.
        Bubbles* ghost = Bubbles::create(data, board_);
        if (!ghost) return;
        // This bubble is built like a fixed one, but placeBubble() and setRowColIndex() are not
        // called for it, since it is there only to play its end.
        ghost->initBody(world_, board_->getAnchorBody(), cell, true, 2);
        board_->getBubbleContainer()->addChild(ghost, kBubbleZOrder);
        if (ghost->getArmature()) ghost->getArmature()->setPosition(containerPosition(cell));
        runFallCheck();
        if (colourBall) ghost->removeCaiQiu();
        else ghost->removeZhaDan();
        return;
    }
    Bubbles* fixed = fixationNewBubble(data, cell);
    if (fixed) {
        // The order matters: clouds are looked at while the group still stands in the grid, and
        // the group is cleared before the gem rule runs.
        checkRoundYunDuo(fixed);
        execClearBubble(fixed);
        checkGroundGem(fixed);
    }
    // Comes last so that it sees the cells emptied by all the steps above. It also runs when no
    // bubble could be fixed.
    runFallCheck();
}

Bubbles* RemoveLogic::fixationNewBubble(const BUBBLE_DATA& data, const RowCol& cell) {
    // The board refuses occupied and outside cells; refuse before building
    // anything so that nothing is left half made.
    if (!IsValidPos(cell.row, cell.col) || board_->getBubbleAt(cell.row, cell.col)) {
        engine::Log::warning(engine::formatString("rules: no free cell at (%d, %d) for a shot; it is dropped", cell.row,
                                                  cell.col));
        return nullptr;
    }
    Bubbles* bubble = Bubbles::create(data, board_);
    if (!bubble) return nullptr;
    bubble->initBody(world_, board_->getAnchorBody(), cell, true, 2);
    board_->getBubbleContainer()->addChild(bubble, kBubbleZOrder);
    // Placed in the grid before the neighbours are tried below, so a lightning bubble that fires
    // its row does so on a board that already holds the new bubble.
    board_->placeBubble(cell.row, cell.col, bubble);
    bubble->setRowColIndex(cell.row, cell.col);
    if (bubble->getArmature()) bubble->getArmature()->setPosition(containerPosition(cell));
    // An upward kick against the springs that hold the bubble in its cell; gravity in this world
    // is negative, so positive y is up.
    if (bubble->GetBody()) bubble->GetBody()->SetLinearVelocity(b2Vec2(0.f, 30.f));

    std::vector<RowCol> around;
    GetAround(cell.row, cell.col, around);
    // The list holds cells, not bubble pointers. A row fired for one neighbour may take away
    // another, so each is looked up again when its turn comes.
    for (const RowCol& next : around) {
        if (Bubbles* neighbour = board_->getBubbleAt(next.row, next.col)) checkLightningBall(neighbour);
    }
    return bubble;
}

// The group includes the new bubble, so a shot beside a matching pair makes 3 and clears. A combo
// of 2 then becomes 3, while a shot that clears nothing sets it to 0.
void RemoveLogic::execClearBubble(Bubbles* bubble) {
    const std::vector<RowCol> group = findClearBubble(bubble);
    BottomGuanzi* jars = board_->getBottomGuanzi();
    if (!group.empty()) {
        ++comboCount_;
        if (jars) jars->addMaoQiu();
    } else {
        playLightball();
        comboCount_ = 0;
        if (LevelReport* level = getLevelLayer()) level->getSounds().musicShotNotRemove();
        if (jars) jars->deleteMaoQiu();
    }
    // Reported after a miss too, so the level learns that the combo has gone back to 0.
    if (LevelReport* level = getLevelLayer()) level->gameComb(comboCount_);
    clearBubble(group);
}

void RemoveLogic::playLightball() {
    engine::Armature* glow = engine::Armature::create("lightball");
    if (!glow) return;
    glow->setPosition(containerPosition(landingCell()));
    board_->getBubbleContainer()->addChild(glow, kEffectZOrder);
    playOnceThenRemove(glow, "lightball");
}

void RemoveLogic::playOnceThenRemove(engine::Armature* armature, const char* movement) {
    // Set before play() so that the end of the movement cannot be missed. Other event types are
    // ignored, and the armature stays until Complete arrives.
    armature->getAnimation()->setMovementEventCallFunc(
        [](engine::Armature* played, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::Complete) return;
            played->getAnimation()->setMovementEventCallFunc(nullptr);
            // Autoreleased, not released: this runs inside the armature's own step.
            played->retain();
            played->removeFromParent();
            played->autorelease();
        });
    armature->getAnimation()->play(movement);
}

// Only bubbles found are counted: for three cells with an empty one in the middle, the two bubbles
// get 1 and 2, so there is no gap in the popping. The number is set before removeBubble() starts
// the pop.
void RemoveLogic::clearBubble(const std::vector<RowCol>& cells) {
    int index = 1;
    for (const RowCol& cell : cells) {
        Bubbles* bubble = board_->getBubbleAt(cell.row, cell.col);
        if (!bubble) continue;
        bubble->setIRemoveIndex(index++);
        bubble->removeBubble();
        board_->clearCell(cell.row, cell.col);
    }
}

void RemoveLogic::removeBubble(Bubbles* bubble) {
    // Callers rely on this test: completiong() passes whatever row 0 holds, empty cells included.
    if (!bubble) return;
    takeOffBoard(bubble);
    bubble->removeBubble();
}

void RemoveLogic::takeOffBoard(Bubbles* bubble) {
    const int row = bubble->getRowIndex();
    const int col = bubble->getColumnIndex();
    // The cell must still hold this very bubble. If its indices were out of date, another bubble
    // now in that cell would be cleared in its place.
    if (IsValidPos(row, col) && board_->getBubbleAt(row, col) == bubble) {
        board_->clearCell(row, col);
        return;
    }
    // For a bubble outside the grid, such as one that is falling or flying. If it is not in the
    // list, the list stays as it is.
    std::vector<Bubbles*>& list = board_->getBoardBubbles();
    list.erase(std::remove(list.begin(), list.end(), bubble), list.end());
}

// Takes each cell by its kind: lightning fires its row, a kind that does not fall pops where it
// is, and the rest drop. The cells were listed beforehand, so one emptied in the meantime is
// skipped.
void RemoveLogic::FallBubble(const std::vector<RowCol>& cells) {
    for (const RowCol& cell : cells) {
        Bubbles* bubble = board_->getBubbleAt(cell.row, cell.col);
        if (!bubble) continue;
        const BubbleKindTable::Row& kind = BubbleKindTable::of(bubble->getKind());
        if (kind.firesRow) {
            checkLightningBall(bubble);
            // A lightning bubble without a body is not taken by its own row;
            // left in its cell it would be found unsupported again forever.
            if (board_->getBubbleAt(cell.row, cell.col) == bubble) removeBubble(bubble);
            // The fired row may have cut off more bubbles than the list knew of, so the check runs
            // again at once. The nesting comes to an end because each lightning bubble has left
            // its cell before the next check.
            FallBubble(checkFallBubble());
        } else if (!kind.fallsWhenCutOff) {
            removeBubble(bubble);
        } else {
            bubble->fallBubble();
            board_->clearCell(cell.row, cell.col);
            // Far above the play a bubble keeps no body; it could never reach a jar.
            if (!bubble->GetBody()) bubble->removeBubble2();
        }
    }
}

void RemoveLogic::runFallCheck() { FallBubble(checkFallBubble()); }

void RemoveLogic::disposeGatherBall() {
    ContactListener::ContactList& contacts = listener_->_gatherContacts;
    BottomGuanzi* jars = board_->getBottomGuanzi();
    for (const Contact& entry : contacts) {
        // Reads the jar from fixture A and the bubble from fixture B without trying them the other
        // way round, so the listener has to store them in that order. The jar node's tag tells
        // which tube plays.
        engine::Node* jar = nodeOfBody(entry.fixtureA->GetBody());
        Bubbles* bubble = Bubbles::ofBody(entry.fixtureB->GetBody());
        if (!jar || !bubble) continue;
        takeOffBoard(bubble);
        // Later entries may name fixtures of the same body, and the loop still reads them, so the
        // body has to outlive this walk.
        bubble->removeBubbleLater();
        if (jars) jars->playTubeBall(jar->getTag());
    }
    contacts.clear();
}

// However many contacts a frame brought, each sound is started once. The lists are emptied even
// without a level to play them, or they would grow on a board of its own.
void RemoveLogic::disposeMusic() {
    LevelReport* level = getLevelLayer();
    if (level && !listener_->_guanziContacts.empty()) level->getSounds().musicCollodeBucket();
    if (level && !listener_->_wallContacts.empty()) level->getSounds().musicBubbleHitWall();
    listener_->_guanziContacts.clear();
    listener_->_wallContacts.clear();
}

bool RemoveLogic::checkLightningBall(Bubbles* bubble) { return kindRules_->checkLightningBall(bubble); }
void RemoveLogic::checkRoundBall(Bubbles* bubble) { kindRules_->checkRoundBall(bubble); }
void RemoveLogic::checkRoundYunDuo(Bubbles* bubble) { kindRules_->checkRoundYunDuo(bubble); }
void RemoveLogic::checkGroundGem(Bubbles* bubble) { kindRules_->checkGroundGem(bubble); }

// --- end of level

std::vector<Bubbles*> RemoveLogic::bubblesInWorld() const {
    // Goes by the physics bodies and not by the grid, so it also finds falling, flying and thrown
    // bubbles. The copy lets a caller change bubbles without walking the world's own body list.
    std::vector<Bubbles*> bubbles;
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        if (Bubbles* bubble = Bubbles::ofBody(body)) bubbles.push_back(bubble);
    }
    return bubbles;
}

bool RemoveLogic::isBoardBusy(bool countRemovalAnimations) const {
    for (const Bubbles* bubble : bubblesInWorld()) {
        // A bubble still waiting for its pop is as good as removing: its pop
        // and perhaps a fall check are still to come.
        if (bubble->getIsMoving() || bubble->getIsRemoving() || bubble->getIsWaitRemove()) return true;
    }
    if (!countRemovalAnimations) return false;
    // The loop above sees only bubbles that still have a body. A removal animation can be
    // recognised by its tag in the container without one.
    for (const engine::Node* child : board_->getBubbleContainer()->getChildren()) {
        if (child->getTag() == BoardTag::kBubbleRemoving) return true;
    }
    return false;
}

void RemoveLogic::checkGameOver() {
    watchingGameOver_ = true;
    schedule([this](float dt) { checkGameOverUpdate(dt); }, kGameOverWatchKey, kGameOverWatchInterval);
}

void RemoveLogic::checkGameOverUpdate(float) {
    // Returning here leaves the watch scheduled. A board that comes to rest after 1.2 s is found
    // busy at 0.5 s and 1.0 s, and the level ends at the look at 1.5 s.
    if (isBoardBusy(true)) return;
    // Stopped before gameOver() is called, so one watch reports the end once.
    unschedule(kGameOverWatchKey);
    watchingGameOver_ = false;
    engine::Log::debug(engine::formatString("GameOverUpdate11 board at rest, %d bubbles left",
                                            static_cast<int>(board_->getBoardBubbles().size())));
    if (LevelReport* level = getLevelLayer()) level->getEnd().gameOver();
}

// May run more than once: while a shot flies it only removes the shot and tries again later. The
// steps from the sound onwards happen once.
void RemoveLogic::completiong() {
    if (completionStarted_) return;
    watchingGameOver_ = true;
    world_->SetGravity(b2Vec2(0.f, kCompletionGravity));

    // A shot still in flight goes first; the sequence starts once it is gone.
    std::vector<Bubbles*> flying;
    for (Bubbles* bubble : bubblesInWorld()) {
        // Bubbles already waiting for or playing their removal are left out, so their pop is not
        // started a second time and they do not hold up the sequence.
        if (bubble->getIsMoving() && !bubble->getIsWaitRemove() && !bubble->getIsRemoving()) flying.push_back(bubble);
    }
    if (!flying.empty()) {
        for (Bubbles* bubble : flying) removeBubble(bubble);
        scheduleOnce([this](float) { completiong(); }, kCompletionRetryDelay, kCompletionRetryKey);
        return;
    }

    LevelReport* level = getLevelLayer();
    if (level) level->getSounds().musicComplete();
    // From now on update() no longer handles shots and only empties their lists.
    board_->setIsCompleted(true);
    // Set only after the test for flying shots. Set any earlier, it would make the retry return on
    // its first line and the sequence would never start.
    completionStarted_ = true;
    // The completion ends with its own gameOver(); a watch still running
    // could end the level before the bonus throw has scored.
    unschedule(kGameOverWatchKey);

    for (int col = 0; col < kBoardColumns; ++col) removeBubble(board_->getBubbleAt(0, col));
    if (engine::Armature* flash = engine::Armature::create("tx_shandianEnd")) {
        flash->setPosition(board_->getPosByRowAndCol(0, 5));
        board_->addChild(flash, kCompletionFlashZOrder);
        playOnceThenRemove(flash, "tx_shandianEnd_Add");
    }
    clerReadyBubble();
    if (level) level->getSounds().musicFireEndBubbleSpark();
    // Row 0 is gone: everything left drops or pops.
    runFallCheck();
    schedule([this](float dt) { checkUpdate(dt); }, kCompletionStartKey, kCompletionStartInterval);
}

// Unschedules itself on its first call, which makes the repeating callback a single delay before
// the throw.
void RemoveLogic::checkUpdate(float) {
    unschedule(kCompletionStartKey);
    throwBubble();
}

void RemoveLogic::throwBubble() {
    schedule([this](float dt) { checkThrowBubbleUpdate(dt); }, kThrowKey, kThrowInterval);
    if (engine::Armature* glow = engine::Armature::create("tx_glowEnd")) {
        glow->setPosition(board_->getReadyPos(1));
        // The glow grows with the design width; when that equals ScreenLayout::kDesignWidth the
        // scale is 1.
        glow->setScale(GlobalData::sharedGlobalData()->designWidth / ScreenLayout::kDesignWidth);
        addChild(glow, 0, BoardTag::kCompletionGlow);
        glow->getAnimation()->play("tx_glowEnd_run");
    }
}

// Works in two phases under one schedule. While shots are left, each tick throws one, so 5 shots
// take 5 ticks of 0.1 s; after that the ticks only wait for the bubbles to settle before the level
// ends.
void RemoveLogic::checkThrowBubbleUpdate(float) {
    LevelReport* level = getLevelLayer();
    if (level && level->getLaveBubbleNum() > 0) {
        // Counted first: a level that cannot deal a bubble still runs out.
        level->reduceBubble(1);
        throwOneBubble();
        level->getSounds().musicShotLaveBubble();
        return;
    }
    removeChildByTag(BoardTag::kCompletionGlow);
    for (Bubbles* bubble : bubblesInWorld()) {
        if (bubble->getArmature()) bubble->getArmature()->setVisible(true);
    }
    // Passes false, so removal animations still playing in the container do not delay the end,
    // unlike in the watch after the last shot.
    if (isBoardBusy(false)) return;
    unschedule(kThrowKey);
    watchingGameOver_ = false;
    if (level) level->getEnd().gameOver();
}

void RemoveLogic::throwOneBubble() {
    Bubbles* thrown = Bubbles::createReadyBubble(board_);
    if (!thrown) return;
    const engine::Vec2 slot = board_->getReadyPos(1);
    // The cell (-1, -1) keeps the bubble outside the grid, so takeOffBoard() later goes to the
    // board's list and clears no cell.
    thrown->initBody(world_, board_->getSecondAnchorBody(), RowCol(-1, -1), true, 1);
    if (thrown->getArmature()) thrown->getArmature()->setPosition(slot);
    board_->addChild(thrown, kBubbleZOrder);
    // The joint has to go before the impulses below, or the bubble would still be tied to the
    // launcher's anchor body.
    thrown->removeJoint();
    thrown->fallBubble2();
    // Makes isBoardBusy() count the bubble, so the level does not end while it is in the air.
    thrown->setIsMoving(true);
    thrown->setIsReadyShow(true);
    b2Body* body = thrown->GetBody();
    if (!body) return;
    const b2Vec2 centre = body->GetWorldCenter();
    const auto draw = [] { return UnitDraw::next(); };
    // The two sideways pushes partly cancel out: draws of 0.2 and 0.7 give -6 and +21, a net push
    // of 15 to the right. Acting on the centre of mass, they add no spin.
    body->ApplyLinearImpulse(b2Vec2(-kThrowSideImpulse * draw(), 0.f), centre, true);
    body->ApplyLinearImpulse(b2Vec2(kThrowSideImpulse * draw(), 0.f), centre, true);
    body->ApplyLinearImpulse(b2Vec2(0.f, kThrowUpImpulse), centre, true);
}

void RemoveLogic::clerReadyBubble() {
    Bubbles* shooter = board_->getLauncher().getShooterBubble();
    Bubbles* next = board_->getLauncher().getNextBubble();
    // Forgotten first: the launcher must not touch them once their pop has run.
    board_->getLauncher().setShooterBubble(nullptr);
    board_->getLauncher().setNextBubble(nullptr);
    if (shooter) shooter->removeBubble();
    if (next) next->removeBubble();
}

std::vector<RowCol> RemoveLogic::findSameBubble(Bubbles* bubble) const {
    std::vector<RowCol> group;
    if (!bubble) return group;
    const RowCol start(bubble->getRowIndex(), bubble->getColumnIndex());
    group.push_back(start);
    // A bubble outside the grid has no neighbours, so the walk ends at once.
    if (!IsValidPos(start.row, start.col)) return group;

    auto visited = std::make_unique<VisitedCells>();
    visited->add(start);
    std::vector<RowCol> around;
    // The group is both the result and the queue of the walk: cells added below are visited in
    // their turn, and the loop ends when none is left. It uses an index because push_back may move
    // the vector's storage and would break iterators.
    for (size_t i = 0; i < group.size(); ++i) {
        around.clear();
        GetAround(group[i].row, group[i].col, around);
        for (const RowCol& cell : around) {
            if (visited->contains(cell)) continue;
            const Bubbles* neighbour = board_->getBubbleAt(cell.row, cell.col);
            // A cell that does not match is not marked as visited; it is simply tested again when
            // reached from another side.
            if (!neighbour || neighbour->getKey() != bubble->getKey()) continue;
            visited->add(cell);
            group.push_back(cell);
        }
    }
    return group;
}

std::vector<RowCol> RemoveLogic::findClearBubble(Bubbles* bubble) const {
    std::vector<RowCol> group = findSameBubble(bubble);
    if (group.size() < 3) group.clear();
    return group;
}

// Floods downwards and sideways from the bubbles in row 0 and then lists the occupied cells the
// flood did not reach. It changes nothing on the board, so the caller decides what happens to
// them.
std::vector<RowCol> RemoveLogic::checkFallBubble() const {
    std::vector<RowCol> reached;
    auto visited = std::make_unique<VisitedCells>();
    for (int col = 0; col < kBoardColumns; ++col) {
        if (!carriesSupport(board_->getBubbleAt(0, col))) continue;
        reached.emplace_back(0, col);
        visited->add(reached.back());
    }

    std::vector<RowCol> unsupported;
    if (reached.empty()) {
        // Nothing hangs from the top: everything not already going drops.
        for (int row = 0; row < kBoardRows; ++row)
            for (int col = 0; col < columnsInRow(row); ++col)
                if (carriesSupport(board_->getBubbleAt(row, col))) unsupported.emplace_back(row, col);
        return unsupported;
    }

    std::vector<RowCol> around;
    for (size_t i = 0; i < reached.size(); ++i) {
        around.clear();
        GetAround(reached[i].row, reached[i].col, around);
        for (const RowCol& cell : around) {
            // A bubble in row 3 that hangs only from one in row 2 waiting for its pop is not
            // reached here and ends up in the unsupported list.
            if (visited->contains(cell) || !carriesSupport(board_->getBubbleAt(cell.row, cell.col))) continue;
            visited->add(cell);
            reached.push_back(cell);
        }
    }
    for (int row = 0; row < kBoardRows; ++row)
        for (int col = 0; col < columnsInRow(row); ++col)
            if (board_->getBubbleAt(row, col) && !visited->contains(RowCol(row, col)))
                unsupported.emplace_back(row, col);
    return unsupported;
}
