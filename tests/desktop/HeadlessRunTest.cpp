/*
 * Runs the host program as a child process without a display and judges it by what it leaves
 * behind: exit status, output text, state dumps and pictures. Input comes from JSON scripts whose
 * events are tied to frame numbers, which makes runs repeatable. The tests compare whole runs with
 * each other: the same script twice, with and without time in the background, with and without
 * dumps rewritten on the way. The timing part of a dump differs from run to run, so it is taken
 * out before dumps are compared.
 */
#include <gtest/gtest.h>

#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

namespace {

class HeadlessRun : public ::testing::Test {
protected:
    // Each run gets its own settings file, so every run starts as a first launch.
    ChildProcess::Outcome runHost(const std::vector<std::string>& args) {
        return host.run(args, HostRun::noDisplay()).outcome;
    }

    // Declared before `host`, which is built from it; members are destroyed in reverse, so the
    // folder also outlives the host.
    TempFolder folder;
    HostRun host{folder};
};

} // namespace

TEST_F(HeadlessRun, SameSeedAndScriptGiveTheSameDumpAndPicture) {
    // The finger moves by 2 in both directions between down and up, and this must still count as a
    // press. The relative path mid.png is expected to end up in the script's own folder.
    const std::string script = folder.write("play.json", R"([
        {"frame": 30, "type": "touch", "phase": "began", "x": 360, "y": 600},
        {"frame": 32, "type": "touch", "phase": "moved", "x": 362, "y": 602},
        {"frame": 34, "type": "touch", "phase": "ended", "x": 362, "y": 602},
        {"frame": 50, "type": "key", "key": "back"},
        {"frame": 54, "type": "screenshot", "path": "mid.png"}
    ])");
    // Both runs share the script and the seed and differ just in the names of their dump and final
    // picture.
    for (int run = 1; run <= 2; ++run) {
        const std::string n = std::to_string(run);
        const ChildProcess::Outcome outcome =
            runHost({"--headless", "--seed", "5", "--frames", "70", "--size", "360x640", "--script", script, "--dump",
                     folder.file("dump" + n + ".json"), "--screenshot", folder.file("end" + n + ".png")});
        ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    }
    const std::string first = hostdump::readWithoutTiming(folder.file("dump1.json"));
    EXPECT_EQ(first, hostdump::readWithoutTiming(folder.file("dump2.json")));
    // Makes sure that the timing really was removed, so the equality above does not rest on two
    // timings that happened to match.
    EXPECT_EQ(first.find("\"timing\""), std::string::npos);
    EXPECT_TRUE(hostdump::isPng(folder.file("mid.png")));
    EXPECT_TRUE(hostdump::isPng(folder.file("end1.png")));
    EXPECT_EQ(TempFolder::read(folder.file("end1.png")), TempFolder::read(folder.file("end2.png")));

    rapidjson::Document dump;
    // Parsed from the file itself, so the timing is still there for the checks at the end.
    ASSERT_TRUE(hostdump::parse(folder.file("dump1.json"), dump)) << first;
    EXPECT_EQ(dump["frames"].GetInt(), 70);
    EXPECT_EQ(dump["seed"].GetUint(), 5u);
    for (const char* member : {"scene", "settings", "sounds", "messages", "screen"}) EXPECT_TRUE(dump.HasMember(member)) << member;
    // The press on Play opened the map; the back key brought the menu back.
    EXPECT_EQ(hostdump::runningScreen(dump), "OneScene") << first;
    EXPECT_TRUE(dump["screen"]["root"]["mainMenu"].GetBool()) << first;

    // The run's own timing comes last: every frame stepped, no level board.
    ASSERT_TRUE(dump.HasMember("timing"));
    EXPECT_STREQ((dump.MemberEnd() - 1)->name.GetString(), "timing");
    const rapidjson::Value& timing = dump["timing"];
    EXPECT_STREQ(timing["clock"].GetString(), "steady");
    EXPECT_EQ(timing["frames"].GetInt(), 70);
    EXPECT_EQ(timing["boardFrames"].GetInt(), 0);
    EXPECT_GT(timing["frameMs"].GetDouble(), 0.0);
    // No board frame ran, so the physics time is exactly 0 and the ratio is written as null
    // instead of a number.
    EXPECT_EQ(timing["physicsMs"].GetDouble(), 0.0);
    EXPECT_TRUE(timing["boardUpdatePerPhysics"].IsNull());
}

TEST_F(HeadlessRun, BackgroundFramesPassWithoutSteppingTheGame) {
    // The same tap, once with 30 frames spent in the background before it:
    // the game's clock must see exactly 30 frames less.
    const std::string tap = R"({"frame": 70, "type": "touch", "phase": "began", "x": 360, "y": 600},
                               {"frame": 71, "type": "touch", "phase": "ended", "x": 360, "y": 600})";
    const std::string plain = folder.write("plain.json", "[" + tap + "]");
    // Background from frame 10 to frame 40 makes 30 frames. The tap stays at frame 70 in both
    // scripts because script frames go on counting while the game is paused.
    const std::string paused = folder.write("paused.json", R"([{"frame": 10, "type": "app", "event": "background"},
        {"frame": 40, "type": "app", "event": "foreground"}, )" + tap + "]");
    // Starts at -1 so that a run which never stored a time fails the checks for more than 0 below.
    double times[2] = {-1, -1};
    int index = 0;
    for (const std::string& script : {plain, paused}) {
        const std::string dumpPath = folder.file("dump" + std::to_string(index) + ".json");
        const ChildProcess::Outcome outcome = runHost({"--headless", "--frames", "80", "--script", script, "--dump", dumpPath});
        ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
        rapidjson::Document dump;
        ASSERT_TRUE(hostdump::parse(dumpPath, dump));
        times[index++] = hostdump::soundTime(dump, "voice/btn.wav");
    }
    ASSERT_GT(times[0], 0.0);
    ASSERT_GT(times[1], 0.0);
    // 30 frames at 60 a second are 0.5 s. The tolerance of 1 ms is far below one frame of 16.7 ms,
    // so a single frame too many or too few would fail.
    EXPECT_NEAR(times[0] - times[1], 30.0 / 60.0, 1e-3);
}

TEST_F(HeadlessRun, WithoutADisplayTheWindowHostRunsHeadless) {
    // Neither --headless nor an output path is given: the host has to notice the lack of a
    // display, say so on the error stream, and choose a place for its picture.
    const ChildProcess::Outcome outcome = runHost({"--frames", "3"});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("no display available"), std::string::npos) << outcome.err;
    const std::string marker = "written to ";
    const auto at = outcome.out.find(marker);
    ASSERT_NE(at, std::string::npos) << outcome.out;
    std::string picture = outcome.out.substr(at + marker.size());
    // The path ends at the line break; if there is none, the rest of the output is taken.
    picture = picture.substr(0, picture.find('\n'));
    EXPECT_TRUE(hostdump::isPng(picture)) << picture;
    // The host chose this path itself, so the test deletes the picture.
    std::filesystem::remove(picture);
}

TEST_F(HeadlessRun, UnwritableOutputsFailTheRun) {
    // The parent folders do not exist. The run must end with status 1 and name the path rather
    // than pass without a dump.
    const ChildProcess::Outcome outcome =
        runHost({"--headless", "--frames", "1", "--dump", folder.file("no/such/folder/d.json")});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find("no/such/folder/d.json"), std::string::npos) << outcome.err;
}

// A dump rewritten every few frames (what the window tests watch) changes
// nothing of the game: the last one is the dump of a run without it, and no
// half-written file is left beside it. A path that cannot be written is
// reported once, not at every rewrite.
TEST_F(HeadlessRun, ADumpRewrittenWhileTheGameRunsLeavesTheGameAsItWas) {
    const std::string script = std::string(VOROD_SOURCE_DIR) + "/tests/desktop/scripts/level1_win.json";
    std::string dumps[2];
    // The flag doubles as the index: dumps[0] is the plain run, dumps[1] the one rewritten every 7
    // frames.
    for (const bool watched : {false, true}) {
        std::vector<std::string> options{"--headless", "--level", "1", "--seed", "5", "--frames", "700", "--script", script};
        if (watched) options.insert(options.end(), {"--dump-every", "7"});
        const HostRun::Result run = host.run(options, HostRun::noDisplay());
        ASSERT_TRUE(run.succeeded());
        dumps[watched] = hostdump::readWithoutTiming(run.dumpPath);
        // The name a rewrite uses while it is being written; it must be gone when the run ends.
        EXPECT_FALSE(std::filesystem::exists(run.dumpPath + ".part"));
    }
    EXPECT_EQ(dumps[0], dumps[1]);

    // 30 frames with a rewrite every 5 would give about six failures, yet the path may appear just
    // twice.
    const ChildProcess::Outcome unwritable =
        runHost({"--headless", "--frames", "30", "--dump-every", "5", "--dump", folder.file("no/such/folder/d.json")});
    EXPECT_EQ(unwritable.exitStatus, 1);
    size_t reports = 0;
    // Counts the reports by counting the path in the error text, resuming one character after each
    // hit.
    for (size_t at = unwritable.err.find("no/such/folder"); at != std::string::npos;
         at = unwritable.err.find("no/such/folder", at + 1)) {
        ++reports;
    }
    EXPECT_EQ(reports, 2u) << "the first rewrite and the end: " << unwritable.err;
}
