#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BotFixture.h"
#include "ShotPlan.h"

namespace {

constexpr float kPi = 3.14159265358979f;

float degreesOf(const ShotPlan& plan, const engine::Vec2& from) {
    return std::atan2(plan.y - from.y, plan.x - from.x) * 180.f / kPi;
}

bool inTenths(float value) {
    const double tenths = static_cast<double>(value) * 10.0;
    return std::fabs(tenths - std::round(tenths)) < 1e-3;
}

class ShotPlanTest : public BotFixture {};

// The aims worth trying: inside the launcher's fan (16 to 164 degrees),
// each once (none within 0.4 degrees of another of its kind), every step of
// the sweep covered, points given to a tenth (what a script keeps), and
// aims after a swap only when asked for and the two bubbles differ.
TEST_F(ShotPlanTest, CandidateAimsCoverTheFanOnceEachInTenths) {
    startGame(kPlainLevel);
    ASSERT_TRUE(stepUntilReady());
    const engine::Vec2 from = LevelProbe::shooterPoint();
    const bool bubblesDiffer = LevelProbe::shooterKey() != LevelProbe::nextKey();
    for (const bool withSwap : {false, true}) {
        const std::vector<ShotPlan> plans = CandidateAims::forBoard(8.f, 3, withSwap);
        std::vector<float> plain;
        std::vector<float> swapped;
        for (const ShotPlan& plan : plans) {
            const float degrees = degreesOf(plan, from);
            EXPECT_GE(degrees, 16.f - 0.05f) << plan.x << "," << plan.y;
            EXPECT_LE(degrees, 164.f + 0.05f) << plan.x << "," << plan.y;
            EXPECT_TRUE(inTenths(plan.x) && inTenths(plan.y)) << plan.x << "," << plan.y;
            (plan.swap ? swapped : plain).push_back(degrees);
        }
        for (const std::vector<float>* kind : {&plain, &swapped}) {
            for (size_t i = 0; i < kind->size(); ++i) {
                for (size_t j = i + 1; j < kind->size(); ++j) {
                    EXPECT_GE(std::fabs((*kind)[i] - (*kind)[j]), 0.4f - 0.05f) << (*kind)[i];
                }
            }
        }
        for (float sweep = 16.f; sweep <= 164.f; sweep += 8.f) {
            bool covered = false;
            for (float degrees : plain) covered = covered || std::fabs(degrees - sweep) < 0.4f + 0.05f;
            EXPECT_TRUE(covered) << "sweep aim " << sweep;
        }
        EXPECT_EQ(!swapped.empty(), withSwap && bubblesDiffer);
    }
}

// A shot costs one shot, leaves the launcher and lands; a swap first sends
// the other bubble, so the one that was on top is the next shooter. Right
// after a shot the launcher keeps its new bubble still a moment and takes
// no swap: the swap waits for it.
TEST_F(ShotPlanTest, AShotCostsOneShotAndASwapFirstSendsTheOtherBubble) {
    startGame(kPlainLevel);
    ASSERT_TRUE(stepUntilReady());
    for (const bool swap : {false, true}) {
        const std::string shooter = LevelProbe::shooterKey();
        const std::string next = LevelProbe::nextKey();
        ASSERT_NE(shooter, next) << "the swap cannot be told from a plain shot";
        const int shotsBefore = LevelProbe::snapshot().shotsLeft;
        const engine::Vec2 from = LevelProbe::shooterPoint();
        const ShotPlan upwards{swap, ScriptRecorder::tenth(from.x), ScriptRecorder::tenth(from.y + 300.f)};
        ASSERT_TRUE(ShotPlayer::fire(*driver, upwards)) << "swap " << swap;
        EXPECT_TRUE(LevelProbe::shotInFlight()) << "swap " << swap;
        EXPECT_FALSE(ShotPlayer::waitUntilReady(*driver, 1)) << "ready while the shot flies";
        ShotPlayer::waitForLanding(*driver);
        EXPECT_FALSE(LevelProbe::shotInFlight()) << "swap " << swap;
        ASSERT_TRUE(ShotPlayer::waitUntilReady(*driver, kOpeningFrames)) << "swap " << swap;
        EXPECT_EQ(LevelProbe::snapshot().shotsLeft, shotsBefore - 1) << "swap " << swap;
        EXPECT_EQ(LevelProbe::shooterKey(), swap ? shooter : next) << "swap " << swap;
    }
}

} // namespace
