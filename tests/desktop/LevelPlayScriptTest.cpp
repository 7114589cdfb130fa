#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HostRun.h"
#include "support/TempFolder.h"

// Level 1 played to its end by the host from scripts of shots. The scripts
// were planned with tools/playtest/plan_shots.py for these seeds; a change to
// the rules or the physics that alters the game needs them planned again.
namespace {

constexpr const char* kWinSeed = "5";
constexpr const char* kLoseSeed = "6";
constexpr const char* kWinScript = VOROD_SOURCE_DIR "/tests/desktop/scripts/level1_win.json";
constexpr const char* kLoseScript = VOROD_SOURCE_DIR "/tests/desktop/scripts/level1_lose.json";

class LevelPlayScript : public ::testing::Test {
protected:
    // Plays the script headless on the shared save file and reads the dump.
    void play(const char* script, const char* seed, const char* frames, rapidjson::Document& dump) {
        HostRun::Result run = host.headless(
            {"--save", folder.file("save.json"), "--level", "1", "--seed", seed, "--frames", frames, "--script", script});
        ASSERT_TRUE(run.succeeded());
        log = run.err();
        dump = std::move(run.dump);
        ASSERT_TRUE(dump["level"].IsObject());
    }

    static const rapidjson::Value& levelOne(const rapidjson::Document& dump) { return dump["progress"]["levels"][0]; }

    TempFolder folder;
    HostRun host{folder};
    std::string log;
};

TEST_F(LevelPlayScript, AWinningScriptCompletesTheLevelAndStoresScoreStarsAndTheUnlock) {
    rapidjson::Document dump;
    play(kWinScript, kWinSeed, "2000", dump);
    const rapidjson::Value& level = dump["level"];
    EXPECT_STREQ(level["outcome"]["result"].GetString(), "won");
    EXPECT_STREQ(level["outcome"]["dialog"].GetString(), "result");
    EXPECT_GE(level["sign_gain_goal"].GetInt(), level["goalNumber"].GetInt());
    EXPECT_TRUE(level["completion"]["completed"].GetBool());
    // The shots left were thrown into the jars.
    EXPECT_EQ(level["ball_number"].GetInt(), 0);

    const int stars = level["stars"].GetInt();
    EXPECT_GE(stars, 1);
    EXPECT_EQ(level["outcome"]["stars"].GetInt(), stars);
    EXPECT_EQ(levelOne(dump)["stars"].GetInt(), stars);
    EXPECT_EQ(levelOne(dump)["score"].GetInt(), level["score"].GetInt());
    EXPECT_EQ(dump["progress"]["unlockLevel"].GetInt(), 2);
    // Every effect of the completion had its pictures.
    EXPECT_EQ(log.find("is unknown"), std::string::npos) << log;
}

TEST_F(LevelPlayScript, ALosingScriptRunsOutOfShotsAndStoresNothingOverAnEarlierWin) {
    rapidjson::Document won;
    play(kWinScript, kWinSeed, "2000", won);
    const int bestScore = levelOne(won)["score"].GetInt();
    const int bestStars = levelOne(won)["stars"].GetInt();

    rapidjson::Document lost;
    play(kLoseScript, kLoseSeed, "6200", lost);
    const rapidjson::Value& level = lost["level"];
    EXPECT_EQ(level["ball_number"].GetInt(), 0);
    EXPECT_LT(level["sign_gain_goal"].GetInt(), level["goalNumber"].GetInt());
    // The offer of more shots is the next step; nothing of the loss is saved.
    EXPECT_STREQ(level["outcome"]["result"].GetString(), "lossOfferDue");
    EXPECT_FALSE(level["completion"]["started"].GetBool());
    EXPECT_EQ(levelOne(lost)["score"].GetInt(), bestScore);
    EXPECT_EQ(levelOne(lost)["stars"].GetInt(), bestStars);
    EXPECT_EQ(lost["progress"]["unlockLevel"].GetInt(), 2);
}

} // namespace
