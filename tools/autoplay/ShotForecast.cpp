/*
 * Copies the running level into plain cells once, then works out shots on that copy without
 * touching the game's objects. A forecast follows the shot to its first contact, applies what a
 * special bubble does there or fixes the shot in the nearest free cell, and gathers the popped
 * cells. The last step finds what no longer hangs from row 0 and counts goal items and removals.
 * Each forecast changes its own copy of the grid, so one object can answer for many angles, but it
 * knows nothing of board changes made after it was taken.
 */
#include "ShotForecast.h"

#include <cmath>
#include <cstdlib>
#include <deque>

#include "LevelProbe.h"
#include "board/Bubbles.h"
#include "board/VorodMapLayer.h"
#include "content/CatalogueRecords.h"
#include "engine/animation/Armature.h"
#include "engine/core/Director.h"
#include "play/DizurevevLayer.h"
#include "save/GlobalData.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// About 56.27 units from one row's centres to the next.
constexpr float kRowSpacing = 65.f * 0.8657598394923444f;
// Half a cell's height: the ceiling's lower edge above row 0's centres.
constexpr float kCeilingAboveRowZero = 32.5f;
// The longest path followed: several bounces across the board.
constexpr int kMaxSteps = 2000;

// A bubble in one of these states is read as an empty cell: it stops no shot, holds nothing up and
// leaves its place free to land in.
bool leaving(const Bubbles& bubble) {
    return bubble.getIsWaitRemove() || bubble.getIsRemoveBack() || bubble.getIsRemoving();
}

} // namespace

// Without a board or a level, present_ stays false and forecast answers with an invalid outcome.
ShotForecast ShotForecast::ofRunningLevel() {
    ShotForecast forecast;
    const VorodMapLayer* board = LevelProbe::board();
    const DizurevevLayer* level = LevelProbe::level();
    if (!board || !level) return forecast;
    forecast.present_ = true;
    forecast.from_ = LevelProbe::shooterPoint();
    const GlobalData* global = GlobalData::sharedGlobalData();
    const float width =
        global->isWideScreen ? global->designWidth : engine::Director::getInstance().getVisibleSize().width;
    // The walls are the board's own x = 0 and x = width taken to world space, so they share one
    // space with the bubble points that trace compares against.
    forecast.left_ = board->convertToWorldSpace(engine::Vec2(0.f, 0.f)).x;
    forecast.right_ = board->convertToWorldSpace(engine::Vec2(width, 0.f)).x;
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            const engine::Vec2 centre = board->convertToWorldSpace(board->getPosByRowAndCol(row, col));
            forecast.centres_[row][col] = centre;
            Cell& cell = forecast.grid_[row][col];
            // Read before the skip below, so that a tile under an empty cell is known too; settle
            // needs it when the shot lands there.
            cell.tile = board->getDownObjectAt(row, col) != nullptr;
            const Bubbles* bubble = board->getBubbleAt(row, col);
            if (!bubble || leaving(*bubble)) continue;
            cell.present = true;
            // A bubble without a body is flown through by trace, yet its cell stays taken for
            // nearestFreeCell, which looks at `present` alone.
            cell.solid = bubble->GetBody() != nullptr;
            cell.key = bubble->getKey();
            cell.kind = bubble->getKind();
            // Text that does not start with a number gives colour 0.
            cell.colour = cell.kind == BubbleKind::Gem ? bubble->getData().gemColor
                                                       : std::atoi(bubble->getData().colorNumber.c_str());
            cell.lives = bubble->getLefe();
            const engine::Node* picture = bubble->getArmature();
            // The picture may stand away from the cell's centre. Contact is measured to this
            // point, landing to the centre.
            cell.point = picture && picture->getParent() ? picture->getParent()->convertToWorldSpace(picture->getPosition())
                                                         : centre;
        }
    }
    forecast.rowZeroY_ = forecast.centres_[0][0].y;
    forecast.top_ = forecast.rowZeroY_ + kCeilingAboveRowZero;
    const LevelEnd& end = level->getEnd();
    forecast.goalType_ = end.getGoalType();
    forecast.goalKey_ = end.getGoalMap().key;
    // The larger of the two counters is taken as gained: a goal of 10 with counters 3 and 4 leaves
    // 6. It never drops under 0.
    forecast.goalItemsLeft_ =
        std::max(0, end.getGoalNumber() - std::max(end.getSignGainGoal(), end.getGainGoalNumber()));
    return forecast;
}

// Rows count downwards while y grows upwards: 120 units below row 0 is 120 / 56.27 = 2.13, so row
// 2. The result can lie outside the board, and callers clamp it.
int ShotForecast::rowNear(float y) const { return static_cast<int>(std::lround((rowZeroY_ - y) / kRowSpacing)); }

// Moves the shot by kStep at a time and tests for contact after each move. False means that the
// steps ran out with nothing touched, as for a level shot that only goes from wall to wall.
bool ShotForecast::trace(float degrees, Touch& touch) const {
    const float radians = degrees * kPi / 180.f;
    engine::Vec2 direction(std::cos(radians), std::sin(radians));
    engine::Vec2 at = from_;
    const float lowest = left_ + kShotRadius;
    const float highest = right_ - kShotRadius;
    for (int step = 0; step < kMaxSteps; ++step) {
        at = at + direction * kStep;
        if (at.x < lowest) {
            // Mirrors the overshoot at the wall: with the limit at 18, an x of 10 becomes 26, and
            // the shot heads the other way.
            at.x = 2.f * lowest - at.x;
            direction.x = -direction.x;
        } else if (at.x > highest) {
            at.x = 2.f * highest - at.x;
            direction.x = -direction.x;
        }
        // Tested before the bubbles, so a step that reaches both counts as the ceiling.
        // `touch.cell` then stays (-1, -1), and forecast must look at `touch.top` first.
        if (at.y + kShotRadius >= top_) {
            touch.top = true;
            touch.at = at;
            return true;
        }
        const int near = rowNear(at.y);
        // One row to either side is enough for bubbles at their cell's centre: two rows off is at
        // least 84 units away, and the longest reach is 50.
        for (int row = std::max(0, near - 1); row <= std::min(kBoardRows - 1, near + 1); ++row) {
            for (int col = 0; col < columnsInRow(row); ++col) {
                const Cell& cell = grid_[row][col];
                // 18 + 32 = 50 for a bubble, 18 + 30 = 48 for a gem. If several are in reach after
                // one step, the first in scan order is taken, not the nearest.
                const float reach = kShotRadius + (cell.kind == BubbleKind::Gem ? kGemRadius : kBubbleRadius);
                if (!cell.present || !cell.solid || cell.point.distance(at) >= reach) continue;
                if (cell.kind == BubbleKind::Air) {
                    // The shot flies on; the air bubble pops.
                    const RowCol air(row, col);
                    // Steps are shorter than the reach, so the same air bubble can be met on
                    // several of them; it is listed once.
                    bool known = false;
                    for (const RowCol& passed : touch.airPassed) known = known || passed == air;
                    if (!known) touch.airPassed.push_back(air);
                    continue;
                }
                touch.cell = RowCol(row, col);
                touch.at = at;
                return true;
            }
        }
    }
    return false;
}

RowCol ShotForecast::nearestFreeCell(const engine::Vec2& at) const {
    // As the game snaps: the free cell nearest the shot, the later one in
    // scan order on a tie.
    RowCol best(0, 0);
    float bestDistance = 3.4028235e38f;
    const int near = rowNear(at.y);
    // Looks only at the rows within three of the touch, cut to the board.
    for (int row = std::max(0, near - 3); row <= std::min(kBoardRows - 1, near + 3); ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            if (grid_[row][col].present) continue;
            const float distance = centres_[row][col].distance(at);
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = RowCol(row, col);
            }
        }
    }
    return best;
}

// Floods from row 0 through the neighbours that stay. `popped` may name a cell twice, since the
// `gone` table makes it count once. `shot` is (-1, -1) when the shot was used up without being
// fixed.
void ShotForecast::settle(Grid& grid, const RowCol& shot, std::vector<RowCol>& popped, Outcome& outcome) const {
    std::array<std::array<bool, kBoardColumns>, kBoardRows> gone{};
    for (const RowCol& cell : popped) gone[cell.row][cell.col] = true;
    // What still hangs from row 0, through cells that stay.
    std::array<std::array<bool, kBoardColumns>, kBoardRows> held{};
    std::deque<RowCol> open;
    for (int col = 0; col < columnsInRow(0); ++col) {
        if (grid[0][col].present && !gone[0][col]) {
            held[0][col] = true;
            open.push_back(RowCol(0, col));
        }
    }
    std::vector<RowCol> around;
    while (!open.empty()) {
        const RowCol cell = open.front();
        open.pop_front();
        around.clear();
        GetAround(cell.row, cell.col, around);
        for (const RowCol& next : around) {
            if (held[next.row][next.col] || !grid[next.row][next.col].present || gone[next.row][next.col]) continue;
            held[next.row][next.col] = true;
            open.push_back(next);
        }
    }
    int goal = 0;
    int removed = 0;
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            const Cell& cell = grid[row][col];
            // A held cell is by construction not popped, so what is present and not held was
            // either popped or cut off.
            if (!cell.present || held[row][col]) continue;
            ++removed;
            const bool poppedHere = gone[row][col];
            // Cut off, only ordinary bubbles fall; the others pop where they are.
            const bool pops = poppedHere || cell.kind != BubbleKind::Ordinary;
            switch (goalType_) {
            // The shot's own cell was free before, so its tile was already bare and popping the
            // shot bares nothing new. Goal 1 counts only matching bubbles that pop, not those that
            // fall; goal 2 counts a gem either way.
            case 0: goal += cell.tile && !(row == shot.row && col == shot.col) ? 1 : 0; break;
            case 1: goal += pops && cell.key == goalKey_ ? 1 : 0; break;
            case 2: goal += cell.kind == BubbleKind::Gem ? 1 : 0; break;
            default: break;
            }
        }
    }
    // A shot fixed on a bare tile covers it again.
    if (goalType_ == 0 && IsValidPos(shot.row, shot.col) && grid[shot.row][shot.col].present && held[shot.row][shot.col] &&
        grid[shot.row][shot.col].tile && !grid_[shot.row][shot.col].present) {
        // The total can go below zero: covering a bare tile while clearing no other gives -1.
        --goal;
    }
    outcome.goalItems = goal;
    outcome.removed = removed;
}

// `key` decides which bubbles group with the shot, `colour` how it acts on gems.
ShotForecast::Outcome ShotForecast::forecast(float degrees, const std::string& key, int colour) const {
    Outcome outcome;
    Touch touch;
    if (!present_ || !trace(degrees, touch)) return outcome;
    outcome.valid = true;
    // A working copy: the changes below must not show in the next forecast.
    Grid grid = grid_;
    std::vector<RowCol> popped = touch.airPassed;
    std::vector<RowCol> around;
    // Takes only bubbles with a body, while popAround takes whatever is present.
    const auto popRow = [&](int row) {
        for (int col = 0; col < columnsInRow(row); ++col)
            if (grid[row][col].present && grid[row][col].solid) popped.push_back(RowCol(row, col));
    };
    const auto popAround = [&](const RowCol& centre) {
        around.clear();
        GetAround(centre.row, centre.col, around);
        for (const RowCol& cell : around)
            if (grid[cell.row][cell.col].present) popped.push_back(cell);
    };
    // Stays (-1, -1) through the early returns below, where the shot never takes a cell. They
    // still call settle, because air bubbles passed on the way may have let others loose.
    RowCol shot(-1, -1);
    if (!touch.top) {
        const Cell& hit = grid[touch.cell.row][touch.cell.col];
        if (hit.kind == BubbleKind::BlackHole) {
            // Swallowed; the third shot bursts the hole.
            if (hit.lives <= 1) popped.push_back(touch.cell);
            settle(grid, shot, popped, outcome);
            return outcome;
        }
        if (hit.kind == BubbleKind::Lightning) {
            // The lightning bubble goes with its row, as trace only stops at bubbles that have a
            // body.
            popRow(touch.cell.row);
            settle(grid, shot, popped, outcome);
            return outcome;
        }
        if (hit.kind == BubbleKind::Gem && hit.colour == colour) {
            popped.push_back(touch.cell);
            popAround(touch.cell);
            settle(grid, shot, popped, outcome);
            return outcome;
        }
        // A gem of another colour takes the shot's, and the shot goes on to be fixed. The gem pair
        // check further down reads the new colour.
        if (hit.kind == BubbleKind::Gem) grid[touch.cell.row][touch.cell.col].colour = colour;
    }
    shot = nearestFreeCell(touch.at);
    outcome.landing = shot;
    // The shot joins the copy as an ordinary bubble, so it can group, hang and hold others. The
    // cell's tile flag is left as it was for settle.
    Cell& fixed = grid[shot.row][shot.col];
    fixed.present = true;
    fixed.solid = true;
    fixed.key = key;
    fixed.kind = BubbleKind::Ordinary;
    fixed.colour = colour;
    // Its group: three or more of its key pop, with the rocks beside them.
    std::vector<RowCol> group{shot};
    std::array<std::array<bool, kBoardColumns>, kBoardRows> seen{};
    seen[shot.row][shot.col] = true;
    // The group is its own queue: it grows while it is walked, hence the index, as push_back may
    // move the elements.
    for (size_t i = 0; i < group.size(); ++i) {
        around.clear();
        GetAround(group[i].row, group[i].col, around);
        for (const RowCol& next : around) {
            const Cell& cell = grid[next.row][next.col];
            if (seen[next.row][next.col] || !cell.present || cell.key != key) continue;
            seen[next.row][next.col] = true;
            group.push_back(next);
        }
    }
    // The shot counts too: with two linked matches the group is 3 and pops; with one it is 2,
    // nothing pops and sameAround is 1.
    if (group.size() >= 3) {
        for (const RowCol& cell : group) {
            popped.push_back(cell);
            around.clear();
            GetAround(cell.row, cell.col, around);
            for (const RowCol& next : around)
                if (grid[next.row][next.col].present && grid[next.row][next.col].kind == BubbleKind::Rock)
                    popped.push_back(next);
        }
    } else {
        outcome.sameAround = static_cast<int>(group.size()) - 1;
    }
    // Fixed beside a lightning bubble, it fires that row.
    around.clear();
    GetAround(shot.row, shot.col, around);
    // Copied because the searches below refill `around`. These checks run whether or not the group
    // popped.
    const std::vector<RowCol> beside = around;
    for (const RowCol& next : beside) {
        if (grid[next.row][next.col].present && grid[next.row][next.col].kind == BubbleKind::Lightning) popRow(next.row);
    }
    // Fixed beside a gem that has a gem beside it, that second gem breaks
    // when it has the shot's colour.
    for (const RowCol& next : beside) {
        if (!grid[next.row][next.col].present || grid[next.row][next.col].kind != BubbleKind::Gem) continue;
        around.clear();
        GetAround(next.row, next.col, around);
        for (const RowCol& second : around) {
            const Cell& gem = grid[second.row][second.col];
            if (!gem.present || gem.kind != BubbleKind::Gem) continue;
            if (gem.colour == colour) {
                popped.push_back(second);
                popped.push_back(shot);
                popAround(second);
            }
            break;
        }
        // Only the first gem found beside the shot is looked into, even when it has no gem beside
        // it.
        break;
    }
    // The pops are gathered before this one pass, so bubbles cut off by several of them together
    // are counted once.
    settle(grid, shot, popped, outcome);
    return outcome;
}
