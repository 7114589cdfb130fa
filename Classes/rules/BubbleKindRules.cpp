/*
 * Turns the contacts that ContactListener has collected into changes on the board. Each kind of
 * touch has its own list and a dispose method that drains it: pairOf sorts an entry into shot and
 * target, and the first entry that fits is acted on while the rest are dropped, except that a
 * fireball keeps going through its entries. Bubbles leave the board through RemoveLogic, and
 * runFallCheck follows once support may be gone. The check methods are given a bubble instead of a
 * contact and look at its row or its neighbours.
 */
#include "rules/BubbleKindRules.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/BubbleKindTable.h"
#include "board/Bubbles.h"
#include "board/ContactListener.h"
#include "board/LevelReport.h"
#include "board/MoveLayer.h"
#include "board/MoveLayerUtility.h"
#include "board/MQDown.h"
#include "board/SoundCues.h"
#include "board/VorodMapLayer.h"
#include "engine/base/Log.h"
#include "rules/RemoveLogic.h"

namespace {

// The colour ball reaches this many rows above the lowest bubble.
constexpr int kColourBallRowReach = 10;

// Row -1 means the bubble sits in no board cell. Null gives false, which also keeps isShotInFlight
// from reading a null bubble.
bool isOffGrid(const Bubbles* bubble) { return bubble && bubble->getRowIndex() == -1; }

bool withstandsSkillBalls(const Bubbles* bubble) { return BubbleKindTable::of(bubble->getKind()).withstandsSkillBalls; }

// The launcher's bubbles carry no row either, but only a fired one moves: a
// board hanging down to the launcher must not make them shots.
bool isShotInFlight(const Bubbles* bubble) { return isOffGrid(bubble) && bubble->getIsMoving(); }

// Skill balls are told by both indices being unset.
bool isSkillBallInFlight(const Bubbles* bubble) { return isShotInFlight(bubble) && bubble->getColumnIndex() == -1; }

// The whole text has to be a number: "3" gives 3, while "3a" stops at the letter and gives 0 with
// a warning.
int colourNumberOf(const Bubbles* bubble) {
    const std::string& text = bubble->getData().colorNumber;
    int colour = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), colour);
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::warningOnce(engine::formatString("rules: colour number \"%s\" of bubble \"%s\" is not an integer; "
                                                      "taken as 0",
                                                      text.c_str(), bubble->getKey().c_str()));
        return 0;
    }
    return colour;
}

// Takes the list's entries from the front one by one: destroying a body in
// a handler makes the listener drop the entries naming its fixtures, which
// would leave a walking iterator dangling.
template <typename Handle>
void drainInOrder(ContactListener::ContactList& list, Handle handle) {
    // The handler returns true when the touch is dealt with and false to try the next entry. The
    // entry is copied before it is popped, since the handler may change the list.
    while (!list.empty()) {
        const Contact entry = list.front();
        list.pop_front();
        if (handle(entry)) break;
    }
    // What is left after a handled touch is thrown away, so the next pass cannot act on it a
    // second time.
    list.clear();
}

} // namespace

BubbleKindRules::BubbleKindRules(RemoveLogic* rules) : rules_(rules), board_(rules ? rules->getBoard() : nullptr) {}

// The constructor accepts null rules, but this dereferences them, so touches can be handled only
// with real ones.
ContactListener& BubbleKindRules::contacts() const { return *rules_->getListener(); }

// The two fixtures come in no fixed order, so both ways round are tried. The pair stays empty when
// a fixture no longer has a bubble, when both bubbles are off the grid, or when neither is a shot.
// With skillBall set, the shot must have its column unset as well as its row.
BubbleKindRules::ShotAndTarget BubbleKindRules::pairOf(const Contact& entry, bool skillBall) const {
    Bubbles* a = rules_->getBubbleByFixture(entry.fixtureA);
    Bubbles* b = rules_->getBubbleByFixture(entry.fixtureB);
    if (!a || !b) return {};
    const auto isShot = skillBall ? isSkillBallInFlight : isShotInFlight;
    if (isShot(a) && !isOffGrid(b)) return {a, b};
    if (isShot(b) && !isOffGrid(a)) return {b, a};
    return {};
}

// Fills the list with the occupied cells around the bubble, which must still have its row and
// column. The list is separate from the board, so callers can remove bubbles while walking it.
void BubbleKindRules::neighboursOf(const Bubbles* bubble, std::vector<Bubbles*>& found) const {
    found.clear();
    std::vector<RowCol> around;
    GetAround(bubble->getRowIndex(), bubble->getColumnIndex(), around);
    for (const RowCol& cell : around)
        if (Bubbles* neighbour = board_->getBubbleAt(cell.row, cell.col)) found.push_back(neighbour);
}

// True only when a black hole has taken a shot; the other kinds report false even if they acted.
bool BubbleKindRules::handleTouches(int kind) {
    switch (kind) {
    case BubbleKind::Air: disposeKongqiBall(); return false;
    case BubbleKind::Gem: disposeGemBall(); return false;
    case BubbleKind::Lightning: disposeShanDianBall(); return false;
    case BubbleKind::BlackHole: return disposeHeiDongBall();
    default: break;
    }
    engine::Log::warningOnce(engine::formatString("rules: bubble kind %d has a touch list but no handler", kind));
    // Emptied although nobody handles it, so the entries do not pile up.
    contacts().touchesOf(kind).clear();
    return false;
}

void BubbleKindRules::disposeKongqiBall() {
    drainInOrder(contacts()._kongqiContacts, [this](const Contact& entry) {
        // Unlike the other handlers this one leaves the shot alone, and at most one air bubble
        // goes per pass.
        const ShotAndTarget pair = pairOf(entry, false);
        if (!pair.shot || pair.target->getKind() != BubbleKind::Air) return false;
        // The shot flies on; where it lands, that fix runs the fall check.
        rules_->removeBubble(pair.target);
        return true;
    });
}

void BubbleKindRules::disposeShanDianBall() {
    drainInOrder(contacts()._shandianContacts, [this](const Contact& entry) {
        const ShotAndTarget pair = pairOf(entry, false);
        if (!pair.shot || pair.target->getKind() != BubbleKind::Lightning) return false;
        // The row goes first, then the shot, and the fall check runs once when both are gone. The
        // target lies in that row, so it is not used after this call.
        checkLightningBall(pair.target);
        rules_->removeBubble(pair.shot);
        rules_->runFallCheck();
        return true;
    });
}

// Clears the whole row of the given bubble, itself included, and says whether the row was fired.
// It runs no fall check; that is left to the caller.
bool BubbleKindRules::checkLightningBall(Bubbles* bubble) {
    if (!bubble || !BubbleKindTable::of(bubble->getKind()).firesRow) return false;
    const int row = bubble->getRowIndex();
    // Also turns away a bubble that is off the grid, whose row is -1.
    if (row < 0 || row >= kBoardRows) return false;
    for (int col = 0; col < columnsInRow(row); ++col) {
        Bubbles* hit = board_->getBubbleAt(row, col);
        // A bubble without a body is far above the play or already going.
        if (hit && hit->GetBody()) rules_->removeBubble(hit);
    }
    return true;
}

// Breaks the neighbours whose kind gives way beside a pop, then calls checkRoundYunDuo. The
// bubble's own row and column must still be set, as the neighbours are found from them.
void BubbleKindRules::checkRoundBall(Bubbles* bubble) {
    if (!bubble || !BubbleKindTable::of(bubble->getKind()).popBreaksAround) return;
    std::vector<Bubbles*> around;
    neighboursOf(bubble, around);
    for (Bubbles* neighbour : around) {
        if (!BubbleKindTable::of(neighbour->getKind()).breaksBesidePop) continue;
        // Still in its cell? An earlier fall check of this loop may have taken it.
        if (board_->getBubbleAt(neighbour->getRowIndex(), neighbour->getColumnIndex()) != neighbour) continue;
        rules_->removeBubble(neighbour);
        // Run after each removal and not once at the end, which is why the loop has to test that
        // the next neighbour is still in place.
        rules_->runFallCheck();
    }
    // Looks around the cell afresh, so neighbours that left the board in the loop above are not
    // visited.
    checkRoundYunDuo(bubble);
}

void BubbleKindRules::checkRoundYunDuo(Bubbles* bubble) {
    if (!bubble) return;
    std::vector<Bubbles*> around;
    neighboursOf(bubble, around);
    for (Bubbles* neighbour : around)
        if (neighbour->getIsFunction()) neighbour->removeYunduo();
}

// Each shot taken costs the hole one life and plays the sound. The result tells the caller whether
// a shot was swallowed.
bool BubbleKindRules::disposeHeiDongBall() {
    bool acted = false;
    drainInOrder(contacts()._heidongContacts, [this, &acted](const Contact& entry) {
        const ShotAndTarget pair = pairOf(entry, false);
        if (!pair.shot || pair.target->getKind() != BubbleKind::BlackHole) return false;
        Bubbles* hole = pair.target;
        pair.shot->removeBubble2();
        // A false result means the hole's lives are used up. Only then does a board cell empty, so
        // only then is a fall check needed.
        if (!hole->reduceLife()) {
            rules_->removeBubble(hole);
            rules_->runFallCheck();
        }
        if (LevelReport* level = rules_->getLevelLayer()) level->getSounds().musicBubbleDropInBlackHole();
        acted = true;
        return true;
    });
    return acted;
}

void BubbleKindRules::disposeGemBall() {
    drainInOrder(contacts()._gemContacts, [this](const Contact& entry) {
        const ShotAndTarget pair = pairOf(entry, false);
        if (!pair.shot || pair.target->getKind() != BubbleKind::Gem) return false;
        Bubbles* shot = pair.shot;
        Bubbles* gem = pair.target;
        // A shot of colour 3 blows up a gem of colour 3. On a gem of colour 2 it passes its 3 to
        // the gem and then lands as an ordinary bubble.
        const int colour = colourNumberOf(shot);
        if (colour != gem->getData().gemColor) {
            gem->changeBaoshiColor(colour);
            const BUBBLE_DATA data = shot->getData();
            const FloatRowCol& landing = board_->getLandingCell();
            // The flying shot is not put on the board itself: a new bubble made from its data
            // takes the landing cell, and the shot is removed.
            Bubbles* fixed =
                rules_->fixationNewBubble(data, RowCol(static_cast<int>(landing.row), static_cast<int>(landing.col)));
            shot->removeBubble2();
            // Clearing starts from the new bubble, since that is the one with a cell; if none
            // could be fixed, only the fall check below follows.
            if (fixed) rules_->execClearBubble(fixed);
        } else {
            blowUpGem(gem, shot);
        }
        rules_->runFallCheck();
        return true;
    });
}

// Takes the gem, its neighbours and the trigger. The neighbours are collected first, while the gem
// still has its cell. No fall check is run here, as both callers do that afterwards.
void BubbleKindRules::blowUpGem(Bubbles* gem, Bubbles* trigger) {
    std::vector<Bubbles*> around;
    neighboursOf(gem, around);
    for (Bubbles* neighbour : around) rules_->removeBubble(neighbour);
    rules_->removeBubble(trigger);
    rules_->removeBubble(gem);
}

// Searches in two steps: a gem beside the bubble, then a gem with gemFlag 0 beside that one. Each
// step takes the first match, and if the second finds nothing, no other gem is tried.
void BubbleKindRules::checkGroundGem(Bubbles* bubble) {
    if (!bubble) return;
    const auto firstGem = [this](const Bubbles* centre, bool goalGemOnly) -> Bubbles* {
        std::vector<Bubbles*> around;
        neighboursOf(centre, around);
        for (Bubbles* neighbour : around) {
            if (neighbour->getKind() != BubbleKind::Gem) continue;
            if (goalGemOnly && neighbour->getData().gemFlag != 0) continue;
            return neighbour;
        }
        return nullptr;
    };
    Bubbles* gem = firstGem(bubble, false);
    Bubbles* goalGem = gem ? firstGem(gem, true) : nullptr;
    if (goalGem) disposeGemBall(goalGem, bubble);
}

// For a trigger that already has its place on the board, so nothing is fixed or copied. An equal
// colour blows the gem up; otherwise the gem takes the trigger's colour and clearing starts from
// the trigger.
void BubbleKindRules::disposeGemBall(Bubbles* gem, Bubbles* trigger) {
    if (!gem || !trigger) return;
    const int colour = colourNumberOf(trigger);
    if (colour == gem->getData().gemColor) {
        blowUpGem(gem, trigger);
    } else {
        gem->changeBaoshiColor(colour);
        rules_->execClearBubble(trigger);
    }
    rules_->runFallCheck();
}

void BubbleKindRules::disposeHuoQiuBall() {
    ContactListener::ContactList& fireballContacts = contacts()._huoqiuContacts;
    // Noted before draining, which always leaves the list empty.
    const bool anyContact = !fireballContacts.empty();
    drainInOrder(fireballContacts, [this](const Contact& entry) {
        const ShotAndTarget pair = pairOf(entry, true);
        if (!pair.shot || !pair.shot->getIsHuoQiu()) return false;
        // A kind that withstands skill balls stops the fireball: it is taken out of the board's
        // list before it is removed, so the list keeps no pointer to it, and the remaining entries
        // are dropped.
        if (withstandsSkillBalls(pair.target)) {
            std::vector<Bubbles*>& onBoard = board_->getBoardBubbles();
            onBoard.erase(std::remove(onBoard.begin(), onBoard.end(), pair.shot), onBoard.end());
            pair.shot->removeHuoQiu();
            return true;
        }
        rules_->removeBubble(pair.target);
        rules_->runFallCheck();
        // False keeps the drain going, so one fireball can break several bubbles in a single pass.
        return false;
    });
    if (anyContact) rules_->runFallCheck();
}

void BubbleKindRules::disposeZhaDanBall() {
    drainInOrder(contacts()._zhadanContacts, [this](const Contact& entry) {
        const ShotAndTarget pair = pairOf(entry, true);
        if (!pair.shot || !pair.shot->getIsZhaDan()) return false;
        // The blast is centred on the landing cell and not on the bubble that was hit, which goes
        // only if it lies among the cells around and does not withstand skill balls.
        const FloatRowCol& landing = board_->getLandingCell();
        std::vector<RowCol> around;
        GetAround(static_cast<int>(landing.row), static_cast<int>(landing.col), around);
        for (const RowCol& cell : around) {
            Bubbles* neighbour = board_->getBubbleAt(cell.row, cell.col);
            if (neighbour && !withstandsSkillBalls(neighbour)) rules_->removeBubble(neighbour);
        }
        pair.shot->removeZhaDan();
        rules_->runFallCheck();
        return true;
    });
}

void BubbleKindRules::disposeCaiQiuBall() {
    drainInOrder(contacts()._caiqiuContacts, [this](const Contact& entry) {
        const ShotAndTarget pair = pairOf(entry, true);
        if (!pair.shot || !pair.shot->getIsCaiQiu()) return false;
        // A copy: the target itself is among the bubbles removed.
        const std::string key = pair.target->getKey();
        const MoveLayer* scroller = board_->getScroller();
        const MoveLayerUtility* utility = scroller ? scroller->getUtility() : nullptr;
        const int lowestRow = utility ? utility->getLowestRow() : 0;
        // With the lowest bubble in row 25 the sweep starts at row 15; with it in row 4 the start
        // would be -6 and is raised to 0. Without a scroller or its utility the lowest row counts
        // as 0, so the whole board is swept. Bubbles of the same key above the start row stay.
        for (int row = std::max(0, lowestRow - kColourBallRowReach); row < kBoardRows; ++row) {
            for (int col = 0; col < columnsInRow(row); ++col) {
                Bubbles* bubble = board_->getBubbleAt(row, col);
                if (bubble && bubble->getKey() == key && !withstandsSkillBalls(bubble))
                    rules_->removeBubble(bubble);
            }
        }
        pair.shot->removeCaiQiu();
        rules_->runFallCheck();
        return true;
    });
}

// Does without pairOf, because these contacts are between a fur ball's holder and a bubble's
// picture, told apart by node tag in either order. One bubble is scored per pass.
void BubbleKindRules::disposeMaoQiuBall() {
    drainInOrder(contacts()._maoqiuContacts, [](const Contact& entry) {
        engine::Node* a = nodeOfBody(entry.fixtureA ? entry.fixtureA->GetBody() : nullptr);
        engine::Node* b = nodeOfBody(entry.fixtureB ? entry.fixtureB->GetBody() : nullptr);
        if (!a || !b) return false;
        engine::Node* holder = nullptr;
        engine::Node* picture = nullptr;
        if (a->getTag() == BoardTag::kFurBallHolder && b->getTag() == BoardTag::kBubblePicture) {
            holder = a;
            picture = b;
        } else if (b->getTag() == BoardTag::kFurBallHolder && a->getTag() == BoardTag::kBubblePicture) {
            holder = b;
            picture = a;
        } else {
            return false;
        }
        // The fur ball is the holder's parent. If it or the picture's bubble cannot be found, the
        // next entry is tried.
        MQDown* furBall = dynamic_cast<MQDown*>(holder->getParent());
        Bubbles* bubble = Bubbles::ofPicture(picture);
        if (!furBall || !bubble) return false;
        furBall->addScore(bubble);
        return true;
    });
}
