#include <gtest/gtest.h>

#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"
#include "VirtualDisplay.h"
#include "WindowPlayer.h"

TEST(WindowSmoke, ClicksWalkFromTheMenuIntoLevelOneInARealWindow) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb did not start";

    TempFolder folder;
    const std::string script = folder.write("smoke.json", R"([
        {"frame": 60, "type": "touch", "phase": "began", "x": 360, "y": 600},
        {"frame": 62, "type": "touch", "phase": "ended", "x": 360, "y": 600},
        {"frame": 100, "type": "touch", "phase": "began", "x": 360, "y": 1027},
        {"frame": 102, "type": "touch", "phase": "ended", "x": 360, "y": 1027},
        {"frame": 150, "type": "touch", "phase": "began", "x": 360, "y": 322},
        {"frame": 152, "type": "touch", "phase": "ended", "x": 360, "y": 322}
    ])");
    const HostRun::Result run = HostRun(folder).run(
        {"--size", "360x640", "--script", script, "--frames", "400", "--screenshot", folder.file("window.png")},
        display.quietWindowEnvironment());
    const ChildProcess::Outcome& outcome = run.outcome;
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(outcome.err.find("no display"), std::string::npos) << "fell back to headless: " << outcome.err;

    const rapidjson::Document& dump = run.dump;
    ASSERT_TRUE(dump.IsObject());
    EXPECT_EQ(dump["frames"].GetInt(), 400);
    // Play on the menu, level 1 on the map, its start dialog's Play, two
    // seconds of the wait scene.
    EXPECT_EQ(hostdump::runningScreen(dump), "DizurevevScene") << TempFolder::read(run.dumpPath);
    EXPECT_TRUE(hostdump::isPng(folder.file("window.png")));
}

// The same walk with the pointer of the X server, as a player clicks: Play,
// then level 1 on the map and its start dialog's Play (design units map to
// the 360 x 640 window at half scale, y down).
TEST(WindowSmoke, MouseClicksWalkFromTheMenuIntoLevelOne) {
    if (!WindowPlayer::available()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    TempFolder folder;
    WindowPlayer player(folder);
    ASSERT_TRUE(player.start({}));
    ASSERT_TRUE(player.menuToLevelOne());

    const HostRun::Result run = player.finish();
    ASSERT_TRUE(run.succeeded());
    EXPECT_EQ(hostdump::runningScreen(run.dump), "DizurevevScene");
    ASSERT_TRUE(run.dump["level"].IsObject());
    EXPECT_EQ(run.dump["level"]["level"].GetInt(), 1);
}

TEST(WindowSmoke, StartsQuietlyWhateverTheSoundHardware) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb did not start";
    TempFolder folder;
    ChildProcess::EnvChanges environment = display.windowEnvironment();
    // SDL picks the driver itself, as for a player.
    environment.push_back({"SDL_AUDIODRIVER", std::nullopt});
    const ChildProcess::Outcome outcome = HostRun(folder).run({"--size", "360x640", "--frames", "10"}, environment).outcome;
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    // Either sound plays, or one line says it is off; the sound libraries say nothing.
    EXPECT_EQ(outcome.err.find("ALSA lib"), std::string::npos) << outcome.err;
    size_t audioLines = 0;
    for (size_t at = outcome.err.find("Audio:"); at != std::string::npos; at = outcome.err.find("Audio:", at + 1)) {
        ++audioLines;
    }
    EXPECT_LE(audioLines, 1u) << outcome.err;
}

TEST(WindowSmoke, StatsPrintFrameTimesAndAtExitOneJsonLineNamingTheRenderer) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb did not start";
    TempFolder folder;
    // Past one second of frames, so a per-second line comes before the last.
    const ChildProcess::Outcome outcome =
        HostRun(folder).run({"--size", "360x640", "--frames", "90", "--stats"}, display.quietWindowEnvironment()).outcome;
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_LT(outcome.out.find("vorod: stats: "), outcome.out.find("vorod: stats: run: ")) << "no line for the first second";
    ASSERT_NE(outcome.out.find("vorod: stats: run: 89 frames, median "), std::string::npos) << outcome.out;

    const size_t lastLine = outcome.out.rfind('\n', outcome.out.size() - 2);
    ASSERT_NE(lastLine, std::string::npos) << outcome.out;
    rapidjson::Document stats;
    ASSERT_FALSE(stats.Parse(outcome.out.c_str() + lastLine + 1).HasParseError()) << outcome.out;
    EXPECT_EQ(stats["frames"].GetInt(), 89) << "every frame after the first has a time";
    EXPECT_GT(stats["medianMs"].GetDouble(), 0.0);
    EXPECT_GE(stats["p99Ms"].GetDouble(), stats["medianMs"].GetDouble());
    // The frames over 16.7 ms agree with the run's line and with the times:
    // none when even the slowest (the 99th percentile of 89) is within it,
    // at least one when it is not, at least half when the median is not.
    const int over = stats["framesOver16_7ms"].GetInt();
    const std::string run = outcome.out.substr(outcome.out.find("vorod: stats: run: "));
    const size_t overAt = run.find(" over 16.7 ms");
    ASSERT_NE(overAt, std::string::npos) << run;
    EXPECT_EQ(std::stoi(run.substr(run.rfind(' ', overAt - 1) + 1)), over) << run;
    EXPECT_LE(over, 89);
    // The times are printed to a hundredth: only a clear side of 16.7 says.
    const double p99 = stats["p99Ms"].GetDouble();
    const double median = stats["medianMs"].GetDouble();
    if (p99 > 16.71) {
        EXPECT_GE(over, 1) << run;
    }
    if (p99 < 16.69) {
        EXPECT_EQ(over, 0) << run;
    }
    if (median > 16.71) {
        EXPECT_GE(over, 45) << run;
    }
    if (median < 16.69) {
        EXPECT_LT(over, 45) << run;
    }
    EXPECT_FALSE(std::string(stats["renderer"].GetString()).empty());
    EXPECT_STRNE(stats["renderer"].GetString(), "none");
}
