/*
 * Follows single bubbles through their states on a cleared board: waiting to pop, playing the
 * removal, leaving, falling, turning into skill balls, and changing picture. Each test puts a
 * bubble in a cell, calls one of its state changes, and then checks flags, body and picture
 * together, since the three must stay in step. Timed changes need frames to run, while the others
 * are checked straight after the call.
 */
#include "LauncherTestFixture.h"

namespace {

// Board bubbles of level 1's board after its opening scroll, in a running
// scene so that the pops' delays and animations play.
class BubblesLifecycleTest : public LauncherTestFixture {
protected:
    void SetUp() override {
        LauncherTestFixture::SetUp();
        // An ASSERT that fails in the base SetUp only returns from that function, so without this
        // check clearBoard would run on a half-made fixture.
        if (HasFatalFailure()) return;
        clearBoard();
    }
};

TEST_F(BubblesLifecycleTest, PopWaitsForItsTurnThenPlaysItsRemovalAndLeaves) {
    Bubbles* bubble = putBubble("red", 0, 3);
    ASSERT_NE(bubble, nullptr);
    bubble->setIRemoveIndex(0);
    bubble->removeBubble();
    // Even at index 0 the pop runs from the schedule, not at once.
    EXPECT_TRUE(bubble->getIsWaitRemove());
    // The body must outlast the wait; it is gone only once the removal has begun.
    EXPECT_NE(bubble->GetBody(), nullptr);
    // A second request during the wait must not upset the first: one frame later the bubble is
    // removing and no longer waiting.
    bubble->removeBubble();
    frame();
    EXPECT_TRUE(bubble->getIsRemoving());
    EXPECT_FALSE(bubble->getIsWaitRemove());
    EXPECT_EQ(bubble->GetBody(), nullptr);
    EXPECT_EQ(bubble->getTag(), 75687);
    EXPECT_NE(bubble->getParent(), nullptr);
    // The node stays in the scene for the length of its removal, so its departure is awaited with
    // a limit of 300 frames instead of being expected at once.
    EXPECT_TRUE(runFramesUntil([&] { return bubble->getParent() == nullptr; }, 300));
}

TEST_F(BubblesLifecycleTest, LightningKeepsItsBodyUntilItsRemovalEnds) {
    Bubbles* bubble = putBubble("lightning", 0, 3);
    ASSERT_NE(bubble, nullptr);
    bubble->setIRemoveIndex(2);
    bubble->removeBubble();
    ASSERT_TRUE(runFramesUntil([&] { return bubble->getIsShanDianRemoving(); }, 30));
    // A red bubble has lost its body by this stage; lightning still has one while its removal
    // plays, and loses it by the time it leaves its parent.
    EXPECT_NE(bubble->GetBody(), nullptr);
    ASSERT_TRUE(runFramesUntil([&] { return bubble->getParent() == nullptr; }, 300));
    EXPECT_EQ(bubble->GetBody(), nullptr);
}

TEST_F(BubblesLifecycleTest, HiddenGemHasNoPictureNoBodyAndPopsAtOnce) {
    Bubbles* gem = putBubble("gem", 0, 3, 1);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->getArmature(), nullptr);
    EXPECT_EQ(gem->GetBody(), nullptr);
    EXPECT_FALSE(gem->getHasJoint());
    // Scrolling shows and conceals rows; a placeholder stays without a body.
    gem->concealBody();
    gem->showBody();
    EXPECT_EQ(gem->GetBody(), nullptr);
    gem->showBody2();
    EXPECT_EQ(gem->GetBody(), nullptr);
    EXPECT_EQ(gem->getArmature(), nullptr);
    gem->removeBubble();
    // One frame is enough here, as there is no picture whose removal would have to play first.
    frame();
    EXPECT_EQ(gem->getParent(), nullptr);
}

TEST_F(BubblesLifecycleTest, AGemPatternThatPrintfWouldMisreadNamesNoPicture) {
    // A gem's animation name is a pattern that takes the colour number, as in gem_%d. Given an
    // int, printf would read %s as a string's address and %n as an address to write to, and the
    // third pattern asks for a field of 999999999 characters.
    for (const char* pattern : {"gem_%s", "gem_%999999999d", "gem_%n"}) {
        SCOPED_TRACE(pattern);
        // This is a copy, so the bad pattern stays out of the shared catalogue that later tests
        // read.
        BUBBLE_DATA data = NewBData::SharedBubbleDate()->GetBubbleDateByKey("gem");
        data.animationName = pattern;
        data.gemColor = 1;
        Bubbles* gem = Bubbles::create(data, board);
        ASSERT_NE(gem, nullptr);
        ASSERT_TRUE(board->placeBubble(0, 3, gem));
        gem->initBody(world, board->getAnchorBody(), RowCol(0, 3), true, 2);
        board->getBubbleContainer()->addChild(gem, 5000);
        // The refused pattern names no armature, so the gem shows nothing.
        ASSERT_NE(gem->getArmature(), nullptr);
        EXPECT_EQ(gem->getArmature()->getName(), "");
        // Asking the nameless armature for a movement it cannot have must do no harm.
        gem->playArmature("Remove");
        // The cell is emptied before the next pattern's gem is placed at the same (0, 3).
        board->clearCell(0, 3);
        gem->removeFromParent();
    }
}

TEST_F(BubblesLifecycleTest, BlackHoleLosesLivesDownToTheLast) {
    Bubbles* hole = putBubble("blackhole", 0, 3);
    ASSERT_NE(hole, nullptr);
    EXPECT_TRUE(hole->reduceLife());
    EXPECT_TRUE(hole->reduceLife());
    EXPECT_EQ(hole->getLefe(), 1);
    // False means that the last life was not taken: the count stays at 1, and it is for the caller
    // to end the hole.
    EXPECT_FALSE(hole->reduceLife());
    EXPECT_EQ(hole->getLefe(), 1);
}

TEST_F(BubblesLifecycleTest, FallingBubbleLeavesItsSpringsAndTheBoardLayer) {
    Bubbles* bubble = putBubble("red", 0, 3);
    ASSERT_NE(bubble, nullptr);
    // Read before the fall, to show that leaving the springs and changing the filter does not
    // alter the weight.
    const float mass = bubble->GetBody()->GetMass();
    bubble->fallBubble();
    b2Body* body = bubble->GetBody();
    EXPECT_TRUE(bubble->getIsfall());
    EXPECT_EQ(body->GetJointList(), nullptr);
    const b2Filter& filter = body->GetFixtureList()->GetFilterData();
    EXPECT_EQ(filter.categoryBits, 0x0004);
    // 0xFFFD lacks just bit 0x0002, the category of bubbles on the board, so a falling bubble
    // drops past them; its own category 0x0004 is still in the mask.
    EXPECT_EQ(filter.maskBits, 0xFFFD);
    EXPECT_FLOAT_EQ(body->GetMass(), mass);
    // No frame has run since fallBubble, so the downward speed comes from the call itself and not
    // from gravity.
    EXPECT_LT(body->GetLinearVelocity().y, 0.f);
}

TEST_F(BubblesLifecycleTest, SkillBallsSwapPictureAndSensor) {
    Bubbles* bubble = putBubble("red", 0, 3);
    ASSERT_NE(bubble, nullptr);
    // Kept across both changes: the same fixture is switched to a sensor and back, not replaced.
    b2Fixture* fixture = bubble->GetBody()->GetFixtureList();
    bubble->changeToHuoQiu();
    EXPECT_TRUE(bubble->getIsHuoQiu() && bubble->getIsSkill());
    EXPECT_TRUE(fixture->IsSensor());
    // The skill ball has a new armature, and the body must point to it, or contacts would lead to
    // a picture the bubble no longer shows.
    EXPECT_EQ(nodeOfBody(bubble->GetBody()), bubble->getArmature());
    EXPECT_EQ(bubble->getArmature()->getTag(), 8888);
    bubble->changeToZhaDan();
    EXPECT_FALSE(bubble->getIsHuoQiu());
    EXPECT_TRUE(bubble->getIsZhaDan());
    EXPECT_FALSE(fixture->IsSensor());
    EXPECT_EQ(bubble->getData().animationName, "tx_zhadan");
}

// Every body's picture is mapped back to its bubble each frame; a picture
// the bubble swapped out, or a node that is no picture, has no bubble.
TEST_F(BubblesLifecycleTest, APictureBelongsToItsBubbleOnlyWhileTheBubbleShowsIt) {
    Bubbles* bubble = putBubble("red", 0, 3);
    Bubbles* other = putBubble("blue", 0, 5);
    ASSERT_TRUE(bubble && other && bubble->getArmature() && other->getArmature());
    engine::Armature* first = bubble->getArmature();
    // Holds the old picture alive after the swap, so that looking it up below uses a valid
    // pointer. The release comes after that last use.
    first->retain();
    EXPECT_EQ(Bubbles::ofPicture(first), bubble);
    EXPECT_EQ(Bubbles::ofBody(bubble->GetBody()), bubble);
    EXPECT_EQ(Bubbles::ofPicture(other->getArmature()), other);

    bubble->changeToHuoQiu();
    EXPECT_EQ(Bubbles::ofPicture(bubble->getArmature()), bubble);
    EXPECT_EQ(Bubbles::ofBody(bubble->GetBody()), bubble);
    EXPECT_EQ(Bubbles::ofPicture(first), nullptr);
    first->release();

    // The bubble is itself a node, but not a picture, so it finds no owner.
    EXPECT_EQ(Bubbles::ofPicture(other), nullptr);
    EXPECT_EQ(Bubbles::ofPicture(nullptr), nullptr);
}

TEST_F(BubblesLifecycleTest, LevelCellGivesGemColourAndCover) {
    LEVELDATA cell;
    cell.key = "gem";
    cell.C = 3;
    cell.F = "cloud";
    Bubbles* gem = Bubbles::create(cell, board);
    ASSERT_NE(gem, nullptr);
    ASSERT_TRUE(board->placeBubble(2, 4, gem));
    gem->initBody(world, board->getAnchorBody(), RowCol(2, 4), true, 2);
    board->getBubbleContainer()->addChild(gem);
    EXPECT_EQ(gem->getData().gemColor, 3);
    ASSERT_NE(gem->GetBody(), nullptr);
    EXPECT_FLOAT_EQ(gem->GetBody()->GetGravityScale(), 1.f);
    EXPECT_TRUE(gem->getIsFunction());
    ASSERT_NE(gem->getCover(), nullptr);
    EXPECT_EQ(gem->getCover()->getParent(), gem->getArmature());
    // Taking the cover off also ends the function state that getIsFunction reported while it was
    // on.
    gem->removeYunduo();
    EXPECT_FALSE(gem->getIsFunction());

    gem->changeBaoshiColor(5);
    EXPECT_EQ(gem->getData().gemColor, 5);
    // Whatever the colour change does to the armature, the body must map to the one now shown.
    EXPECT_EQ(nodeOfBody(gem->GetBody()), gem->getArmature());
}

} // namespace
