#include <gtest/gtest.h>

#include <string>

#include "board/BoardConstants.h"
#include "board/BottomGuanzi.h"
#include "board/MQDown.h"
#include "board/MoveLayer.h"
#include "board/MoveLayerUtility.h"
#include "board/RowCol.h"

// The board's tests find bodies and nodes by these numbers through the
// constants themselves, so a wrong value would pass them all: each is pinned
// here to the number the game is built on.

TEST(BoardConstants, NodeTagsAreTheOnesTheRulesLookFor) {
    const struct {
        std::string what;
        int tag;
        int expected;
    } cases[] = {
        {"bubble picture", BoardTag::kBubblePicture, 8888},
        {"top body", BoardTag::kTopBody, 9999},
        {"side walls", BoardTag::kSideWall, 65824},
        {"fur-ball holder", BoardTag::kFurBallHolder, 75682},
        {"fur-ball holder of MQDown", MQDown::kHolderTag, 75682},
        {"bubble playing its removal", BoardTag::kBubbleRemoving, 75687},
        {"completion glow", BoardTag::kCompletionGlow, 76532},
        {"first jar sensor", BoardTag::kFirstJarSensor, 50001},
        {"last jar sensor", BoardTag::kLastJarSensor, 50005},
        {"first jar solid part", BoardTag::kFirstJarSolid, 50011},
        {"last jar solid part", BoardTag::kLastJarSolid, 50015},
    };
    for (const auto& c : cases) EXPECT_EQ(c.tag, c.expected) << c.what;
}

TEST(BoardConstants, CollisionCategoriesKeepFallingBodiesOffTheBoard) {
    EXPECT_EQ(BoardCategory::kBubble, 0x0002);
    EXPECT_EQ(BoardCategory::kFalling, 0x0004);
    EXPECT_EQ(BoardCategory::kFallingMask, 0xFFFD);
    EXPECT_EQ(BoardCategory::kFallingMask & BoardCategory::kBubble, 0);
}

TEST(BoardConstants, SizesAndSpeedsOfTheBoard) {
    EXPECT_FLOAT_EQ(kPixelsPerMetre, 32.f);
    EXPECT_FLOAT_EQ(kMetresPerPixel * 32.f, 1.f);
    EXPECT_EQ(kBoardRows, 200);
    EXPECT_EQ(kBoardColumns, 11);
    EXPECT_EQ(BottomGuanzi::kJarCount, 5);
    EXPECT_EQ(BottomGuanzi::kSlotCount, 6);
    // Metres per frame: 0.1 in play, 0.3 for the opening scroll.
    EXPECT_FLOAT_EQ(MoveLayer::kNormalSpeed, 0.1f);
    EXPECT_FLOAT_EQ(MoveLayer::kNormalSpeed * MoveLayer::kOpeningSpeedFactor, 0.3f);
    EXPECT_EQ(MoveLayerUtility::kRowsWithBodies, 12);
    EXPECT_FLOAT_EQ(MoveLayerUtility::kNoBubbleY, 9999.f);
}
