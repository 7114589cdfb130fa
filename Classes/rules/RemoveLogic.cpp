#include "rules/RemoveLogic.h"

#include <memory>
#include <new>

#include "board/Bubbles.h"
#include "board/VorodMapLayer.h"
#include "engine/base/Log.h"
#include "rules/SpecialBubbleRules.h"

namespace {

// Cells already taken into a walk; a grid-shaped set keeps the
// "not yet listed" test constant-time on a full board.
class VisitedCells {
public:
    bool contains(const RowCol& cell) const { return seen_[cell.row][cell.col]; }
    void add(const RowCol& cell) { seen_[cell.row][cell.col] = true; }

private:
    bool seen_[kBoardRows][kBoardColumns] = {};
};

bool carriesSupport(const Bubbles* bubble) {
    return bubble && !bubble->getIsWaitRemove() && !bubble->getIsRemoving();
}

} // namespace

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
    specials_ = new SpecialBubbleRules(this);
    return true;
}

RemoveLogic::~RemoveLogic() { delete specials_; }

void RemoveLogic::update(float) {}
Bubbles* RemoveLogic::getBubbleByFixture(b2Fixture*) { return nullptr; }
void RemoveLogic::disposeContactBall() {}
Bubbles* RemoveLogic::fixationNewBubble(const BUBBLE_DATA&, const RowCol&) { return nullptr; }
void RemoveLogic::execClearBubble(Bubbles*) {}
void RemoveLogic::clearBubble(const std::vector<RowCol>&) {}
void RemoveLogic::removeBubble(Bubbles*) {}
void RemoveLogic::FallBubble(const std::vector<RowCol>&) {}
void RemoveLogic::runFallCheck() { FallBubble(checkFallBubble()); }
void RemoveLogic::disposeGatherBall() {}
void RemoveLogic::disposeMusic() {}
bool RemoveLogic::checkLightningBall(Bubbles* bubble) { return specials_->checkLightningBall(bubble); }
void RemoveLogic::checkRoundBall(Bubbles* bubble) { specials_->checkRoundBall(bubble); }
void RemoveLogic::checkRoundYunDuo(Bubbles* bubble) { specials_->checkRoundYunDuo(bubble); }
void RemoveLogic::checkGroundGem(Bubbles* bubble) { specials_->checkGroundGem(bubble); }
void RemoveLogic::checkGameOver() {}
void RemoveLogic::checkGameOverUpdate(float) {}
void RemoveLogic::completiong() {}
void RemoveLogic::checkUpdate(float) {}
void RemoveLogic::throwBubble() {}
void RemoveLogic::checkThrowBubbleUpdate(float) {}
void RemoveLogic::clerReadyBubble() {}
DizurevevLayer* RemoveLogic::getLevelLayer() const { return nullptr; }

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
    for (size_t i = 0; i < group.size(); ++i) {
        around.clear();
        GetAround(group[i].row, group[i].col, around);
        for (const RowCol& cell : around) {
            if (visited->contains(cell)) continue;
            const Bubbles* neighbour = board_->getBubbleAt(cell.row, cell.col);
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
