/*
 * Checks how the scroller keeps the lowest bubbles inside a horizontal band of the screen, and how
 * bubbles gain and lose physics bodies as rows come near or move away. Tests open a level, remove
 * rows or place bubbles, then step frames and compare the scroller's state with the board's.
 * Opening has a fixed order: scroll if needed, then walls and bodies, and the launcher about half
 * a second later. Tests of normal play therefore finish the opening first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/board/MoveLayerFixture.h"

namespace {

// An upper limit for waiting, not a fixed delay: the wait ends as soon as its condition holds.
constexpr int kOpeningFrames = 600;

class MoveLayerTest : public MoveLayerFixture {
protected:
    bool anyBubbleBody() const { return bubbleBodies() > 0; }

    void finishOpening() {
        ASSERT_TRUE(runFramesUntil([&] { return board->getIsReadyForPlay(); }, kOpeningFrames));
        frame();
    }

    // Works on its own copy of the bubble list, so removing bubbles cannot disturb the loop.
    void removeRowsFrom(int firstRow) {
        const std::vector<Bubbles*> all = board->getBoardBubbles();
        for (Bubbles* bubble : all) {
            if (bubble->getRowIndex() >= firstRow) removeBubble(bubble);
        }
    }
};

TEST_F(MoveLayerTest, BandFollowsTheScreenShape) {
    // The band is 30 pixels either side of a centre line. For 720 x 1280 the ratio is 1.78, so the
    // centre is 0.55 x 1280 = 704 and the band 674 to 734. For 720 x 1000 it is 0.65 x 1000 = 650,
    // giving 620 to 680. The third screen scales to a height of 1560, with its centre at 858.
    const struct { float width, height; int top, bottom; } cases[] = {
        {720.f, 1280.f, 734, 674},  // tall: 0.55 of the height
        {720.f, 1000.f, 680, 620},  // 1.39 is not above 1.4: 0.65
        {1080.f, 2340.f, 888, 828}, // visible 720 x 1560
    };
    for (const auto& c : cases) {
        openLevel(1, c.width, c.height);
        EXPECT_EQ(scroller->getBandTop(), c.top) << c.height;
        EXPECT_EQ(scroller->getBandBottom(), c.bottom) << c.height;
        // Several levels are opened within one test, so each board is released before the next is
        // made, and the pointer is cleared rather than left dangling.
        board->release();
        board = nullptr;
    }
}

TEST_F(MoveLayerTest, LevelInsideTheBandOpensAfterOneFrameThenDealsHalfASecondLater) {
    openLevel(1);
    EXPECT_FALSE(scroller->getIsMoving());
    EXPECT_FLOAT_EQ(scroller->getSpeed(), 0.1f);
    EXPECT_TRUE(anyBubbleBody());
    // Bubble bodies exist from the start here because nothing has to scroll, but the walls wait
    // for the opening to be marked done in the first frame.
    EXPECT_EQ(board->getWallBody(), nullptr);

    frame();
    EXPECT_TRUE(scroller->getIsOpeningDone());
    EXPECT_NE(board->getWallBody(), nullptr);
    EXPECT_FALSE(board->getIsReadyForPlay());

    // At 60 frames a second these 24 frames are 0.4 s. The wait below adds at most 12 more, so the
    // deal has to fall between 0.4 and 0.6 s after the opening ends.
    for (int i = 0; i < 24; ++i) frame();
    EXPECT_FALSE(board->getIsReadyForPlay()) << "launcher dealt before 0.4 s";
    EXPECT_EQ(board->getLauncher().getShooterBubble(), nullptr);
    EXPECT_TRUE(runFramesUntil([&] { return board->getIsReadyForPlay(); }, 12));
    EXPECT_NE(board->getLauncher().getShooterBubble(), nullptr);
    EXPECT_NE(board->getLauncher().getNextBubble(), nullptr);
}

TEST_F(MoveLayerTest, TallLevelScrollsUpWithoutBodiesThenBuildsWallsAndBodies) {
    openLevel(12);
    ASSERT_LT(scroller->getLastLowestY(), scroller->getBandBottom());
    EXPECT_TRUE(scroller->getIsMoving());
    EXPECT_FLOAT_EQ(scroller->getSpeed(), 0.3f);
    EXPECT_FALSE(anyBubbleBody());
    // The anchor, and with it the board, goes up 0.3 m a frame.
    const float anchorBefore = board->getAnchorBody()->GetPosition().y;
    frame();
    // The step per frame is the speed itself in metres, so 0.3 moves the board 9.6 pixels at 32
    // pixels to the metre.
    EXPECT_NEAR(board->getAnchorBody()->GetPosition().y - anchorBefore, 0.3f, 1e-4f);

    bool bodiesDuringScroll = false;
    ASSERT_TRUE(runFramesUntil(
        [&] {
            // Bodies and walls are looked for only while the opening is unfinished, because the
            // frame that finishes it also creates them. The flag keeps its value once set, so a
            // body that appears for a single frame is still noticed.
            if (!scroller->getIsOpeningDone()) bodiesDuringScroll = bodiesDuringScroll || anyBubbleBody() || board->getWallBody();
            return scroller->getIsOpeningDone();
        },
        kOpeningFrames));
    EXPECT_FALSE(bodiesDuringScroll);
    EXPECT_GT(board->getScrollOffset(), 0.f);
    EXPECT_NE(board->getWallBody(), nullptr);
    EXPECT_TRUE(anyBubbleBody());
    EXPECT_FALSE(scroller->getIsMoving());
    EXPECT_FLOAT_EQ(scroller->getSpeed(), 0.1f);
    EXPECT_FALSE(board->getIsReadyForPlay());
    EXPECT_EQ(board->getLauncher().getShooterBubble(), nullptr);
    EXPECT_TRUE(runFramesUntil([&] { return board->getIsReadyForPlay(); }, 36));
    EXPECT_NE(board->getLauncher().getShooterBubble(), nullptr);

    frame();
    const float lowest = scroller->getLowestY();
    EXPECT_GE(lowest, scroller->getBandBottom());
    EXPECT_LE(lowest, scroller->getBandTop());
}

TEST_F(MoveLayerTest, OnlyRowsNearTheLowestKeepBodiesAndFarRowsComeBack) {
    openLevel(12);
    finishOpening();
    const int lowestRow = scroller->getUtility()->getLowestRow();
    // Without more than 12 rows above the lowest one, no bubble would count as far and the loop
    // would check only half of the rule.
    ASSERT_GT(lowestRow, 12);
    for (Bubbles* bubble : board->getBoardBubbles()) {
        // The lowest row and the 12 above it stay active. With lowest row 20, rows 8 to 20 have
        // bodies and rows 0 to 7 are asleep, hidden and without one.
        const bool far = bubble->getRowIndex() < lowestRow - 12;
        EXPECT_EQ(bubble->GetBody() == nullptr, far) << bubble->getRowIndex();
        EXPECT_EQ(bubble->getIsSleep(), far) << bubble->getRowIndex();
        EXPECT_EQ(bubble->getIsShow(), !far) << bubble->getRowIndex();
        EXPECT_EQ(bubble->getArmature()->isVisible(), !far) << bubble->getRowIndex();
    }

    // Clear everything from row 13 down: the board comes down and rows 0..12
    // are within reach again.
    removeRowsFrom(13);
    // The start of the movement is awaited first. Waiting only for it to stop would succeed at
    // once, before the scroller has reacted to the removed rows.
    ASSERT_TRUE(runFramesUntil([&] { return scroller->getIsMovingDown(); }, 2));
    ASSERT_TRUE(runFramesUntil([&] { return !scroller->getIsMovingDown(); }, 2000));
    frame();
    for (Bubbles* bubble : board->getBoardBubbles()) {
        EXPECT_NE(bubble->GetBody(), nullptr) << bubble->getRowIndex();
        EXPECT_TRUE(bubble->getIsShow()) << bubble->getRowIndex();
        EXPECT_FALSE(bubble->getIsSleep()) << bubble->getRowIndex();
    }
    // Stopped by the band, far from the top-panel limit.
    EXPECT_EQ(scroller->getUtility()->getLowestRow(), 12);
    EXPECT_GT(board->getScrollOffset(), 0.f);
}

// The board comes down a few rows at a time: in every frame the bubbles keep
// their bodies exactly within 12 rows of the lowest row, and the bodies that
// come back are made in board-list order, the order the physics world was
// given them before only the rows that cross the line were looked at.
TEST_F(MoveLayerTest, BodiesFollowTheLineRowByRowAndComeBackInBoardOrder) {
    openLevel(12);
    finishOpening();
    std::map<const Bubbles*, size_t> listOrder;
    int lineMoves = 0;
    int line = scroller->getUtility()->getLowestRow() - 12;
    // Each pass removes three rows and lowers its own count by three to match. From lowest row 20
    // it clears 18 to 20, leaving 17 as the lowest for the next pass; it stops at 14 or below,
    // just before the line would reach the top rows.
    for (int lowest = scroller->getUtility()->getLowestRow(); lowest > 14; lowest -= 3) {
        removeRowsFrom(lowest - 2);
        for (int i = 0; i < 400; ++i) {
            // The state is recorded before the frame, so that bodies created during the frame can
            // be told from those that were there already.
            std::set<const Bubbles*> hadBody;
            listOrder.clear();
            for (const Bubbles* bubble : board->getBoardBubbles()) {
                listOrder.emplace(bubble, listOrder.size());
                if (bubble->GetBody()) hadBody.insert(bubble);
            }
            frame();
            // The line is read after the frame, so bodies must already match the lowest row that
            // this same frame worked out.
            const int first = scroller->getUtility()->getLowestRow() - 12;
            lineMoves += first != line ? 1 : 0;
            line = first;
            for (const Bubbles* bubble : board->getBoardBubbles()) {
                ASSERT_EQ(bubble->GetBody() != nullptr, bubble->getRowIndex() >= first)
                    << "row " << bubble->getRowIndex() << ", line " << first;
                ASSERT_EQ(bubble->getIsSleep(), bubble->getRowIndex() < first);
            }
            // The world lists the newest body first.
            std::vector<size_t> madeNow;
            for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
                const Bubbles* bubble = Bubbles::ofBody(body);
                // Skips bodies that belong to no bubble, bubbles that are not in the board list,
                // and bodies that existed before the frame.
                if (bubble && listOrder.count(bubble) && !hadBody.count(bubble)) madeNow.push_back(listOrder[bubble]);
            }
            // The list runs from newest to oldest, so it is checked backwards. Bubbles 4, 5 and 7
            // created in that order are listed as 7, 5, 4, which reads as sorted from the end.
            EXPECT_TRUE(std::is_sorted(madeNow.rbegin(), madeNow.rend())) << "frame " << i;
            // The first three frames never end the pass, since the scroller may not have started
            // moving yet.
            if (!scroller->getIsMovingDown() && i > 2) break;
        }
    }
    // Guards against a run in which the line hardly moved and the checks above proved little.
    EXPECT_GT(lineMoves, 3);
}

TEST_F(MoveLayerTest, ClearedLowRowsBringTheBoardDownToBandTopButNotDuringAPop) {
    openLevel(12);
    finishOpening();
    const float offsetBefore = board->getScrollOffset();
    removeRowsFrom(scroller->getUtility()->getLowestRow() - 1);
    // The scroller has a reason to move only if the lowest bubble is now above the band, so this
    // is what gives the motionless frames below their meaning.
    ASSERT_GT(scroller->getLowestY(), scroller->getBandTop());

    // A pop still waiting to run holds every decision.
    Bubbles* popping = board->getBoardBubbles().back();
    // One waiting bubble is enough to hold the whole board. Clearing the flag must then release
    // the movement within two frames, with no other trigger.
    popping->setIsWaitRemove(true);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(scroller->getIsMoving());
    EXPECT_NEAR(board->getScrollOffset(), offsetBefore, 0.01f);

    popping->setIsWaitRemove(false);
    ASSERT_TRUE(runFramesUntil([&] { return scroller->getIsMovingDown(); }, 2));
    ASSERT_TRUE(runFramesUntil([&] { return !scroller->getIsMoving(); }, 600));
    EXPECT_LT(board->getScrollOffset(), offsetBefore);
    // Stopped at band top, within one step of the anchor.
    const float lowest = scroller->getLowestY();
    EXPECT_LE(lowest, scroller->getBandTop());
    // A step at speed 0.1 is 3.2 pixels, so the lower bound allows three steps, or 9.6 pixels,
    // below the top of the band.
    EXPECT_GT(lowest, scroller->getBandTop() - 3.2f * 3.f);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FALSE(scroller->getIsMoving()) << "a resting board started again";
}

TEST_F(MoveLayerTest, EmptyBoardReportsNoBubbleAndStopsAtTheTopPanelLimit) {
    openLevel(1);
    clearBoard();
    // With no bubble to measure, the lowest height is a value far above any band, so the scroller
    // reacts as it does to a board that is too high and moves down until the limit stops it.
    EXPECT_FLOAT_EQ(scroller->getLowestY(), 9999.f);
    frame();
    ASSERT_TRUE(runFramesUntil([&] { return scroller->getIsMovingDown(); }, 2));
    ASSERT_TRUE(runFramesUntil([&] { return !scroller->getIsMovingDown(); }, 600));
    // Without a level layer the top panel has no height: the limit is offset -30.
    const float offset = board->getScrollOffset();
    EXPECT_LE(offset, -30.f);
    // The limit is noticed only after a step has crossed it, so the offset may end up to one 3.2
    // pixel step beyond -30, at about -33.2.
    EXPECT_GT(offset, -30.f - 3.2f - 0.01f);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NEAR(board->getScrollOffset(), offset, 3.21f) << "went past the top-panel limit";
}

TEST_F(MoveLayerTest, GemsAndLowRowBubblesReachIntoOccupiedNeighbourCells) {
    openLevel(1);
    clearBoard();
    const float row2 = board->getPosByRowAndCol(2, 0).y;
    const float row3 = board->getPosByRowAndCol(3, 0).y;
    // The same cell (2, 3) is measured three times. A gem with occupied placeholder cells in row 3
    // counts as reaching row 3, a gem without them stays at row 2, and a red bubble stays at row 2
    // even with those cells taken.
    const struct { const char* key; bool placeholdersBelow; float y; int row; } cases[] = {
        {"gem", true, row3, 3},
        {"gem", false, row2, 2},
        {"red", true, row2, 2},
    };
    for (const auto& c : cases) {
        clearBoard();
        ASSERT_NE(putBubble(c.key, 2, 3), nullptr);
        // Gem placeholder cells: taken, but without a picture of their own.
        if (c.placeholdersBelow) {
            ASSERT_NE(putBubble("gem", 3, 2, 1), nullptr);
            ASSERT_NE(putBubble("gem", 3, 3, 1), nullptr);
        }
        EXPECT_NEAR(scroller->getLowestY(), c.y, 0.01f) << c.key << c.placeholdersBelow;
        EXPECT_EQ(scroller->getUtility()->getLowestRow(), c.row) << c.key << c.placeholdersBelow;
    }
}

} // namespace
