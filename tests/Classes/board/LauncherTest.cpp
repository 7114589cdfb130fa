/*
 * Checks the launcher's cycle of dealing, aiming, firing, promoting and swapping, driven through
 * the board's touch handlers rather than by calling the launcher directly. Hooks replace the level
 * layer, so shots left, shots fired and game-over checks are plain counters in the fixture. A test
 * taps a point worked out from the shooter's slot, then runs frames until the launcher reports
 * that a promotion or swap is over. The last fixture skips that preparation, because its test
 * needs a board still in its opening scroll.
 */
#include <cmath>

#include "LauncherTestFixture.h"
#include "board/ContactListener.h"
#include "board/spotContainer.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kPi = 3.14159265f;

// Level 1 after its opening scroll, launcher dealt and settled, with a
// level layer stand-in counting the shots.
class LauncherTest : public LauncherTestFixture {
protected:
    // A failed ASSERT in the base SetUp returns only from that function, so the fatal-failure
    // check is what keeps the hooks from being set on a board that may not exist. The hooks
    // capture this fixture and must not be called after it is gone.
    void SetUp() override {
        LauncherTestFixture::SetUp();
        if (HasFatalFailure()) return;
        LauncherHooks hooks;
        // The launcher passes the number of shots used, and it is subtracted here; fired counts
        // calls, so a test can tell one shot from none whatever the amount.
        hooks.reduceBubble = [this](int n) { shots -= n; ++fired; };
        hooks.getLaveBubbleNum = [this] { return shots; };
        hooks.checkGameOver = [this] { ++gameOverChecks; };
        board->getLauncher().setHooks(hooks);
        settle();
    }

    engine::Vec2 shooterAt() const { return board->getReadyPos(1); }

    // A point at the given angle above the horizontal, to the left of the shooter.
    engine::Vec2 aimPoint(float degrees, float distance) const {
        const float a = degrees * kPi / 180.f;
        // The cosine is negated, so angles below 90 aim left and angles above 90 aim right. At
        // distance 500, 60 degrees gives an offset of about (-250, 433) and 120 degrees gives
        // (250, 433).
        return shooterAt() + engine::Vec2(-std::cos(a) * distance, std::sin(a) * distance);
    }

    void tap(const engine::Vec2& at, int id = 0) {
        engine::Touch touch(id, at);
        // The end of a touch is delivered only if its start was accepted, so a refused tap never
        // reaches the firing code.
        if (board->onTouchBegan(&touch)) board->onTouchEnded(&touch);
    }

    // Tests overwrite this before a tap to choose how many shots the launcher believes are left.
    int shots = 30;
    int fired = 0;
    int gameOverChecks = 0;
};

TEST_F(LauncherTest, DealsTwoWeightedBubblesIntoTheirSlots) {
    Bubbles* shooter = board->getLauncher().getShooterBubble();
    Bubbles* next = board->getLauncher().getNextBubble();
    ASSERT_NE(shooter, nullptr);
    ASSERT_NE(next, nullptr);
    for (Bubbles* bubble : {shooter, next}) {
        ASSERT_NE(bubble->GetBody(), nullptr);
        // Weightless fixtures, yet mass 1: otherwise walls would not stop it.
        EXPECT_FLOAT_EQ(bubble->GetBody()->GetMass(), 1.f);
        // Row -1 marks a bubble that has no cell on the board yet.
        EXPECT_EQ(bubble->getRowIndex(), -1);
    }
    EXPECT_NEAR(shooter->getArmature()->getPositionY(), shooterAt().y, 0.5f);
    EXPECT_NEAR(next->getArmature()->getPositionX(), board->getReadyPos(2).x, 0.5f);
    EXPECT_FLOAT_EQ(next->getArmature()->getScale(), 0.8f);
}

// The cases share one board and one fired counter, so the firing case has to stay last: a shot
// before it would change the shooter and leave the counter at 1 for the refused cases. Height
// matters as well as angle: 80 degrees at distance 40 is only about 39 pixels up, while 20 degrees
// at distance 400 is about 137.
TEST_F(LauncherTest, FiresOnlyWhenSteepAndHighEnough) {
    struct Case {
        float degrees;
        float distance;
        int finger;
        bool draws;
        bool fires;
    };
    const Case cases[] = {
        {10.f, 400.f, 0, false, false}, // flatter than the aim limit
        {80.f, 40.f, 0, true, false},   // aims, but too close above the launcher to fire
        {-30.f, 300.f, 0, false, false}, // below the shooter
        {20.f, 400.f, 1, false, false},  // a second finger
        {20.f, 400.f, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        Bubbles* shooter = board->getLauncher().getShooterBubble();
        engine::Touch touch(c.finger, aimPoint(c.degrees, c.distance));
        if (board->onTouchBegan(&touch)) {
            EXPECT_EQ(board->getAimGuide()->getDrawing(), c.draws);
            board->onTouchEnded(&touch);
        }
        EXPECT_FALSE(board->getAimGuide()->getDrawing());
        // The pointer was taken before the touch, because after a shot getShooterBubble no longer
        // returns the bubble that was fired.
        EXPECT_EQ(shooter->getIsShootBubble(), c.fires);
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        if (!c.fires) continue;
        const b2Vec2 v = shooter->GetBody()->GetLinearVelocity();
        EXPECT_NEAR(v.Length(), 50.f, 1e-3f);
        // Negating x undoes the mirroring in aimPoint, so a shot to the left reads as 20 degrees
        // instead of 160.
        EXPECT_NEAR(std::atan2(v.y, -v.x) * 180.f / kPi, 20.f, 0.5f);
        EXPECT_TRUE(board->getLauncher().getIsPromotionPending());
        EXPECT_EQ(board->getLauncher().getNextBubble(), nullptr);
    }
}

TEST_F(LauncherTest, NoShotFiresWithoutAShotLeft) {
    // The last value is the smallest int, written as a subtraction because its positive part does
    // not fit an int literal. It catches a check that subtracts from the count before comparing
    // it, which would overflow.
    for (int left : {0, -1, -2147483647 - 1}) {
        shots = left;
        Bubbles* shooter = board->getLauncher().getShooterBubble();
        tap(aimPoint(60.f, 500.f));
        EXPECT_EQ(fired, 0) << left;
        EXPECT_EQ(shots, left);
        EXPECT_FALSE(shooter->getIsShootBubble()) << left;
        EXPECT_EQ(board->getLauncher().getShooterBubble(), shooter) << left;
    }
    // One shot on the same board shows that the refusals came from the count and not from the aim.
    shots = 1;
    tap(aimPoint(60.f, 500.f));
    EXPECT_EQ(fired, 1);
}

TEST_F(LauncherTest, PromotionMovesTheNextBubbleUpAndDealsANewOne) {
    Bubbles* next = board->getLauncher().getNextBubble();
    tap(aimPoint(60.f, 500.f));
    // The shooter pointer changes as soon as the shot leaves, while the bubble is still on its way
    // to slot 1; the busy flag covers that gap.
    EXPECT_EQ(board->getLauncher().getShooterBubble(), next);
    EXPECT_TRUE(board->getLauncher().getIsShooterBusy());
    ASSERT_TRUE(runFramesUntil([&] { return !board->getLauncher().getIsPromotionPending(); }, 120));
    Bubbles* shooter = board->getLauncher().getShooterBubble();
    ASSERT_NE(shooter, nullptr);
    ASSERT_NE(board->getLauncher().getNextBubble(), nullptr);
    EXPECT_FALSE(board->getLauncher().getIsShooterBusy());
    // The joint and the body position show that the bubble really rests in slot 1. Body positions
    // are in metres and one metre is 32 pixels.
    EXPECT_TRUE(shooter->getHasJoint());
    const b2Vec2 at = shooter->GetBody()->GetPosition();
    EXPECT_NEAR(at.x * 32.f, shooterAt().x, 1.f);
    EXPECT_NEAR(at.y * 32.f, shooterAt().y, 1.f);
}

TEST_F(LauncherTest, PromotedBubbleOfAColourGoneFromThePlayRowsIsRedealt) {
    clearBoard();
    ASSERT_NE(putBubble("red", 0, 3), nullptr);
    // With only red on the board the next bubble dealt is red.
    tap(aimPoint(60.f, 500.f));
    // The first shot has to finish before the board is emptied, so that the red bubble is already
    // waiting in slot 2 when its colour disappears.
    settle();
    ASSERT_EQ(board->getLauncher().getNextBubble()->getKey(), "red");
    clearBoard();
    ASSERT_NE(putBubble("blue", 0, 3), nullptr);
    settle();
    // This shot promotes the waiting red bubble. No red is left in the rows, so the shooter ends
    // up blue, and so does the newly dealt next bubble.
    tap(aimPoint(120.f, 500.f));
    ASSERT_TRUE(runFramesUntil([&] { return !board->getLauncher().getIsPromotionPending(); }, 120));
    ASSERT_NE(board->getLauncher().getShooterBubble(), nullptr);
    EXPECT_EQ(board->getLauncher().getShooterBubble()->getKey(), "blue");
    EXPECT_TRUE(board->getLauncher().getShooterBubble()->getHasJoint());
    EXPECT_EQ(board->getLauncher().getNextBubble()->getKey(), "blue");
}

TEST_F(LauncherTest, LastShotLeavesNoNextAndThenNoShooter) {
    // The first tap leaves one shot, which the promoted bubble uses up, so slot 2 stays empty. The
    // second tap leaves none, so nothing is promoted and the game-over check runs once.
    shots = 2;
    tap(aimPoint(60.f, 500.f));
    ASSERT_TRUE(runFramesUntil([&] { return !board->getLauncher().getIsPromotionPending(); }, 120));
    EXPECT_NE(board->getLauncher().getShooterBubble(), nullptr);
    EXPECT_EQ(board->getLauncher().getNextBubble(), nullptr);
    settle();
    tap(aimPoint(120.f, 500.f));
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(gameOverChecks, 1);
    EXPECT_EQ(board->getLauncher().getShooterBubble(), nullptr);
}

TEST_F(LauncherTest, TappingTheLauncherSwapsOnceAtATime) {
    Bubbles* shooter = board->getLauncher().getShooterBubble();
    Bubbles* next = board->getLauncher().getNextBubble();
    const engine::Vec2 launcher = board->getLauncherSprite()->getPosition();
    tap(launcher);
    EXPECT_TRUE(board->getLauncher().getIsExchanging());
    EXPECT_TRUE(board->getLauncher().getIsShooterBusy());
    frame();
    // A second tap in the middle of the swap must be ignored. If it started another swap, the two
    // bubbles would end where they began and the pointer checks below would fail.
    tap(launcher);
    ASSERT_TRUE(runFramesUntil([&] { return !board->getLauncher().getIsExchanging(); }, 120));
    EXPECT_EQ(board->getLauncher().getShooterBubble(), next);
    EXPECT_EQ(board->getLauncher().getNextBubble(), shooter);
    EXPECT_FALSE(board->getLauncher().getIsShooterBusy());
    EXPECT_FLOAT_EQ(next->getArmature()->getScale(), 1.f);
    EXPECT_FLOAT_EQ(shooter->getArmature()->getScale(), 0.8f);
    // The bubble that moved up must have a solid fixture, since a sensor reports contacts but does
    // not collide.
    EXPECT_FALSE(next->GetBody()->GetFixtureList()->IsSensor());
    EXPECT_EQ(fired, 0);

    // A fireball stays where it is.
    settle();
    board->getLauncher().getShooterBubble()->setIsHuoQiu(true);
    tap(launcher);
    EXPECT_FALSE(board->getLauncher().getIsExchanging());
}

// Level 12 is tall enough for an opening scroll.
class LauncherOpeningTest : public LauncherTestFixture {
protected:
    // The base SetUp is deliberately not called, because it would wait until the board is ready
    // for play and the scroll would already be over.
    void SetUp() override {
        engine::Random::seed(7);
        openLevel(12);
    }
};

TEST_F(LauncherOpeningTest, TouchesHurryTheOpeningScrollAndNothingAimsUntilItEnds) {
    ASSERT_FALSE(scroller->getIsOpeningDone());
    ASSERT_FLOAT_EQ(scroller->getSpeed(), 0.3f);
    engine::Touch touch(0, engine::Vec2(300.f, 900.f));
    EXPECT_TRUE(board->onTouchBegan(&touch));
    EXPECT_FLOAT_EQ(scroller->getSpeed(), 0.3f * 5.5f);
    // A second start without an end multiplies the speed again: 0.3 becomes 1.65 and then 9.075.
    // Ending the touch sets 0.1 and does not return to 0.3, so the rest of the scroll is slow and
    // needs the large frame limit below.
    EXPECT_TRUE(board->onTouchBegan(&touch));
    EXPECT_FLOAT_EQ(scroller->getSpeed(), 0.3f * 5.5f * 5.5f);
    EXPECT_FALSE(board->getAimGuide()->getDrawing());
    board->onTouchEnded(&touch);
    EXPECT_FLOAT_EQ(scroller->getSpeed(), 0.1f);
    EXPECT_EQ(board->getLauncher().getShooterBubble(), nullptr);
    ASSERT_TRUE(runFramesUntil([&] { return board->getLauncher().getShooterBubble() != nullptr; }, 3000));
    EXPECT_TRUE(scroller->getIsOpeningDone());
}

} // namespace
