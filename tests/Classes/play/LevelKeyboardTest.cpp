/*
 * Drives a level through LevelKeyboard and checks that the keys act on the same launcher, guide
 * and pause button as touch does. SetUp brings level 1 to a state where a shot is accepted, and
 * each test then calls aim, fire, swap or pause and reads the board or HUD. The last test removes
 * the level first and checks that the keys tolerate its absence.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/play/LevelSceneFixture.h"
#include "board/MoveLayer.h"
#include "board/spotContainer.h"
#include "engine/base/Log.h"
#include "play/LevelKeyboard.h"

namespace {

class LevelKeyboardTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        hud = openHudOf(1);
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(runUntilReady(hud, 30.f));
        board = hud->getMapLayer();
        // Until the launcher is idle and the board still.
        for (int i = 0; i < 1200 && !launcherIdle(); ++i) runFrames(1);
        // The wait above is bounded, so a launcher that never comes to rest fails here instead of
        // hanging the run. Without an idle launcher a later fire could be refused for reasons the
        // tests do not mean.
        ASSERT_TRUE(launcherIdle());
        runFrames(40);
        ASSERT_NE(board->getLauncher().getShooterBubble(), nullptr);
    }

    bool launcherIdle() const {
        return board->getIsReadyForPlay() && !board->getLauncher().getIsShooterBusy() && !board->getScroller()->getIsMoving();
    }

    DizurevevLayer* hud = nullptr;
    VorodMapLayer* board = nullptr;
    LevelKeyboard keys;
};

TEST_F(LevelKeyboardTest, AimShowsTheGuideOnTheLineAndFireShootsAlongIt) {
    keys.aim(-30.f);
    const spotContainer* guide = board->getAimGuide();
    EXPECT_TRUE(guide->getDrawing());
    const engine::Vec2 slot = board->getReadyPos(1);
    const engine::Vec2 cue = guide->getCuePoint() - slot;
    // With x given first, atan2 measures the angle from straight up, so a negative result leans
    // left; 57.29578 turns radians into degrees. The shot's velocity is measured the same way
    // below.
    EXPECT_NEAR(std::atan2(cue.x, cue.y) * 57.29578f, -30.f, 0.5f);

    Bubbles* shooter = board->getLauncher().getShooterBubble();
    const int shots = hud->getLaveBubbleNum();
    keys.fire();
    EXPECT_FALSE(guide->getDrawing());
    EXPECT_EQ(hud->getLaveBubbleNum(), shots - 1);
    EXPECT_TRUE(shooter->getIsShootBubble());
    const b2Vec2 velocity = shooter->GetBody()->GetLinearVelocity();
    EXPECT_LT(velocity.x, 0.f);
    EXPECT_NEAR(std::atan2(velocity.x, velocity.y) * 57.29578f, -30.f, 1.f);
}

TEST_F(LevelKeyboardTest, FireWithoutAimingShootsStraightUpAndTheBoardsRulesStillHold) {
    Bubbles* shooter = board->getLauncher().getShooterBubble();
    keys.fire();
    const b2Vec2 velocity = shooter->GetBody()->GetLinearVelocity();
    EXPECT_NEAR(velocity.x, 0.f, 0.01f);
    EXPECT_GT(velocity.y, 0.f);
    // Read after the first shot, so the comparison below concerns the second key press alone.
    const int shots = hud->getLaveBubbleNum();
    // The next bubble is still moving up: a second key is refused, as a second tap is.
    keys.fire();
    EXPECT_EQ(hud->getLaveBubbleNum(), shots);
}

TEST_F(LevelKeyboardTest, SwapExchangesTheLauncherBubblesAsATapOnTheLauncher) {
    Bubbles* shooter = board->getLauncher().getShooterBubble();
    Bubbles* next = board->getLauncher().getNextBubble();
    keys.aim(20.f);
    keys.swap();
    EXPECT_FALSE(board->getAimGuide()->getDrawing());
    EXPECT_TRUE(board->getLauncher().getIsExchanging());
    for (int i = 0; i < 120 && board->getLauncher().getIsExchanging(); ++i) runFrames(1);
    EXPECT_EQ(board->getLauncher().getShooterBubble(), next);
    EXPECT_EQ(board->getLauncher().getNextBubble(), shooter);
    EXPECT_EQ(hud->getLaveBubbleNum(), 25) << "a swap is no shot";
}

TEST_F(LevelKeyboardTest, PauseClicksTheHudsPauseButton) {
    // Level 1's tutorial holds the pause button until it has ended.
    keys.pause();
    EXPECT_EQ(hud->getDialogs().getPauseDialog(), nullptr);
    // Marks the tutorial as ended by hand, so the same key press that did nothing before now opens
    // the dialog.
    UserData::sharedUserData()->setIsYingdaoEnd(true);
    keys.pause();
    EXPECT_NE(hud->getDialogs().getPauseDialog(), nullptr);
}

TEST_F(LevelKeyboardTest, OutsideALevelTheKeysDoNothing) {
    engine::Director::getInstance().reset();
    keys.aim(10.f);
    keys.fire();
    keys.swap();
    keys.pause();
    // The aim is still stored without a level, so aimDegrees returns the 10 given above although
    // there was no guide to show it.
    EXPECT_FLOAT_EQ(keys.aimDegrees(), 10.f);
}

} // namespace
