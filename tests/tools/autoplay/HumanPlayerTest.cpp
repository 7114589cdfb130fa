#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "BotFixture.h"
#include "HumanAim.h"
#include "ShotForecast.h"
#include "ShotPlan.h"
#include "board/Bubbles.h"
#include "board/VorodMapLayer.h"

namespace {

class HumanPlayerTest : public BotFixture {};

int shooterColour() {
    const Bubbles* shooter = LevelProbe::board()->getLauncher().getShooterBubble();
    return shooter ? std::atoi(shooter->getData().colorNumber.c_str()) : 0;
}

// Read off the board, the cell a shot lands in is the one the game fixes it
// in: straight up, to either side and off a wall, shot after shot.
TEST_F(HumanPlayerTest, TheLandingCellForeseenIsTheOneTheGameFixesTheShotIn) {
    startGame(kPlainLevel);
    ASSERT_TRUE(stepUntilReady());
    for (const float degrees : {90.f, 70.f, 115.f, 40.f, 150.f, 100.f}) {
        ASSERT_TRUE(ShotPlayer::waitUntilReady(*driver, kOpeningFrames)) << degrees;
        const ShotForecast::Outcome foreseen =
            ShotForecast::ofRunningLevel().forecast(degrees, LevelProbe::shooterKey(), shooterColour());
        ASSERT_TRUE(foreseen.valid) << degrees;
        ASSERT_TRUE(ShotPlayer::fire(*driver, CandidateAims::aimAt(LevelProbe::shooterPoint(), degrees, false)));
        ShotPlayer::waitForLanding(*driver);
        const FloatRowCol landed = LevelProbe::board()->getLandingCell();
        EXPECT_EQ(static_cast<int>(landed.row), foreseen.landing.row) << degrees << " degrees";
        EXPECT_EQ(static_cast<int>(landed.col), foreseen.landing.col) << degrees << " degrees";
    }
}

// The aim error is a seeded normal draw: the same numbers for the same seed,
// other numbers for another, of mean 0 and deviation 1.
TEST(HumanAimDraws, AreSeededNormalDraws) {
    HumanAim first({}, 7);
    HumanAim again({}, 7);
    HumanAim other({}, 8);
    double sum = 0.0;
    double squares = 0.0;
    int differ = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const double draw = first.normal();
        EXPECT_EQ(draw, again.normal());
        differ += draw != other.normal();
        sum += draw;
        squares += draw * draw;
    }
    EXPECT_GT(differ, kDraws - 10);
    const double mean = sum / kDraws;
    EXPECT_NEAR(mean, 0.0, 0.03);
    EXPECT_NEAR(std::sqrt(squares / kDraws - mean * mean), 1.0, 0.03);
}

// The human-like player plays a level through without a single trial, as
// its report says, and its game replays as the record says (same seed, same
// shots).
TEST_F(HumanPlayerTest, WinsAPlainLevelByEyeAndTheSameSeedPlaysTheSameGame) {
    AutoPlayer::Settings settings;
    settings.human = true;
    std::vector<std::vector<ScriptRecorder::Touch>> scripts;
    for (int run = 0; run < 2; ++run) {
        startGame(kPlainLevel);
        const AutoPlayer player(settings, options.savePath);
        const AutoPlayer::Report report = player.play(*driver, kPlainLevel, 3);
        EXPECT_EQ(report.player, "human");
        EXPECT_EQ(report.trials, 0);
        EXPECT_EQ(report.result, "won");
        EXPECT_NE(report.toJson().find("\"player\": \"human\""), std::string::npos) << report.toJson();
        scripts.push_back(driver->script().touches());
        TearDown();
    }
    ASSERT_EQ(scripts[0].size(), scripts[1].size());
    for (size_t i = 0; i < scripts[0].size(); ++i) {
        EXPECT_EQ(scripts[0][i].frame, scripts[1][i].frame) << i;
        EXPECT_EQ(scripts[0][i].x, scripts[1][i].x) << i;
        EXPECT_EQ(scripts[0][i].y, scripts[1][i].y) << i;
    }
}

} // namespace
