#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Classes/board/BoardFixture.h"
#include "board/Bubbles.h"
#include "board/RowCol.h"
#include "rules/RemoveLogic.h"

static std::ostream& operator<<(std::ostream& out, const RowCol& cell) {
    return out << "(" << cell.row << ", " << cell.col << ")";
}

namespace {

enum class Going { No, WaitingForRemoval, Removing };

struct Placed {
    int row, col;
    const char* key;
    Going going = Going::No;
};

// Bubbles are plain grid occupants here: the walks read only the grid,
// keys and removal flags, so no bodies are built.
class RemoveLogicSearchTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        rules = RemoveLogic::create(board);
        ASSERT_NE(rules, nullptr);
        board->addChild(rules);
    }

    Bubbles* put(const Placed& placed) {
        BUBBLE_DATA data;
        data.key = placed.key;
        Bubbles* bubble = Bubbles::create(data, board);
        EXPECT_TRUE(board->placeBubble(placed.row, placed.col, bubble));
        board->getBubbleContainer()->addChild(bubble, 5000);
        bubble->setRowColIndex(placed.row, placed.col);
        bubble->setIsWaitRemove(placed.going == Going::WaitingForRemoval);
        bubble->setIsRemoving(placed.going == Going::Removing);
        return bubble;
    }

    void putAll(const std::vector<Placed>& cells) {
        for (const Placed& placed : cells) put(placed);
    }

    RemoveLogic* rules = nullptr;
};

struct GroupCase {
    const char* name;
    std::vector<Placed> cells;
    RowCol start;
    std::vector<RowCol> group;  // breadth-first order, start first
};

void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.name; }

class RemoveLogicGroupTest : public RemoveLogicSearchTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(RemoveLogicGroupTest, FindsTheSameKeyGroupInWalkOrderAndClearsOnlyThreeOrMore) {
    const GroupCase& c = GetParam();
    putAll(c.cells);
    Bubbles* start = board->getBubbleAt(c.start.row, c.start.col);
    ASSERT_NE(start, nullptr);

    EXPECT_EQ(rules->findSameBubble(start), c.group);
    const std::vector<RowCol> cleared = c.group.size() >= 3 ? c.group : std::vector<RowCol>{};
    EXPECT_EQ(rules->findClearBubble(start), cleared);
}

INSTANTIATE_TEST_SUITE_P(
    RemoveLogicBoards, RemoveLogicGroupTest,
    ::testing::Values(
        GroupCase{"ExactlyThreeInARow",
                  {{2, 3, "red"}, {2, 4, "red"}, {2, 5, "red"}, {2, 6, "blue"}, {3, 4, "blue"}},
                  {2, 4},
                  {{2, 4}, {2, 3}, {2, 5}}},
        GroupCase{"PairClearsNothing", {{3, 3, "red"}, {3, 4, "red"}, {3, 5, "blue"}}, {3, 4}, {{3, 4}, {3, 3}}},
        GroupCase{"LoneBubble", {{6, 2, "red"}, {6, 3, "blue"}}, {6, 2}, {{6, 2}}},
        // The diagonal neighbour lies left in even rows and right in odd ones;
        // a key that merely starts the same is another colour.
        GroupCase{"AcrossOddAndEvenRows",
                  {{4, 5, "red"}, {3, 4, "red"}, {5, 5, "red"}, {6, 6, "red"}, {4, 7, "red"}, {4, 4, "red2"},
                   {3, 6, "red"}},
                  {4, 5},
                  {{4, 5}, {5, 5}, {3, 4}, {6, 6}}},
        // Removal flags play no part in the group.
        GroupCase{"TopLeftCornerFlagsIgnored",
                  {{0, 0, "red"}, {0, 1, "red", Going::WaitingForRemoval}, {1, 0, "red", Going::Removing}},
                  {0, 0},
                  {{0, 0}, {0, 1}, {1, 0}}},
        GroupCase{"RightEdgeOfAnOddRow",
                  {{1, 9, "red"}, {0, 10, "red"}, {2, 10, "red"}, {1, 8, "blue"}, {0, 9, "blue"}},
                  {1, 9},
                  {{1, 9}, {0, 10}, {2, 10}}},
        GroupCase{"BottomRow", {{199, 0, "red"}, {198, 1, "red"}, {199, 1, "red"}, {198, 0, "blue"}}, {199, 0},
                  {{199, 0}, {199, 1}, {198, 1}}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST_F(RemoveLogicSearchTest, NullOrOffGridBubbleMakesNoGroup) {
    EXPECT_EQ(RemoveLogic::create(nullptr), nullptr);
    EXPECT_TRUE(rules->findSameBubble(nullptr).empty());
    EXPECT_TRUE(rules->findClearBubble(nullptr).empty());

    putAll({{0, 0, "red"}, {0, 1, "red"}, {1, 0, "red"}});
    BUBBLE_DATA data;
    data.key = "red";
    Bubbles* shot = Bubbles::create(data, board);  // still in flight: row and column -1
    board->getBubbleContainer()->addChild(shot);
    EXPECT_EQ(rules->findSameBubble(shot), (std::vector<RowCol>{{-1, -1}}));
    EXPECT_TRUE(rules->findClearBubble(shot).empty());
}

struct SupportCase {
    const char* name;
    std::vector<Placed> cells;
    std::vector<RowCol> unsupported;  // row by row, column by column
};

void PrintTo(const SupportCase& c, std::ostream* out) { *out << c.name; }

class RemoveLogicSupportTest : public RemoveLogicSearchTest, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(RemoveLogicSupportTest, ListsEveryCellWithoutAPathToRowZero) {
    const SupportCase& c = GetParam();
    putAll(c.cells);
    EXPECT_EQ(rules->checkFallBubble(), c.unsupported);
}

INSTANTIATE_TEST_SUITE_P(
    RemoveLogicBoards, RemoveLogicSupportTest,
    ::testing::Values(
        SupportCase{"EmptyBoard", {}, {}},
        SupportCase{"ChainDownTheLeftWallHolds", {{0, 0, "a"}, {1, 0, "b"}, {2, 0, "c"}, {3, 0, "d"}}, {}},
        // (1, 9) reaches (0, 10) and (2, 10) only through odd-row diagonals;
        // the walls hold nothing.
        SupportCase{"DiagonalsCarrySupportIsolatedCellsDrop",
                    {{0, 10, "a"}, {1, 9, "b"}, {2, 10, "c"}, {199, 9, "d"}, {5, 0, "e"}, {6, 0, "f"}},
                    {{5, 0}, {6, 0}, {199, 9}}},
        // A going bubble is no seed and no link; the cells it leaves occupied
        // are listed with everything cut off behind it.
        SupportCase{"GoingBubblesCutSupport",
                    {{0, 0, "a"},
                     {0, 5, "a", Going::WaitingForRemoval},
                     {1, 5, "b"},
                     {0, 8, "a"},
                     {1, 8, "b", Going::Removing},
                     {2, 8, "c"}},
                    {{0, 5}, {1, 5}, {1, 8}, {2, 8}}},
        // Without any seed everything drops, apart from bubbles already going.
        SupportCase{"NoSeedDropsAllButGoingBubbles",
                    {{0, 3, "a", Going::WaitingForRemoval},
                     {1, 2, "a"},
                     {2, 2, "b", Going::WaitingForRemoval},
                     {3, 5, "c", Going::Removing},
                     {4, 0, "d"}},
                    {{1, 2}, {4, 0}}}),
    [](const ::testing::TestParamInfo<SupportCase>& info) { return std::string(info.param.name); });

// The path of a clearing shot: the group is found, its cells are emptied
// while the pops wait, and what hung only from the group is found unsupported.
TEST_F(RemoveLogicSearchTest, BubblesHangingFromAClearedGroupAreUnsupported) {
    putAll({{0, 4, "red"}, {1, 3, "red"}, {2, 4, "blue"}, {3, 4, "blue"}, {3, 3, "green"}, {0, 8, "green"},
            {1, 8, "green"}});
    Bubbles* shot = put({1, 4, "red"});
    ASSERT_TRUE(rules->checkFallBubble().empty());

    const std::vector<RowCol> group = rules->findClearBubble(shot);
    ASSERT_EQ(group, (std::vector<RowCol>{{1, 4}, {1, 3}, {0, 4}}));
    for (const RowCol& cell : group) {
        board->getBubbleAt(cell.row, cell.col)->setIsWaitRemove(true);
        board->clearCell(cell.row, cell.col);
    }
    EXPECT_EQ(rules->checkFallBubble(), (std::vector<RowCol>{{2, 4}, {3, 3}, {3, 4}}));
}

} // namespace
