#include "board/MoveLayerUtility.h"

#include <algorithm>

#include <vector>

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/BubbleKindTable.h"
#include "board/Bubbles.h"
#include "board/MoveLayer.h"
#include "board/VorodMapLayer.h"
#include "engine/animation/Armature.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"

MoveLayerUtility* MoveLayerUtility::create(VorodMapLayer* board, MoveLayer* scroller) {
    return engine::createRef<MoveLayerUtility>(board, scroller);
}

bool MoveLayerUtility::init(VorodMapLayer* board, MoveLayer* scroller) {
    if (!engine::Node::init() || !board || !scroller) return false;
    board_ = board;
    scroller_ = scroller;
    world_ = board->getWorld();
    anchorBody_ = board->getAnchorBody();
    secondAnchorBody_ = board->getSecondAnchorBody();
    return true;
}

void MoveLayerUtility::moveUp() {
    scroller_->setIsMoving(true);
    up_ = true;
}

void MoveLayerUtility::moveDown() {
    scroller_->setIsMoving(true);
    down_ = true;
}

void MoveLayerUtility::initMoveUp() {
    scroller_->setIsMoving(true);
    up_ = true;
    scroller_->setSpeed(scroller_->getSpeed() * MoveLayer::kOpeningSpeedFactor);
    concealBody();
}

void MoveLayerUtility::stopMove() {
    scroller_->setIsMoving(false);
    up_ = false;
    down_ = false;
    if (engine::Layer* container = board_->getBubbleContainer()) container->setPosition(0.f, board_->getScrollOffset());
}

void MoveLayerUtility::stepAnchor(float dy) {
    if (anchorBody_) {
        const float x = engine::Director::getInstance().getVisibleSize().width / 2.f / kPixelsPerMetre;
        anchorBody_->SetTransform(b2Vec2(x, anchorBody_->GetPosition().y + dy), 0.f);
    }
    // The offset itself follows from the anchor in the next frame's step.
    if (engine::Layer* container = board_->getBubbleContainer()) container->setPosition(0.f, board_->getScrollOffset());
}

void MoveLayerUtility::up_update(float) {
    if (!up_) return;
    if (getLowestY() >= static_cast<float>(scroller_->getBandBottom())) {
        stopMove();
        return;
    }
    stepAnchor(scroller_->getSpeed());
}

void MoveLayerUtility::down_update(float) {
    if (!down_) return;
    if (getLowestY() <= static_cast<float>(scroller_->getBandTop())) {
        stopMove();
        return;
    }
    stepAnchor(-scroller_->getSpeed());
}

namespace {
// Far more than a spring ever moves a bubble (a row is about 56 pixels).
constexpr int kRowsScannedForLowest = 3;
} // namespace

float MoveLayerUtility::getLowestY() {
    lowestRow_ = 0;
    float best = kNoBubbleY;
    const float offset = board_->getScrollOffset();
    std::vector<RowCol> around;
    // Springs keep every board bubble well within a row of its cell, so the
    // lowest picture lies in the last rows holding a picture: find the last
    // such row, starting from the board's last occupied row (below it only
    // gem placeholders may lie), and look only at the few rows above it
    // (their gems still reach into the cells below).
    int lastRow = -1;
    for (int row = board_->getLowestOccupiedRow(); row >= 0 && lastRow < 0; --row)
        for (int col = 0; col < columnsInRow(row); ++col)
            if (const Bubbles* bubble = board_->getBubbleAt(row, col); bubble && bubble->getArmature()) {
                lastRow = row;
                break;
            }
    if (lastRow < 0) return best;
    for (int row = std::max(0, lastRow - kRowsScannedForLowest); row <= lastRow; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            const Bubbles* bubble = board_->getBubbleAt(row, col);
            if (!bubble || !bubble->getArmature()) continue;
            const float y = bubble->getArmature()->getPositionY() + offset;
            if (y < best) {
                best = y;
                lowestRow_ = row;
            }
            // Big pictures reach into the cells around them.
            if (bubble->getData().lowRowFlag <= 0 && !BubbleKindTable::of(bubble->getKind()).bigPicture) continue;
            around.clear();
            GetAround(row, col, around);
            for (const RowCol& cell : around) {
                if (!board_->getBubbleAt(cell.row, cell.col)) continue;
                const float cellY = board_->getPosByRowAndCol(cell.row, cell.col).y;
                if (cellY < best) {
                    best = cellY;
                    lowestRow_ = cell.row;
                }
            }
        }
    }
    return best;
}

void MoveLayerUtility::keepBodyFor(Bubbles* bubble, int firstRowWithBodies) {
    if (bubble->getRowIndex() < firstRowWithBodies) {
        bubble->setIsSleep(true);
        if (bubble->getIsShow()) bubble->concealBody();
    } else {
        bubble->setIsSleep(false);
        if (!bubble->getIsShow()) bubble->showBody();
    }
}

std::vector<Bubbles*> MoveLayerUtility::bubblesInRows(int first, int last) const {
    std::vector<Bubbles*> inRows;
    for (int row = std::max(first, 0); row <= last && row < kBoardRows; ++row)
        for (int col = 0; col < columnsInRow(row); ++col)
            if (Bubbles* bubble = board_->getBubbleAt(row, col)) inRows.push_back(bubble);
    // Bodies are made and destroyed in board-list order, as the physics
    // world's order of bodies depends on it.
    std::sort(inRows.begin(), inRows.end());
    std::vector<Bubbles*> ordered;
    ordered.reserve(inRows.size());
    for (Bubbles* bubble : board_->getBoardBubbles())
        if (std::binary_search(inRows.begin(), inRows.end(), bubble)) ordered.push_back(bubble);
    return ordered;
}

void MoveLayerUtility::showVisibleBubble() {
    const int firstRowWithBodies = lowestRow_ - kRowsWithBodies;
    const unsigned long placements = board_->getPlacementCount();
    // Grid rows hold every board bubble with a row of 0 or more.
    const bool wholeBoard = !bodiesInLine_ || placements != linePlacements_ ||
                            std::min(firstRowWithBodies, lineFirstRow_) < 0;
    if (wholeBoard) {
        for (Bubbles* bubble : board_->getBoardBubbles()) keepBodyFor(bubble, firstRowWithBodies);
    } else if (firstRowWithBodies != lineFirstRow_) {
        const int low = std::min(firstRowWithBodies, lineFirstRow_);
        const int high = std::max(firstRowWithBodies, lineFirstRow_) - 1;
        for (Bubbles* bubble : bubblesInRows(low, high)) keepBodyFor(bubble, firstRowWithBodies);
    }
    bodiesInLine_ = true;
    lineFirstRow_ = firstRowWithBodies;
    linePlacements_ = placements;
}

void MoveLayerUtility::showBody() {
    bodiesInLine_ = false;
    for (Bubbles* bubble : board_->getBoardBubbles()) {
        bubble->setIsSleep(false);
        bubble->showBody();
    }
}

void MoveLayerUtility::concealBody() {
    bodiesInLine_ = false;
    for (Bubbles* bubble : board_->getBoardBubbles()) bubble->removeBody();
}
