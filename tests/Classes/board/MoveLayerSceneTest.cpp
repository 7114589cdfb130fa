/*
 * Runs level 1 inside its full scene, where the HUD's top panel has a real height, and checks
 * where the board's way down ends.
 */
#include <gtest/gtest.h>

#include "Classes/play/LevelSceneFixture.h"
#include "board/MoveLayer.h"
#include "board/VorodMapLayer.h"

namespace {

class MoveLayerSceneTest : public LevelSceneFixture {};

// Level 1 lies low enough to come down 232 pixels, but the HUD's 160-pixel
// top panel stops it at an offset of -(160 + 30).
TEST_F(MoveLayerSceneTest, OpeningTellsTheLevelAndTheTopPanelStopsTheWayDown) {
    DizurevevScene* scene = openLevel(1);
    ASSERT_NE(scene, nullptr);
    DizurevevLayer* hud = scene->getGameLayer();
    ASSERT_NE(hud, nullptr);
    VorodMapLayer* board = hud->getMapLayer();
    ASSERT_NE(board, nullptr);
    MoveLayer* scroller = board->getScroller();
    ASSERT_NE(scroller, nullptr);
    const float panel = hud->getUpPannelSize().height;
    ASSERT_GT(panel, 0.f);

    ASSERT_TRUE(runUntilReady(hud, 2.f));
    EXPECT_TRUE(scroller->getIsOpeningDone());
    EXPECT_TRUE(hud->getMaoQiuToolUsed());

    // The offset test keeps the loop going before the descent has begun; 600 frames bound it.
    for (int i = 0; i < 600 && (scroller->getIsMovingDown() || board->getScrollOffset() > -panel); ++i) runFrames(1);
    EXPECT_FALSE(scroller->getIsMovingDown());
    const float limit = -(panel + 30.f);
    EXPECT_LE(board->getScrollOffset(), limit);
    // One 0.1 m step is 3.2 pixels, so a limit of -190 allows a stop down to about -193.2.
    EXPECT_GT(board->getScrollOffset(), limit - 3.2f - 0.01f);
}

} // namespace
