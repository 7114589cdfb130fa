#include <gtest/gtest.h>

#include <vector>

#include "board/BubbleKindTable.h"

namespace {

// The kinds of the bubble catalogue's column 11 as the rules give them: what
// a pop scores, what a cut-off bubble does, and where a shot's touch goes.
TEST(BubbleKindTable, EachKindScoresFallsAndTakesTouchesAsTheRulesSay) {
    enum Cut { Falls, Pops, FiresRow };
    const struct {
        int kind;
        int score;
        Cut cut;
        bool ownList, landsAtTouch, passesThrough, stopsShot;
    } kinds[] = {
        {0, 5, Falls, false, false, false, false},    {1, 20, Pops, true, false, true, false},
        {2, 0, FiresRow, true, false, false, false},  {3, 0, Pops, false, false, false, false},
        {4, 300, Pops, true, true, false, true},      {5, 0, Pops, false, false, false, false},
        {6, 0, Pops, true, true, false, false},
        // Outside the catalogue's kinds: as an ordinary bubble that scores nothing.
        {7, 0, Falls, false, false, false, false},    {-1, 0, Falls, false, false, false, false},
    };
    for (const auto& k : kinds) {
        const BubbleKindTable::Row& row = BubbleKindTable::of(k.kind);
        EXPECT_EQ(row.popScore, k.score) << k.kind;
        EXPECT_EQ(row.fallsWhenCutOff, k.cut == Falls) << k.kind;
        EXPECT_EQ(row.firesRow, k.cut == FiresRow) << k.kind;
        EXPECT_EQ(row.touchesOwnList, k.ownList) << k.kind;
        EXPECT_EQ(row.landsAtTouch, k.landsAtTouch) << k.kind;
        EXPECT_EQ(row.shotPassesThrough, k.passesThrough) << k.kind;
        EXPECT_EQ(row.stopsShot, k.stopsShot) << k.kind;
        // Only the gem stands up to bombs, colour balls and fireballs, and
        // only an ordinary pop breaks the rocks beside it.
        EXPECT_EQ(row.withstandsSkillBalls, k.kind == 6) << k.kind;
        EXPECT_EQ(row.popBreaksAround, k.kind == 0) << k.kind;
        EXPECT_EQ(row.breaksBesidePop, k.kind == 3) << k.kind;
        if (k.kind >= 0 && k.kind <= 6) {
            EXPECT_EQ(row.kind, k.kind);
        }
    }
}

TEST(BubbleKindTable, TouchListsAreHandledAirGemLightningThenTheBlackHole) {
    std::vector<int> order;
    for (const BubbleKindTable::Row& row : BubbleKindTable::rows())
        if (row.touchesOwnList) order.push_back(row.kind);
    EXPECT_EQ(order, (std::vector<int>{1, 6, 2, 4}));
}

} // namespace
