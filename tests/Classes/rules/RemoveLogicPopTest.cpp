#include <vector>

#include "Classes/rules/RulesFixture.h"

// What a bubble's pop reports to the level and to the rules on its way
// (level 1's goal is red bubbles).
class RemoveLogicPopTest : public RulesFixture {};

TEST_F(RemoveLogicPopTest, AGoalBubbleCountsWhenItsRemovalIsDecidedAndFliesAtItsAnimationsEvent) {
    std::vector<Bubbles*> reds = {put("red", 0, 4), put("red", 0, 5), put("red", 0, 6)};
    put("blue", 0, 1);
    const int decidedBefore = hud->getEnd().getSignGainGoal();
    for (Bubbles* red : reds) rules->removeBubble(red);
    EXPECT_EQ(hud->getEnd().getSignGainGoal(), decidedBefore + 3);
    EXPECT_EQ(hud->getEnd().getStartedGainGoal(), 0);

    // All three pop in the next frame (removal index 0); the flights start
    // later, while the removal animation still plays.
    ASSERT_TRUE(runSecondsUntil([&] { return reds[0]->getTag() == 75687; }, 0.1f));
    EXPECT_EQ(hud->getEnd().getStartedGainGoal(), 0);
    ASSERT_TRUE(runSecondsUntil([&] { return hud->getEnd().getStartedGainGoal() > 0; }, 1.f));
    EXPECT_EQ(hud->getEnd().getStartedGainGoal(), 3);
    for (const Bubbles* red : reds) EXPECT_NE(red->getParent(), nullptr);
    runSeconds(1.f);
    EXPECT_EQ(hud->getEnd().getStartedGainGoal(), 3);
    EXPECT_EQ(hud->getEnd().getSignGainGoal(), decidedBefore + 3);
}

TEST_F(RemoveLogicPopTest, AnOrdinaryPopBreaksTheRockBesideIt) {
    Bubbles* red = put("red", 0, 5);
    Bubbles* rock = put("rock", 0, 6);
    Bubbles* farRock = put("rock", 0, 8);
    rules->removeBubble(red);
    EXPECT_FALSE(rock->getIsWaitRemove());
    runSeconds(0.2f);
    EXPECT_TRUE(rock->getIsRemoveBack());
    EXPECT_EQ(board->getBubbleAt(0, 6), nullptr);
    EXPECT_FALSE(farRock->getIsWaitRemove());
}

TEST_F(RemoveLogicPopTest, ALightningPopFiresItsRowAgainAndDropsWhatHungFromIt) {
    put("blue", 0, 2);
    Bubbles* lightning = put("lightning", 1, 2);
    rules->removeBubble(lightning);
    // Fixed into the row after the lightning was decided, before its pop.
    put("yellow", 0, 6);
    Bubbles* lateInRow = put("yellow", 1, 6);
    Bubbles* hanging = put("green", 2, 6);

    runFrames(2);
    EXPECT_TRUE(lightning->getIsRemoveBack());
    // The lightning keeps its body while its removal plays.
    EXPECT_NE(lightning->GetBody(), nullptr);
    EXPECT_TRUE(lateInRow->getIsWaitRemove() || lateInRow->getIsRemoveBack());
    EXPECT_EQ(board->getBubbleAt(1, 6), nullptr);
    EXPECT_TRUE(hanging->getIsfall());
    runSeconds(1.f);
    EXPECT_EQ(lightning->GetBody(), nullptr);
    EXPECT_EQ(lightning->getParent(), nullptr);
}
