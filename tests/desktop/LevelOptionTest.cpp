/*
 * Tests the --level option at two depths: CommandLine::parse called directly, and whole headless
 * runs of the host whose exit status, error output and JSON dump are inspected. The runs write
 * their dump into a temporary folder, and the tests read the "board" section from it, which is
 * null when no level was asked for.
 */
#include <gtest/gtest.h>

#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"
#include "desktop/CommandLine.h"

namespace {

using desktop::CommandLine;
using desktop::HostOptions;

TEST(LevelOption, ReadsALevelNumberAndRefusesOthers) {
    const struct {
        std::vector<std::string> args;
        bool accepted;
        // Compared only for accepted rows; the 0 in the others is a filler.
        int level;
    } cases[] = {
        {{"--level", "3"}, true, 3},
        {{"--level=12"}, true, 12},
        {{"--level", "1", "--level", "2"}, true, 2},
        {{"--level", "0"}, false, 0},
        {{"--level", "-1"}, false, 0},
        {{"--level", "two"}, false, 0},
        {{"--level", "99999999999"}, false, 0},
        {{"--level"}, false, 0},
        {{"--level", "--headless"}, false, 0},
    };
    // Repeating the option is allowed and the last value wins: 1 then 2 gives 2. Zero, negative,
    // non-numeric and overflowing values are refused, as is a missing value. An option that
    // follows, such as --headless, is not taken as the value.
    for (const auto& c : cases) {
        HostOptions options;
        std::string error;
        EXPECT_EQ(CommandLine::parse(c.args, options, error), c.accepted) << c.args.back();
        if (c.accepted) {
            ASSERT_TRUE(options.level.has_value());
            EXPECT_EQ(*options.level, c.level);
        } else {
            // The message has to name the option, so the user can tell which argument was wrong.
            EXPECT_NE(error.find("--level"), std::string::npos) << error;
        }
    }
    HostOptions none;
    std::string error;
    ASSERT_TRUE(CommandLine::parse({"--headless"}, none, error));
    EXPECT_FALSE(none.level.has_value());
    EXPECT_NE(CommandLine::usage().find("--level N"), std::string::npos);
}

class LevelRun : public ::testing::Test {
protected:
    // Hands back only the process outcome. Tests that need the dump pass their own --dump path and
    // parse that file themselves.
    ChildProcess::Outcome runHost(const std::vector<std::string>& args) { return host.headless(args).outcome; }
    // Must stay declared before host: members are constructed in this order, and host is built
    // from the folder.
    TempFolder folder;
    HostRun host{folder};
};

TEST_F(LevelRun, HeadlessLevelOneEndsItsOpeningAndDealsTheLauncher) {
    const std::string dumpPath = folder.file("dump.json");
    const ChildProcess::Outcome outcome = runHost({"--level", "1", "--frames", "400", "--dump", dumpPath});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    rapidjson::Document dump;
    ASSERT_TRUE(hostdump::parse(dumpPath, dump));
    // Checked before the lookup because rapidjson's operator[] asserts on an absent member, which
    // could end the test program instead of failing this one test.
    ASSERT_TRUE(dump.HasMember("board"));
    const rapidjson::Value& board = dump["board"];
    ASSERT_TRUE(board.IsObject());
    EXPECT_EQ(board["level"].GetInt(), 1);
    EXPECT_TRUE(board["openingDone"].GetBool());
    EXPECT_TRUE(board["readyForPlay"].GetBool());
    EXPECT_TRUE(board["launcher"]["shooter"].IsString());
    EXPECT_TRUE(board["launcher"]["next"].IsString());
    EXPECT_GT(board["bubbles"].Size(), 0u);
    EXPECT_GT(board["bodyCount"].GetInt(), 0);
}

TEST_F(LevelRun, AScriptedShotReplaysToTheSameDump) {
    // Three taps through the tutorial's pages bring its finger; then the shot.
    const std::string script = folder.write("shot.json", R"([
        {"frame": 210, "type": "touch", "phase": "began", "x": 520, "y": 190},
        {"frame": 212, "type": "touch", "phase": "ended", "x": 520, "y": 190},
        {"frame": 230, "type": "touch", "phase": "began", "x": 520, "y": 190},
        {"frame": 232, "type": "touch", "phase": "ended", "x": 520, "y": 190},
        {"frame": 250, "type": "touch", "phase": "began", "x": 520, "y": 190},
        {"frame": 252, "type": "touch", "phase": "ended", "x": 520, "y": 190},
        {"frame": 300, "type": "touch", "phase": "began", "x": 250, "y": 900},
        {"frame": 304, "type": "touch", "phase": "moved", "x": 240, "y": 910},
        {"frame": 308, "type": "touch", "phase": "ended", "x": 240, "y": 910}
    ])");
    // Both runs share the seed and the script, but each has its own save file. With a shared one,
    // the second run would start from whatever progress the first had stored, and the dumps could
    // differ for that reason alone.
    std::string dumps[2];
    for (int run = 0; run < 2; ++run) {
        const std::string dumpPath = folder.file("shot" + std::to_string(run) + ".json");
        const std::vector<std::string> args = {"--save", folder.file("shot-save" + std::to_string(run) + ".json"),
                                               "--seed", "9", "--level", "1", "--frames", "360",
                                               "--script", script, "--dump", dumpPath};
        const ChildProcess::Outcome outcome = runHost(args);
        ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
        // Measured milliseconds differ from run to run, so the timing is left out before the texts
        // are compared.
        dumps[run] = hostdump::readWithoutTiming(dumpPath);
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    rapidjson::Document dump;
    // Parsed again in full, since the timing left out of the comparison is needed now.
    ASSERT_TRUE(hostdump::parse(folder.file("shot0.json"), dump));
    // The board was updated in every stepped frame once the level opened;
    // its update holds the physics step, the host's frame holds both.
    const rapidjson::Value& timing = dump["timing"];
    EXPECT_EQ(timing["frames"].GetInt(), 360);
    // Some of the 360 frames pass before the board is there, so the exact count is left open
    // between 301 and 360.
    EXPECT_GT(timing["boardFrames"].GetInt(), 300);
    EXPECT_LE(timing["boardFrames"].GetInt(), 360);
    EXPECT_GT(timing["physicsMs"].GetDouble(), 0.0);
    EXPECT_GE(timing["boardUpdateMs"].GetDouble(), timing["physicsMs"].GetDouble());
    EXPECT_GE(timing["frameMs"].GetDouble(), timing["boardUpdateMs"].GetDouble());
    EXPECT_GE(timing["boardUpdatePerPhysics"].GetDouble(), 1.0);
    const rapidjson::Value& board = dump["board"];
    EXPECT_EQ(board["shotsLeft"].GetInt(), 24);
    EXPECT_GE(board["landingCell"][0].GetFloat(), 0.f);
    EXPECT_GE(board["landingCell"][1].GetFloat(), 0.f);
    EXPECT_GE(hostdump::messageTime(dump, "shoot_the_first_bubble"), 0.0);
}

TEST_F(LevelRun, AMissingLevelStopsTheRunWithAReason) {
    const ChildProcess::Outcome outcome = runHost({"--level", "9999", "--frames", "2"});
    EXPECT_NE(outcome.exitStatus, 0);
    // The reason must name the level asked for. The exit status is only required to be nonzero.
    EXPECT_NE(outcome.err.find("level 9999"), std::string::npos) << outcome.err;
}

TEST_F(LevelRun, WithoutALevelTheDumpHasNoBoard) {
    const std::string dumpPath = folder.file("plain.json");
    ASSERT_EQ(runHost({"--frames", "2", "--dump", dumpPath}).exitStatus, 0);
    rapidjson::Document dump;
    ASSERT_TRUE(hostdump::parse(dumpPath, dump));
    // The "board" key is present even without a level, and its value is null. Readers of a dump
    // can therefore test for null without checking for the member first.
    ASSERT_TRUE(dump.HasMember("board"));
    EXPECT_TRUE(dump["board"].IsNull());
}

} // namespace
