#include <gtest/gtest.h>

#include <string>

#include "AutoPlayer.h"
#include "BotFixture.h"
#include "ScreenWalker.h"

namespace {

using Route = ScreenWalker::Route;

TEST(ScreenWalkerRoute, ReplayForTheSameLevelNextOnlyAfterAWinInRangeElseTheMap) {
    const struct {
        int played;
        bool won;
        int wanted;
        Route route;
    } cases[] = {
        {4, true, 4, Route::Replay}, {4, false, 4, Route::Replay}, {4, true, 5, Route::Next},
        // A level not won leaves the next one locked: the map.
        {4, false, 5, Route::Map},
        // Past the last level, and any other jump, through the map.
        {60, true, 61, Route::Map},  {4, true, 7, Route::Map},     {4, true, 1, Route::Map},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScreenWalker::routeFor(c.played, c.won, c.wanted, 60), c.route)
            << c.played << (c.won ? " won " : " lost ") << c.wanted;
    }
}

class ScreenWalkerTest : public BotFixture {};

// From the launch to the map and into level 1; a locked level is refused
// on the map, by name, without a tap.
TEST_F(ScreenWalkerTest, WalksFromTheLaunchIntoAnOpenLevelAndStopsAtALockedOne) {
    startGame(std::nullopt);
    ScreenWalker walker(*driver);
    ASSERT_TRUE(walker.launchToMap());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(walker.mapToLevel(3));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("level 3 is locked"), std::string::npos) << said;
    EXPECT_FALSE(ScreenWalker::levelRuns(3));
    ASSERT_TRUE(walker.mapToLevel(1));
    EXPECT_TRUE(ScreenWalker::levelRuns(1));
}

// A level won: past its end dialogs to the result dialog, then Next goes
// through the wait scene, where the callback runs once while no level
// runs, into the next level.
TEST_F(ScreenWalkerTest, FromTheResultDialogNextGoesThroughTheWaitSceneIntoTheNextLevel) {
    startGame(kPlainLevel);
    AutoPlayer::Settings quick;
    quick.sweepStep = 8.f;
    quick.targetsPerColour = 3;
    const AutoPlayer player(quick, options.savePath);
    ASSERT_EQ(player.play(*driver, kPlainLevel, 1).result, "won");
    ScreenWalker walker(*driver);
    ASSERT_TRUE(walker.toResult());
    int calls = 0;
    bool levelRanMeanwhile = true;
    ASSERT_TRUE(walker.leaveResult(Route::Next, kPlainLevel + 1, [&] {
        ++calls;
        levelRanMeanwhile = LevelProbe::level() != nullptr;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(levelRanMeanwhile);
    EXPECT_TRUE(ScreenWalker::levelRuns(kPlainLevel + 1));
    EXPECT_EQ(LevelProbe::snapshot().score, 0) << "a fresh game";
}

} // namespace
