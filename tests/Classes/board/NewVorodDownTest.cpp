/*
 * Checks the tiles that lie behind the bubbles: where a level puts them, how they move with the
 * board, which catalogue row they take their data from, and which animation they play. The level's
 * tile list is compared with the tiles found on the board, while the other tests create a tile by
 * hand.
 */
#include <gtest/gtest.h>

#include "Classes/board/MoveLayerFixture.h"
#include "board/NewVorodDown.h"
#include "content/DownVorod.h"
#include "content/LevelPapasData.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureDataManager.h"

namespace {

class NewVorodDownTest : public MoveLayerFixture {};

TEST_F(NewVorodDownTest, LevelTilesSitBehindTheBubblesAndFollowTheScroll) {
    openLevel(2);
    const std::vector<DOWNDATA>& tiles = LevelPapasData::getInstance()->tileList;
    ASSERT_FALSE(tiles.empty());
    for (const DOWNDATA& entry : tiles) {
        // In a tile entry x is the row and y the column.
        NewVorodDown* tile = board->getDownObjectAt(entry.x, entry.y);
        ASSERT_NE(tile, nullptr) << entry.x << "," << entry.y;
        EXPECT_EQ(tile->getParent(), board);
        EXPECT_EQ(tile->getLocalZOrder(), 800);
        EXPECT_EQ(tile->getRowIndex(), entry.x);
        EXPECT_EQ(tile->getColIndex(), entry.y);
        EXPECT_EQ(tile->getArmature()->getAnimation()->getCurrentMovementID(), tile->getData().animationName + "_Static");
    }

    // Move the anchor by hand: the next scroller step puts the tiles at their shifted cells.
    b2Body* anchor = board->getAnchorBody();
    // Two metres at 32 pixels each make the scroll offset of 64 checked below.
    anchor->SetTransform(anchor->GetPosition() + b2Vec2(0.f, 2.f), 0.f);
    frame();
    ASSERT_NEAR(board->getScrollOffset(), 64.f, 0.01f);
    const DOWNDATA& first = tiles.front();
    const engine::Vec2 at = board->getDownObjectAt(first.x, first.y)->getPosition();
    EXPECT_NEAR(at.y, board->getPosByRowAndCol(first.x, first.y).y, 0.01f);
    // Spells the position out, so that a mistake in getPosByRowAndCol shows too. Row 0 gives 1280
    // - 32.5 + 64 = 1311.5, and each further row lies 56.27 lower.
    EXPECT_NEAR(at.y, 1280.f - (first.x * 65.f * 0.8657598f + 32.5f) + 64.f, 0.01f);
}

TEST_F(NewVorodDownTest, UnknownKeyTakesTheLastCatalogueRow) {
    openLevel(2);
    // Fills the catalogue before its rows are read for comparison.
    DownVorod::SharedDownDate()->initData();
    const std::vector<Down_Ddata>& rows = DownVorod::SharedDownDate()->GetDownDate();
    ASSERT_FALSE(rows.empty());
    DOWNDATA entry;
    entry.key = "no_such_tile";
    NewVorodDown* tile = NewVorodDown::create(entry, board);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getData().key, rows.back().key);
    EXPECT_EQ(tile->getData().animationName, rows.back().animationName);
}

TEST_F(NewVorodDownTest, HitPlaysOnceThenRestsAgain) {
    openLevel(2);
    ASSERT_TRUE(engine::ArmatureDataManager::getInstance().addArmatureFileInfo("tx_effect/tx_star/tx_star.ExportJson"));
    DOWNDATA entry;
    entry.key = "star";
    NewVorodDown* tile = NewVorodDown::create(entry, board);
    ASSERT_NE(tile, nullptr);
    // The tile has to be in the running scene for the engine's frames to advance its animation.
    board->addChild(tile, 800);
    engine::ArmatureAnimation* animation = tile->getArmature()->getAnimation();
    tile->playHit();
    EXPECT_EQ(animation->getCurrentMovementID(), "tx_star_Hit");
    // Only the engine's frames: the tile's animation needs no board step.
    ::runFramesUntil([animation] { return animation->getCurrentMovementID() != "tx_star_Hit"; }, 600);
    // Also catches a hit that never ends: after 600 frames the movement would still be
    // tx_star_Hit.
    EXPECT_EQ(animation->getCurrentMovementID(), "tx_star_Static");
}

} // namespace
