/*
 * Reads the running game for the player and the trace without changing it. Everything starts from
 * level() and board(), which look the scene up afresh on each call, so no pointer is kept from one
 * frame to the next. Without a level the queries give a neutral answer: false, zero, an empty list
 * or string, or a default point. The readiness tests build on each other, with launcherIdle() as
 * the base for both launcherTakesSwap() and readyToShoot().
 */
#include "LevelProbe.h"

#include "board/BoardConstants.h"
#include "board/Bubbles.h"
#include "board/MoveLayer.h"
#include "board/RowCol.h"
#include "board/VorodMapLayer.h"
#include "engine/animation/Armature.h"
#include "engine/scene/Sprite.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "play/LevelDialogs.h"
#include "screens/VorodGuidUi.h"

namespace {

// A dynamic_cast, since a map's children may be other nodes; those come out as null, as does a
// null node.
const Bubbles* asBubble(const engine::Node* node) { return dynamic_cast<const Bubbles*>(node); }

// Such a bubble can still be found in its grid cell, so whoever reads the grid has to ask this as
// well.
bool onItsWayOut(const Bubbles& bubble) { return bubble.getIsWaitRemove() || bubble.getIsRemoveBack(); }

// A node's position is relative to its parent, so it is the parent that converts it; without a
// parent the position is used as it stands.
engine::Vec2 screenPoint(const engine::Node& node) {
    const engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

} // namespace

const DizurevevLayer* LevelProbe::level() {
    const DizurevevScene* scene = DizurevevScene::findRunning();
    return scene ? scene->getGameLayer() : nullptr;
}

bool LevelProbe::tutorialWaitsForTap() {
    const DizurevevLayer* layer = level();
    if (!layer) return false;
    const auto* guide = dynamic_cast<const VorodGuidUi*>(layer->getChildByTag(LevelDialogs::kTutorialTag));
    // A guide that has a finger does not count here, so the caller does not tap it away as a page.
    return guide && !guide->isFinished() && !guide->getFinger();
}

const VorodMapLayer* LevelProbe::board() {
    const DizurevevLayer* layer = level();
    return layer ? layer->getMapLayer() : nullptr;
}

LevelProbe::Snapshot LevelProbe::snapshot() {
    Snapshot s;
    const DizurevevLayer* layer = level();
    const VorodMapLayer* map = board();
    // The default snapshot has present false, which the trace records as a point of zeros.
    if (!layer || !map) return s;
    s.present = true;
    s.level = layer->getLevel();
    s.shotsLeft = layer->getLaveBubbleNum();
    s.score = layer->getScore();
    s.stars = layer->getStarNum();
    s.goalType = layer->getEnd().getGoalType();
    s.goalNumber = layer->getEnd().getGoalNumber();
    s.goalCounted = layer->getEnd().getSignGainGoal();
    // The tile goal ends through the tile count, without the shot stop.
    s.goalReached = layer->getEnd().isGameWin() || layer->getEnd().getLevelEnding();
    s.result = layer->getEnd().getOutcome().result;
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            const Bubbles* bubble = map->getBubbleAt(row, col);
            // Bubbles being removed are left out, so the count can drop before their cells are
            // empty.
            if (bubble && !onItsWayOut(*bubble)) ++s.gridBubbles;
        }
    }
    return s;
}

bool LevelProbe::decided() {
    const DizurevevLayer* layer = level();
    // Any result but None decides, including the pending loss offer. No level at all counts as
    // undecided.
    return layer && layer->getEnd().getOutcome().result != LevelOutcome::Result::None;
}

bool LevelProbe::shotInFlight() {
    const VorodMapLayer* map = board();
    if (!map) return false;
    for (const engine::Node* child : map->getChildren()) {
        const Bubbles* bubble = asBubble(child);
        // Row -1 marks a bubble without a grid cell. The other two flags tell a flying shot from
        // bubbles that wait in the launcher or fall.
        if (bubble && bubble->getRowIndex() == -1 && bubble->getIsShootBubble() && bubble->getIsMoving()) return true;
    }
    return false;
}

bool LevelProbe::launcherIdle() {
    const VorodMapLayer* map = board();
    if (!map || !map->getIsReadyForPlay() || map->getIsCompleted()) return false;
    const Bubbles* shooter = map->getLauncher().getShooterBubble();
    // The null test has to come first. The rest rule out a bubble that moves or is about to, and a
    // launcher that is busy, swapping or due to bring up the next bubble.
    return shooter && !shooter->getIsMoving() && !shooter->getIsReadyMove() && !map->getLauncher().getIsShooterBusy() &&
           !map->getLauncher().getIsExchanging() && !map->getLauncher().getIsPromotionPending();
}

bool LevelProbe::launcherTakesSwap() {
    if (!launcherIdle()) return false;
    const Bubbles* shooter = board()->getLauncher().getShooterBubble();
    // board() and the shooter need no null test here because launcherIdle() has already required
    // both.
    return !shooter->getActionByTag(BoardTag::kLauncherMoveAction) && board()->getLauncher().getNextBubble();
}

bool LevelProbe::readyToShoot() {
    const DizurevevLayer* layer = level();
    const VorodMapLayer* map = board();
    // The cheap tests on level and launcher come first, and the walk over the grid runs only when
    // they pass.
    if (!layer || !map || layer->getEnd().isGameWin() || layer->getLaveBubbleNum() <= 0 || decided()) return false;
    if (!launcherIdle() || map->getIsBubblesMoving()) return false;
    const MoveLayer* scroller = map->getScroller();
    // A missing scroller counts as not ready, as does a board still in its opening or scrolling.
    if (!scroller || !scroller->getIsOpeningDone() || scroller->getIsMoving()) return false;
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            const Bubbles* bubble = map->getBubbleAt(row, col);
            // One leaving bubble is enough to hold the shot back, since its cell still reads as
            // occupied.
            if (bubble && onItsWayOut(*bubble)) return false;
        }
    }
    return true;
}

std::vector<LevelProbe::GridBubble> LevelProbe::gridBubbles() {
    std::vector<GridBubble> list;
    const VorodMapLayer* map = board();
    if (!map) return list;
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            const Bubbles* bubble = map->getBubbleAt(row, col);
            // Only bubbles with a physics body and a visible picture are listed, so the list can
            // be shorter than the snapshot's gridBubbles.
            if (!bubble || onItsWayOut(*bubble) || !bubble->GetBody()) continue;
            const engine::Armature* picture = bubble->getArmature();
            if (!picture || !picture->isVisible()) continue;
            // The point is that of the armature, not of the bubble node, so an offset between the
            // two is included.
            list.push_back({row, col, bubble->getKey(), bubble->getKind(), screenPoint(*picture)});
        }
    }
    return list;
}

engine::Vec2 LevelProbe::shooterPoint() {
    const VorodMapLayer* map = board();
    // getReadyPos() answers in the map's own coordinates, while taps and aims are given in world
    // coordinates.
    return map ? map->convertToWorldSpace(map->getReadyPos(1)) : engine::Vec2();
}

engine::Vec2 LevelProbe::launcherPoint() {
    const VorodMapLayer* map = board();
    // Without a launcher sprite the shooter's point stands in for it.
    if (!map || !map->getLauncherSprite()) return shooterPoint();
    return screenPoint(*map->getLauncherSprite());
}

std::string LevelProbe::shooterKey() {
    const VorodMapLayer* map = board();
    return map && map->getLauncher().getShooterBubble() ? map->getLauncher().getShooterBubble()->getKey() : std::string();
}

std::string LevelProbe::nextKey() {
    const VorodMapLayer* map = board();
    return map && map->getLauncher().getNextBubble() ? map->getLauncher().getNextBubble()->getKey() : std::string();
}

int LevelProbe::sameKeyAroundLanding() {
    const VorodMapLayer* map = board();
    if (!map) return 0;
    const FloatRowCol landing = map->getLandingCell();
    // The landing cell is held in floats. It is cut to whole numbers and checked before use,
    // because it need not name a cell of the board.
    const int row = static_cast<int>(landing.row);
    const int col = static_cast<int>(landing.col);
    if (!IsValidPos(row, col)) return 0;
    const Bubbles* landed = map->getBubbleAt(row, col);
    // A shot whose own bubble is already being removed counts as 0, so the result measures groups
    // built up, not groups popped.
    if (!landed || onItsWayOut(*landed)) return 0;
    std::vector<RowCol> around;
    GetAround(row, col, around);
    int same = 0;
    for (const RowCol& cell : around) {
        const Bubbles* other = map->getBubbleAt(cell.row, cell.col);
        // The landed bubble itself is not part of the count: with three neighbours of its key, one
        // of them on its way out, the answer is 2.
        if (other && !onItsWayOut(*other) && other->getKey() == landed->getKey()) ++same;
    }
    return same;
}
