#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "AutoPlayer.h"
#include "BotFixture.h"

namespace {

AutoPlayer::Settings quickSettings() {
    AutoPlayer::Settings settings;
    settings.sweepStep = 8.f;
    settings.targetsPerColour = 3;
    settings.jobs = 2;
    return settings;
}

class AutoPlayerTest : public BotFixture {
protected:
    // A game of `level` played by the bot from its start; the shots the level began with.
    AutoPlayer::Report play(int level, const AutoPlayer::Settings& settings, int& shotsAtStart) {
        startGame(level);
        driver->step();
        shotsAtStart = LevelProbe::snapshot().shotsLeft;
        const AutoPlayer player(settings, options.savePath);
        return player.play(*driver, level, 1);
    }
};

// The report is the game that ran: won with its stars and score, the shots
// taken and those left when the goal was reached add up to the level's
// shots, the frames are the driver's.
TEST_F(AutoPlayerTest, WinsAPlainLevelAndReportsTheGameItPlayed) {
    int shots = 0;
    const AutoPlayer::Report report = play(kPlainLevel, quickSettings(), shots);
    EXPECT_EQ(report.level, kPlainLevel);
    EXPECT_EQ(report.seed, 1u);
    EXPECT_EQ(report.result, "won");
    EXPECT_TRUE(report.goalReached);
    EXPECT_GE(report.stars, 1);
    EXPECT_LE(report.stars, 3);
    EXPECT_EQ(report.score, LevelProbe::snapshot().score);
    EXPECT_EQ(report.frames, driver->frame());
    EXPECT_GE(report.shotsTaken, 1);
    EXPECT_EQ(report.shotsTaken + report.shotsLeft, shots);
    EXPECT_GT(report.trials, report.shotsTaken) << "more than one aim tried per shot";
    // Every shot is in the record: a press and a release each at least.
    EXPECT_GE(driver->script().touches().size(), 2u * static_cast<size_t>(report.shotsTaken));
}

// Its line of JSON says the same.
TEST_F(AutoPlayerTest, TheReportLineCarriesEveryFigure) {
    AutoPlayer::Report report;
    report.level = 12;
    report.seed = 4;
    report.result = "out_of_shots";
    report.stars = 0;
    report.score = 4321;
    report.shotsLeft = 0;
    report.shotsTaken = 25;
    report.frames = 3000;
    report.trials = 700;
    report.seconds = 1.25;
    rapidjson::Document line;
    ASSERT_FALSE(line.Parse(report.toJson().c_str()).HasParseError()) << report.toJson();
    EXPECT_EQ(line["level"].GetInt(), 12);
    EXPECT_EQ(line["seed"].GetInt(), 4);
    EXPECT_STREQ(line["result"].GetString(), "out_of_shots");
    EXPECT_FALSE(line["goalReached"].GetBool());
    EXPECT_EQ(line["stars"].GetInt(), 0);
    EXPECT_EQ(line["score"].GetInt(), 4321);
    EXPECT_EQ(line["shotsLeft"].GetInt(), 0);
    EXPECT_EQ(line["shotsTaken"].GetInt(), 25);
    EXPECT_EQ(line["frames"].GetInt(), 3000);
    EXPECT_EQ(line["trials"].GetInt(), 700);
    EXPECT_NEAR(line["seconds"].GetDouble(), 1.2, 0.051);
}

// A game cut short by the frame limit is undecided, with no stars.
TEST_F(AutoPlayerTest, StopsAtItsFrameLimitUndecided) {
    AutoPlayer::Settings settings = quickSettings();
    settings.maxFrames = 30;
    int shots = 0;
    const AutoPlayer::Report report = play(kPlainLevel, settings, shots);
    EXPECT_EQ(report.result, "undecided");
    EXPECT_FALSE(report.goalReached);
    EXPECT_EQ(report.stars, 0);
    EXPECT_EQ(report.shotsTaken, 0);
    EXPECT_EQ(report.frames, 31) << "the frame it started on and 30 more";
}

} // namespace
