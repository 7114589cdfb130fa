#include <string>
#include <vector>

#include "Classes/rules/RulesFixture.h"
#include "board/MoveLayerUtility.h"

// The board keeps its last occupied row as bubbles come and go, and the
// scroller's lowest bubble, found from that row, is the one a scan of the
// whole grid finds: checked after every frame of shots, pops and drops.
class LowestRowTest : public RulesFixture {
protected:
    // Every cell from row 0 to row 199, as the search once did each time.
    void expectAsFullScan(const std::string& when) {
        int occupied = -1;
        float lowest = 9999.f;
        int lowestRow = 0;
        std::vector<RowCol> around;
        const float offset = board->getScrollOffset();
        for (int row = 0; row < 200; ++row) {
            for (int col = 0; col < (row % 2 == 0 ? 11 : 10); ++col) {
                const Bubbles* bubble = board->getBubbleAt(row, col);
                if (!bubble) continue;
                occupied = row;
                if (!bubble->getArmature()) continue;
                const float y = bubble->getArmature()->getPositionY() + offset;
                if (y < lowest) {
                    lowest = y;
                    lowestRow = row;
                }
                if (bubble->getData().lowRowFlag <= 0 && bubble->getKind() != BubbleKind::Gem) continue;
                around.clear();
                GetAround(row, col, around);
                for (const RowCol& cell : around) {
                    const float cellY = board->getPosByRowAndCol(cell.row, cell.col).y;
                    if (board->getBubbleAt(cell.row, cell.col) && cellY < lowest) {
                        lowest = cellY;
                        lowestRow = cell.row;
                    }
                }
            }
        }
        ASSERT_EQ(board->getLowestOccupiedRow(), occupied) << when;
        ASSERT_FLOAT_EQ(board->getScroller()->getLowestY(), lowest) << when;
        ASSERT_EQ(board->getScroller()->getUtility()->getLowestRow(), lowestRow) << when;
    }

    // Frames until the launcher is idle and nothing is pending, checking each one.
    void runChecked(const std::string& what, int frames) {
        for (int i = 0; i < frames; ++i) {
            runFrames(1);
            expectAsFullScan(what + ", frame " + std::to_string(i));
            if (HasFatalFailure()) return;
        }
    }
};

TEST_F(LowestRowTest, ShotsPopsAndDropsKeepTheLowestRowOfAFullScan) {
    expectAsFullScan("empty board");
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < (row % 2 == 0 ? 11 : 10); ++col) put("blue", row, col);
    put("red", 3, 4);
    put("red", 3, 5);
    // Hanging from the reds only: drops when they pop.
    Bubbles* hanging = put("yellow", 4, 6);
    put("green", 5, 6);
    // A gem over two placeholder cells: occupied rows without a picture.
    put("gem", 3, 8);
    put("gem", 4, 8, 1);
    put("gem", 4, 9, 1);
    expectAsFullScan("laid out");
    ASSERT_EQ(board->getLowestOccupiedRow(), 5);

    runChecked("settling", 30);
    ASSERT_NE(loadShooter("red"), nullptr);
    ASSERT_TRUE(fireAt(screenPointOf(4, 4)));
    runChecked("red shot", 240);
    EXPECT_TRUE(hanging->getIsfall()) << "the shot did not pop the reds";
    EXPECT_EQ(board->getBubbleAt(5, 6), nullptr);

    // Pops from the bottom row up, then the placeholders go as well.
    for (int col = 0; col < 11; ++col)
        if (Bubbles* bubble = board->getBubbleAt(2, col)) rules->removeBubble(bubble);
    runChecked("row 2 popped", 120);
    board->clearCell(4, 9);
    board->clearCell(4, 8);
    expectAsFullScan("placeholders cleared");

    ASSERT_NE(loadShooter("yellow"), nullptr);
    ASSERT_TRUE(fireAt(screenPointOf(3, 2)));
    runChecked("yellow shot", 240);
    clearBoard();
    expectAsFullScan("cleared");
    EXPECT_EQ(board->getLowestOccupiedRow(), -1);
}
