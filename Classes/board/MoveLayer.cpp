/*
 * Fills the board with a level's bubbles and tiles, then scrolls it to bring the lowest bubble
 * into a band of screen heights. Each update takes the scroll offset from the anchor body, lets
 * upBackground start or stop a movement, puts the tiles back on their cells and then steps the
 * utility node. Until the opening scroll is over, upBackground only waits for the lowest bubble to
 * reach the band; endOpening then prepares the board and opens play after a delay. movingUp_ and
 * movingDown_ carry a started movement from one update to the next.
 */
#include "board/MoveLayer.h"

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/Bubbles.h"
#include "board/LevelReport.h"
#include "board/MoveLayerUtility.h"
#include "board/NewVorodDown.h"
#include "board/VorodMapLayer.h"
#include "content/LevelPapasData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"

namespace {

constexpr int kBubbleZOrder = 5000;
constexpr int kTileZOrder = 800;
constexpr int kBandHalfHeight = 30;
// The board never comes down so far that row 0 leaves a gap this high under the top panel.
constexpr float kTopPanelMargin = 30.f;

engine::Size visibleSize() { return engine::Director::getInstance().getVisibleSize(); }

} // namespace

MoveLayer* MoveLayer::create(VorodMapLayer* board, const LevelPapasData& level) {
    return engine::createRef<MoveLayer>(board, level);
}

bool MoveLayer::init(VorodMapLayer* board, const LevelPapasData& level) {
    if (!engine::Node::init()) return false;
    if (!board || !board->getWorld()) {
        engine::Log::error("MoveLayer: no board to scroll");
        return false;
    }
    board_ = board;
    world_ = board->getWorld();
    anchorBody_ = board->getAnchorBody();
    secondAnchorBody_ = board->getSecondAnchorBody();
    speed_ = kNormalSpeed;

    // Tall screens keep the band lower, leaving room above the launcher.
    const engine::Size visible = visibleSize();
    // A 720 x 1280 screen has a ratio of 1.78 and takes 0.55: the centre is 704 and the band 674
    // to 734. A 768 x 1024 screen has 1.33 and takes 0.65, which gives 635 to 695. A width of zero
    // skips the division.
    const float k = visible.width > 0.f && visible.height / visible.width > 1.4f ? 0.55f : 0.65f;
    bandTop_ = static_cast<int>(visible.height * k + kBandHalfHeight);
    bandBottom_ = static_cast<int>(visible.height * k - kBandHalfHeight);

    placeLevelBubbles(level);
    placeLevelTiles(level);

    utility_ = MoveLayerUtility::create(board, this);
    if (!utility_) return false;
    addChild(utility_);

    initBackgroundPos();
    return true;
}

void MoveLayer::placeLevelBubbles(const LevelPapasData& level) {
    engine::Layer* container = board_->getBubbleContainer();
    // The container owns the bubbles; the grid only points at them.
    if (!container) return;
    for (const LEVELDATA& entry : level.bubbleList) {
        Bubbles* bubble = Bubbles::create(entry, board_);
        // A bubble the grid refuses gets no body and no place in the container.
        if (!bubble || !board_->placeBubble(entry.x, entry.y, bubble)) continue;
        bubble->initBody(world_, anchorBody_, RowCol(entry.x, entry.y), true, 2);
        container->addChild(bubble, kBubbleZOrder);
        // The contact listener reads row -1 as a bubble in flight, so a placed bubble needs its
        // real cell.
        bubble->setRowColIndex(entry.x, entry.y);
    }
}

void MoveLayer::placeLevelTiles(const LevelPapasData& level) {
    for (const DOWNDATA& entry : level.tileList) {
        // When two entries name the same cell, the first keeps it and the second is skipped with a
        // warning.
        if (!IsValidPos(entry.x, entry.y) || board_->getDownObjectAt(entry.x, entry.y)) {
            engine::Log::warning(engine::formatString("MoveLayer: tile cell (%d, %d) is unusable", entry.x, entry.y));
            continue;
        }
        NewVorodDown* tile = NewVorodDown::create(entry, board_);
        if (!tile) continue;
        tile->setPosition(board_->getPosByRowAndCol(entry.x, entry.y));
        board_->addChild(tile, kTileZOrder);
        board_->setDownObjectAt(entry.x, entry.y, tile);
        tile->setRowColIndex(entry.x, entry.y);
        tiles_.push_back(tile);
    }
}

void MoveLayer::initBackgroundPos() {
    lowestY_ = getLowestY();
    // If the lowest bubble is already high enough, no scroll starts and the opening can end at the
    // first update.
    if (lowestY_ < static_cast<float>(bandBottom_)) utility_->initMoveUp();
}

float MoveLayer::computeScrollOffset() const {
    if (!anchorBody_) return board_->getScrollOffset();
    // The offset is zero while the anchor is at half the screen height. On a screen 1280 high, an
    // anchor at 700 pixels gives 60.
    return anchorBody_->GetPosition().y * kPixelsPerMetre - visibleSize().height / 2.f;
}

float MoveLayer::getLowestY() { return utility_ ? utility_->getLowestY() : MoveLayerUtility::kNoBubbleY; }

void MoveLayer::update(float dt) {
    // Done before the early return, so the stored offset follows the anchor even while the rest
    // waits.
    board_->setScrollOffset(computeScrollOffset());
    // A shot in flight while the next bubble moves in: the board waits.
    if (board_->getIsBubblesMoving() && board_->getLauncher().getIsShooterBusy()) return;
    upBackground();
    placeTilesAtCells();
    utility_->up_update(dt);
    utility_->down_update(dt);
}

void MoveLayer::placeTilesAtCells() {
    for (NewVorodDown* tile : tiles_) tile->setPosition(board_->getPosByRowAndCol(tile->getRowIndex(), tile->getColIndex()));
}

bool MoveLayer::isRemovalPending() const {
    // Walks all bodies of the world rather than the grid, so bubbles outside the grid count too.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        const Bubbles* bubble = Bubbles::ofBody(body);
        if (bubble && (bubble->getIsWaitRemove() || bubble->getIsShanDianRemoving())) return true;
    }
    return false;
}

void MoveLayer::stopAtCurrentOffset() {
    board_->setScrollOffset(computeScrollOffset());
    utility_->stopMove();
}

void MoveLayer::upBackground() {
    // While a bubble waits for removal, no movement is started or stopped here, but update still
    // steps one that is already under way.
    if (isRemovalPending()) return;
    const float bottom = static_cast<float>(bandBottom_);
    const float top = static_cast<float>(bandTop_);
    lowestY_ = getLowestY();

    if (!openingDone_) {
        if (lowestY_ >= bottom) endOpening();
        return;
    }

    utility_->showVisibleBubble();
    // With a band of 674 to 734, a lowest bubble at 650 sends the board up until it reaches 674,
    // and one at 750 sends it down until it reaches 734. In between the board rests. moveUp is
    // repeated on each pass below the band, moveDown is called once per movement.
    if (lowestY_ < bottom) {
        movingUp_ = true;
        utility_->moveUp();
    }
    lowestY_ = getLowestY();
    if (movingUp_ && lowestY_ >= bottom) {
        movingUp_ = false;
        stopAtCurrentOffset();
        // Returning here keeps a downward movement from starting in the same pass.
        return;
    }
    lowestY_ = getLowestY();
    if (lowestY_ > top && !movingDown_) {
        movingDown_ = true;
        utility_->moveDown();
    }
    lowestY_ = getLowestY();
    if (movingDown_ && lowestY_ <= top) {
        movingDown_ = false;
        stopAtCurrentOffset();
        return;
    }
    board_->setScrollOffset(computeScrollOffset());
    // With a top panel 100 high the downward scroll ends once the offset is -130 or less, even if
    // the lowest bubble is still above the band.
    if (movingDown_ && board_->getScrollOffset() + topPanelHeight() + kTopPanelMargin <= 0.f) {
        movingDown_ = false;
        stopAtCurrentOffset();
    }
}

void MoveLayer::endOpening() {
    // Set first, so later passes go to the normal scrolling and this runs once.
    openingDone_ = true;
    utility_->stopMove();
    board_->setBroundBox();
    board_->initDownLayer();
    utility_->showBody();
    notifyOpeningEnded();
    speed_ = kNormalSpeed;
    runAction(engine::Sequence::create(engine::DelayTime::create(kLauncherDelay),
                                       engine::CallFunc::create([this] { initEnd(); })));
}

void MoveLayer::initEnd() {
    // The launcher gets its bubbles before the board is marked ready for play.
    board_->getLauncher().initReadyBubble();
    board_->setIsReadyForPlay(true);
}

LevelReport* MoveLayer::levelLayer() const { return board_->getLevelLayer(); }

float MoveLayer::topPanelHeight() const {
    const LevelReport* level = levelLayer();
    // A board without a level has no panel, so only the margin limits the downward scroll.
    return level ? level->getUpPannelSize().height : 0.f;
}

void MoveLayer::notifyOpeningEnded() {
    if (LevelReport* level = levelLayer()) level->useMaoQiuTool();
}
