/*
 * Sends taps through the director and reads the result from the aim guide, the shot count and the
 * fired body's velocity. The fixture first waits for an idle launcher, then stores the shooter's
 * world position, from which the tap points are measured. With the setting on, a tap aims, a
 * second one near the aim fires and one elsewhere aims again, while a tap on the launcher swaps.
 * With it off, a single tap fires.
 */
#include <box2d/box2d.h>

#include <cmath>

#include "Classes/play/ReadyLevelFixture.h"
#include "board/spotContainer.h"
#include "engine/scene/Sprite.h"
#include "save/PlayerSettings.h"

namespace {

// Fingers through the director, as a player's.
class TapToFireTest : public ReadyLevelFixture {
protected:
    void SetUp() override {
        ReadyLevelFixture::SetUp();
        shooter = board->convertToWorldSpace(board->getReadyPos(1));
    }

    static void tap(const engine::Vec2& at) {
        engine::Director& director = engine::Director::getInstance();
        director.queueTouch(engine::TouchPhase::Began, 0, at);
        director.queueTouch(engine::TouchPhase::Ended, 0, at);
        runFrame();
    }
    // Degrees from straight up of the aim guide's point.
    float guideDegrees() const {
        // With x as the first argument, 0 is straight up and right is positive: (-200, 400) gives
        // about -26.6 and (150, 450) about 18.4.
        const engine::Vec2 cue = board->getAimGuide()->getCuePoint() - board->getReadyPos(1);
        return std::atan2(cue.x, cue.y) * 57.29578f;
    }

    engine::Vec2 shooter;
};

} // namespace

TEST_F(TapToFireTest, ATapAimsATapThereFiresAndATapElsewhereAimsAgain) {
    PlayerSettings::setTapToFire(true);
    const int shots = hud->getLaveBubbleNum();
    const engine::Vec2 left = shooter + engine::Vec2(-200.f, 400.f);
    tap(left);
    EXPECT_EQ(hud->getLaveBubbleNum(), shots) << "the first tap only aims";
    EXPECT_TRUE(board->getAimGuide()->getDrawing());
    EXPECT_NEAR(guideDegrees(), -26.6f, 1.f);

    const engine::Vec2 right = shooter + engine::Vec2(150.f, 450.f);
    tap(right);
    EXPECT_EQ(hud->getLaveBubbleNum(), shots) << "a tap away from the aim moves it";
    EXPECT_NEAR(guideDegrees(), 18.4f, 1.f);

    // Taken before the tap, because the launcher may hold another bubble once this one is fired.
    Bubbles* fired = board->getLauncher().getShooterBubble();
    // This point, (170, 420) from the shooter, lies at about 22 degrees, far enough from 18.4 to
    // show which direction the shot took.
    tap(right + engine::Vec2(20.f, -30.f));
    EXPECT_EQ(hud->getLaveBubbleNum(), shots - 1) << "a tap by the aim fires";
    const b2Vec2 velocity = fired->GetBody()->GetLinearVelocity();
    EXPECT_NEAR(std::atan2(velocity.x, velocity.y) * 57.29578f, 18.4f, 1.f) << "along the held aim, not the last tap";
}

TEST_F(TapToFireTest, ATapOnTheLauncherSwapsAndWithoutTheChoiceATapFiresAtOnce) {
    PlayerSettings::setTapToFire(true);
    tap(shooter + engine::Vec2(-100.f, 400.f));
    const engine::Vec2 launcher = board->convertToWorldSpace(board->getLauncherSprite()->getPosition());
    tap(launcher);
    EXPECT_TRUE(board->getLauncher().getIsExchanging()) << "the launcher swaps, held aim or not";
    // The swap must finish first, or the next tap would meet a busy launcher.
    ASSERT_TRUE(waitForLauncher());

    PlayerSettings::setTapToFire(false);
    const int shots = hud->getLaveBubbleNum();
    tap(shooter + engine::Vec2(-100.f, 400.f));
    EXPECT_EQ(hud->getLaveBubbleNum(), shots - 1);
}
