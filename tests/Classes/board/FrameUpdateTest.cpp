#include <cmath>

#include "LauncherTestFixture.h"
#include "board/ContactListener.h"
#include "engine/input/Touch.h"

namespace {

constexpr float kPi = 3.14159265f;

class FrameUpdateTest : public LauncherTestFixture {
protected:
    void SetUp() override {
        LauncherTestFixture::SetUp();
        if (HasFatalFailure()) return;
        clearBoard();
        settle();
    }

    Bubbles* fire(float degrees) {
        Bubbles* shot = board->getLauncher().getShooterBubble();
        const float a = degrees * kPi / 180.f;
        const engine::Vec2 at = board->getReadyPos(1) + engine::Vec2(-std::cos(a) * 400.f, std::sin(a) * 400.f);
        engine::Touch touch(0, at);
        if (board->onTouchBegan(&touch)) board->onTouchEnded(&touch);
        return shot;
    }
};

TEST_F(FrameUpdateTest, StraightShotLandsInTheCellTheGeometryPredicts) {
    ASSERT_NE(putBubble("red", 0, 5), nullptr);
    Bubbles* shot = fire(90.f);
    ASSERT_TRUE(shot && shot->getIsShootBubble());
    ASSERT_TRUE(runFramesUntil([&] { return board->getLandingCell().row >= 0.f; }, 120));
    // The shot rises at x 365, between the row 1 cells at 327.5 and 392.5.
    EXPECT_EQ(board->getLandingCell().row, 1.f);
    EXPECT_EQ(board->getLandingCell().col, 5.f);
}

TEST_F(FrameUpdateTest, ShotBouncesOffTheWallKeepingItsSpeed) {
    Bubbles* shot = fire(30.f);
    ASSERT_TRUE(shot && shot->getIsShootBubble());
    b2Body* body = shot->GetBody();
    ASSERT_TRUE(runFramesUntil([&] { return body->GetLinearVelocity().x > 0.f; }, 60));
    EXPECT_GT(body->GetPosition().x * 32.f, 0.f);
    // Held at 50 m/s; before the hold the bounce itself loses nothing either.
    EXPECT_NEAR(body->GetLinearVelocity().Length(), 50.f, 1e-3f);
    EXPECT_NEAR(std::atan2(body->GetLinearVelocity().y, body->GetLinearVelocity().x) * 180.f / kPi, 30.f, 1.f);
    // Its picture follows its body; no grid row, so no scroll shift.
    EXPECT_NEAR(shot->getArmature()->getPositionX(), body->GetPosition().x * 32.f, 1e-3f);
}

TEST_F(FrameUpdateTest, LauncherBubbleAloneInTheWorldBouncesWithoutLoss) {
    // No frame update: only Box2D and the bubble's own body and mass.
    Bubbles* bubble = Bubbles::createReadyBubble(board);
    ASSERT_NE(bubble, nullptr);
    bubble->initBody(world, board->getSecondAnchorBody(), RowCol(-1, -1), false, 1);
    board->addChild(bubble);
    bubble->removeJoint();
    b2Body* body = bubble->GetBody();
    body->SetLinearVelocity(b2Vec2(-40.f, 0.f));
    for (int i = 0; i < 60 && body->GetLinearVelocity().x < 0.f; ++i) world->Step(1.f / 60.f, 12, 1);
    EXPECT_GT(body->GetPosition().x, 0.f);
    EXPECT_NEAR(body->GetLinearVelocity().x, 40.f, 0.5f);
}

} // namespace
