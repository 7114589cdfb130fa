/*
 * Runs the host once per listed size, each time on a fresh Xvfb display, with a script that taps
 * the pause button. Two results are then compared with the case: the statistics on the last line
 * of standard output give the size drawn, and the dump shows the screen and the pause dialog.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <rapidjson/document.h>

#include "VirtualDisplay.h"
#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

// The game in a window of a phone's or tablet's size, on an X screen that
// holds it: the window draws at its full pixel size, and a level plays and
// pauses there.
namespace {

struct WindowScreen {
    const char* name;
    int width;
    int height;
};

// gtest finds this by argument-dependent lookup, so it stays in the struct's namespace; without it
// a failure would print the raw bytes.
void PrintTo(const WindowScreen& screen, std::ostream* out) { *out << screen.name; }

class WindowPhoneScreens : public ::testing::TestWithParam<WindowScreen> {};

TEST_P(WindowPhoneScreens, TheWindowDrawsAtItsPixelSizeAndALevelPausesThere) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    const WindowScreen& screen = GetParam();
    VirtualDisplay display;
    // Larger than every case below (at most 2048 wide and 3200 high), so no window has to shrink
    // to fit.
    ASSERT_TRUE(display.start("2100x3300x24")) << "Xvfb did not start";
    TempFolder folder;
    // The tap at frame 60 of 90 leaves 30 frames for the dialog to open before the dump.
    const std::string script =
        folder.write("pause.json", R"([{"frame": 60, "type": "tap", "widget": "main_pause_bt"}])");
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    HostRun host(folder);
    const HostRun::Result run = host.run(
        // Level 9: no tutorial holds the pause button.
        {"--size", size, "--level", "9", "--script", script, "--frames", "90", "--stats"}, display.quietWindowEnvironment());
    const ChildProcess::Outcome& outcome = run.outcome;
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    // Checked before the sizes, so that a run without a window is reported as such.
    ASSERT_EQ(outcome.err.find("no display"), std::string::npos) << "fell back to headless: " << outcome.err;

    // Starting at size - 2 skips the newline that ends the output: in "a\n{}\n" the search finds
    // the one after "a", and the JSON begins just behind it. Output of a single line has no such
    // newline and fails the next check.
    const size_t lastLine = outcome.out.rfind('\n', outcome.out.size() - 2);
    ASSERT_NE(lastLine, std::string::npos) << outcome.out;
    rapidjson::Document stats;
    ASSERT_FALSE(stats.Parse(outcome.out.c_str() + lastLine + 1).HasParseError()) << outcome.out;
    ASSERT_TRUE(stats.HasMember("outputWidth")) << outcome.out;
    EXPECT_EQ(stats["outputWidth"].GetInt(), screen.width);
    EXPECT_EQ(stats["outputHeight"].GetInt(), screen.height);

    ASSERT_TRUE(run.dump.IsObject()) << "no dump";
    EXPECT_EQ(hostdump::runningScreen(run.dump), "DizurevevScene");
    EXPECT_NE(TempFolder::read(run.dumpPath).find("\"VorodLullGame\""), std::string::npos) << "the level did not pause";
}

INSTANTIATE_TEST_SUITE_P(Phones, WindowPhoneScreens,
                         ::testing::Values(WindowScreen{"1080x2400", 1080, 2400}, WindowScreen{"1080x2340", 1080, 2340},
                                           WindowScreen{"1440x3200", 1440, 3200},
                                           WindowScreen{"1536x2048", 1536, 2048},
                                           WindowScreen{"2048x2732", 2048, 2732}),
                         [](const ::testing::TestParamInfo<WindowScreen>& info) {
                             return std::string("Screen_") + info.param.name;
                         });

} // namespace
