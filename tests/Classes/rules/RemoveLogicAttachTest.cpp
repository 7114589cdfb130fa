#include <algorithm>
#include <string>
#include <vector>

#include "Classes/rules/JarCatchRecorder.h"
#include "Classes/rules/RulesFixture.h"
#include "board/BottomGuanzi.h"
#include "board/ContactListener.h"

// Shots attaching, groups clearing and bubbles dropping, in a running level.
class RemoveLogicAttachTest : public RulesFixture {
protected:
    // Fires a shooter of the key at a cell and runs until the rules have
    // taken the shot; the attach happened in the last frame run.
    Bubbles* fireAndAttach(const std::string& key, int row, int col) {
        Bubbles* shot = loadShooter(key);
        if (!shot || !fireAt(screenPointOf(row, col))) {
            ADD_FAILURE() << "the " << key << " shot did not fire";
            return nullptr;
        }
        if (!runSecondsUntil([shot] { return shot->getIsRemoving(); }, 2.f)) {
            ADD_FAILURE() << "the " << key << " shot never attached";
            return nullptr;
        }
        return shot;
    }

    // The board bubble the rules fixed for the shot: the one not put by the test.
    Bubbles* fixedBubble() const {
        for (engine::Node* child : board->getBubbleContainer()->getChildren()) {
            Bubbles* bubble = dynamic_cast<Bubbles*>(child);
            if (bubble && std::find(kept.begin(), kept.end(), bubble) == kept.end()) return bubble;
        }
        return nullptr;
    }

    static bool gone(const Bubbles* bubble) { return bubble->getParent() == nullptr; }
};

TEST_F(RemoveLogicAttachTest, AGroupOfThreePopsShotFirstSevenHundredthsOfASecondApart) {
    // Layout: only the middle red touches the landing cell below it, so the
    // walk order is shot, middle, top whatever cell the shot lands in.
    Bubbles* top = put("red", 0, 5);
    Bubbles* middle = put("red", 1, 5);
    const int scoreBefore = score();
    ASSERT_NE(fireAndAttach("red", 1, 5), nullptr);
    Bubbles* shot = fixedBubble();
    ASSERT_NE(shot, nullptr);
    shot->retain();
    kept.push_back(shot);
    ASSERT_EQ(shot->getRowIndex(), 2);

    const std::vector<Bubbles*> expectedOrder = {shot, middle, top};
    for (Bubbles* bubble : expectedOrder) {
        EXPECT_TRUE(bubble->getIsWaitRemove());
        EXPECT_FALSE(bubble->getIsRemoveBack());
        EXPECT_EQ(board->getBubbleAt(bubble->getRowIndex(), bubble->getColumnIndex()), nullptr);
    }

    std::vector<int> popFrame(expectedOrder.size(), -1);
    for (int frame = 1; frame <= 30; ++frame) {
        runFrames(1);
        for (size_t i = 0; i < expectedOrder.size(); ++i) {
            const bool popping = expectedOrder[i]->getTag() == 75687;
            if (popping && popFrame[i] < 0) popFrame[i] = frame;
        }
    }
    // The delay starts in the attach frame, whose tick takes no time, so at
    // 1/60 s frames 0.07 s (4.2 frames), 0.14 s (8.4) and 0.21 s (12.6) are
    // reached in frames 5, 9 and 13 after it. A stagger of 0.065 s would pop
    // in frames 4, 8 and 12; one of 0.075 s in 5, 9 and 14.
    const std::vector<int> expectedFrames = {5, 9, 13};
    EXPECT_EQ(popFrame, expectedFrames);

    runSeconds(1.f);
    for (Bubbles* bubble : expectedOrder) EXPECT_TRUE(gone(bubble));
    // First clearing shot of the level: multiplier 1, 5 points a bubble.
    EXPECT_EQ(rules->getComboCount(), 1);
    EXPECT_EQ(score(), scoreBefore + 15);
}

TEST_F(RemoveLogicAttachTest, AGroupOfTwoClearsNothingShowsTheLightballAndEndsTheCombo) {
    put("red", 0, 5);
    put("red", 1, 5);
    Bubbles* blue = put("blue", 0, 1);
    ASSERT_NE(fireAndAttach("red", 1, 5), nullptr);
    ASSERT_EQ(rules->getComboCount(), 1);
    ASSERT_EQ(hud->getComboMultiplier(), 1);
    settle();

    const int missesBefore = countSounds(soundPath("noeliminate"));
    ASSERT_NE(fireAndAttach("blue", 0, 1), nullptr);
    const engine::Node* lightball = board->getBubbleContainer()->getChildByName("lightball");
    ASSERT_NE(lightball, nullptr);
    EXPECT_EQ(lightball->getLocalZOrder(), 5001);
    EXPECT_EQ(rules->getComboCount(), 0);
    EXPECT_EQ(hud->getComboMultiplier(), 0);
    EXPECT_EQ(countSounds(soundPath("noeliminate")), missesBefore + 1);

    runSeconds(1.f);
    // Nothing of the pair pops, and the effect removes itself.
    EXPECT_FALSE(blue->getIsWaitRemove());
    EXPECT_EQ(board->getBubbleAt(0, 1), blue);
    EXPECT_EQ(board->getBoardBubbles().size(), 2u);
    EXPECT_EQ(board->getBubbleContainer()->getChildByName("lightball"), nullptr);
}

TEST_F(RemoveLogicAttachTest, BubblesHangingOnlyFromTheGroupDropWithTheAttachAndScoreInTheJars) {
    Bubbles* left = put("red", 0, 5);
    put("red", 0, 6);
    Bubbles* hanging = put("blue", 1, 4);
    Bubbles* hangingLower = put("blue", 2, 4);
    Bubbles* anchored = put("yellow", 0, 1);
    ASSERT_NE(fireAndAttach("red", 0, 6), nullptr);

    // The attach frame: the group still waits for its pops, the rest is already falling.
    EXPECT_TRUE(left->getIsWaitRemove());
    EXPECT_FALSE(left->getIsRemoveBack());
    for (Bubbles* bubble : {hanging, hangingLower}) {
        EXPECT_TRUE(bubble->getIsfall());
        EXPECT_EQ(board->getBubbleAt(bubble->getRowIndex(), bubble->getColumnIndex()), nullptr);
    }
    EXPECT_FALSE(anchored->getIsfall());
    EXPECT_EQ(board->getBoardBubbles().size(), 1u);

    // The clear put out a fur ball; bounces off it pay too, and this test is
    // about the jars alone.
    BottomGuanzi* jars = board->getBottomGuanzi();
    ASSERT_NE(jars, nullptr);
    for (int i = 0; i < BottomGuanzi::kSlotCount; ++i) jars->deleteMaoQiu();

    const int scoreAfterAttach = score();
    JarCatchRecorder recorder;
    recorder.watch(hanging);
    recorder.watch(hangingLower);
    EXPECT_TRUE(runSecondsUntil(
        [&] {
            recorder.look();
            return recorder.allCaught();
        },
        6.f));
    EXPECT_FALSE(hanging->getIsRemoveBack());
    EXPECT_FALSE(hangingLower->getIsRemoveBack());
    // Besides the jars only the three pops of the group scored.
    EXPECT_EQ(score(), scoreAfterAttach + 15 + recorder.owedPoints());
    EXPECT_GE(recorder.owedPoints(), 2 * 200);
}

TEST_F(RemoveLogicAttachTest, OfTwoShotsLandingInOneFrameOnlyTheFirstIsHandled) {
    put("blue", 0, 2);
    put("blue", 1, 2);
    put("blue", 0, 8);
    put("blue", 1, 8);
    // Two flying yellows, already touching the lower blues when the next step runs.
    std::vector<Bubbles*> shots;
    for (int col : {2, 8}) {
        Bubbles* shot = Bubbles::create(NewBData::SharedBubbleDate()->GetBubbleDateByKey("yellow"), board);
        ASSERT_NE(shot, nullptr);
        shot->initBody(world, board->getSecondAnchorBody(), RowCol(-1, -1), false, 1);
        shot->removeJoint();
        const engine::Vec2 at = board->getPosByRowAndCol(1, col) - engine::Vec2(0.f, 45.f);
        shot->GetBody()->SetTransform(b2Vec2(at.x / 32.f, at.y / 32.f), 0.f);
        shot->getArmature()->setPosition(at);
        board->addChild(shot, 5000);
        shot->setIsMoving(true);
        shot->retain();
        kept.push_back(shot);
        shots.push_back(shot);
    }
    runFrames(1);

    // Both contacts began in this frame's step.
    ASSERT_TRUE(shots[0]->getIsCollision());
    ASSERT_TRUE(shots[1]->getIsCollision());
    const int handled = shots[0]->getIsRemoving() + shots[1]->getIsRemoving();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(board->getBoardBubbles().size(), 5u);
    EXPECT_TRUE(board->getContactListener()->_contacts.empty());
}

TEST_F(RemoveLogicAttachTest, WithRowZeroEmptyEverythingNotAlreadyGoingDropsOrPopsByKind) {
    struct Case {
        const char* key;
        int row, col;
        bool falls;  // else it pops where it is
    };
    const std::vector<Case> cases = {
        {"red", 1, 2, true},    {"blue", 2, 2, true},   {"yellow", 1, 7, true}, {"rock", 2, 7, false},
        {"air", 3, 7, false},   {"gem", 1, 4, false},   {"cat", 2, 4, false},
    };
    std::vector<Bubbles*> bubbles;
    for (const Case& c : cases) bubbles.push_back(put(c.key, c.row, c.col));
    // Already waiting for a late pop: it is left where it is.
    Bubbles* waiting = put("green", 3, 2);
    waiting->setIRemoveIndex(20);
    waiting->removeBubble();

    rules->runFallCheck();

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.key);
        EXPECT_EQ(board->getBubbleAt(c.row, c.col), nullptr);
        EXPECT_EQ(bubbles[i]->getIsfall(), c.falls);
        EXPECT_EQ(bubbles[i]->getIsWaitRemove(), !c.falls);
    }
    EXPECT_EQ(board->getBubbleAt(3, 2), waiting);
    EXPECT_FALSE(waiting->getIsfall());
    const int catSavesBefore = countSounds(soundPath("catsave"));

    JarCatchRecorder recorder;
    for (size_t i = 0; i < cases.size(); ++i)
        if (cases[i].falls) recorder.watch(bubbles[i]);
    EXPECT_TRUE(runSecondsUntil(
        [&] {
            recorder.look();
            return recorder.allCaught();
        },
        6.f));
    // The cat's pop has its own sound.
    EXPECT_EQ(countSounds(soundPath("catsave")), catSavesBefore + 1);
}

TEST_F(RemoveLogicAttachTest, ABoardBubbleTouchingTheWaitingShooterAttachesNothing) {
    Bubbles* hanging = put("blue", 0, 5);
    Bubbles* shooter = board->getLauncher().getShooterBubble();
    ASSERT_NE(shooter, nullptr);
    ASSERT_FALSE(shooter->getIsMoving());
    // As when the board has come down to the launcher.
    board->getContactListener()->_contacts.push_back(
        Contact{hanging->GetBody()->GetFixtureList(), shooter->GetBody()->GetFixtureList()});
    runFrames(1);

    EXPECT_EQ(board->getLauncher().getShooterBubble(), shooter);
    EXPECT_FALSE(shooter->getIsRemoving());
    EXPECT_EQ(board->getBoardBubbles().size(), 1u);
    runFrames(2);
    EXPECT_NE(shooter->getParent(), nullptr);
}
