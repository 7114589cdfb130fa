#include <gtest/gtest.h>

#include "VirtualDisplay.h"
#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

// A game pad in a real window: the script's pad is a virtual controller the
// host plugs in, whose presses reach the game through SDL's game-controller
// events. On level 3 its stick turns the aim, A fires (one of three presses
// finds the launcher ready however slow the machine) and Start pauses.
TEST(WindowPad, TheScriptsPadTurnsFiresAndPausesInARealWindow) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb did not start";
    TempFolder folder;
    HostRun host(folder);
    const HostRun::Result run =
        host.run({"--size", "360x640", "--level", "3", "--frames", "500", "--script",
                  VOROD_SOURCE_DIR "/tests/desktop/scripts/window_pad.json"},
                 display.quietWindowEnvironment());
    ASSERT_TRUE(run.succeeded());
    EXPECT_EQ(run.err().find("pad"), std::string::npos) << run.err();
    const rapidjson::Document& dump = run.dump;
    const std::string text = TempFolder::read(run.dumpPath);
    EXPECT_GE(hostdump::messageTime(dump, "shoot_the_first_bubble"), 0.0) << "no shot was fired";
    ASSERT_TRUE(dump["level"].IsObject()) << text;
    EXPECT_LT(dump["level"]["ball_number"].GetInt(), 30);
    bool paused = false;
    for (const auto& dialog : dump["level"]["dialogs"].GetArray()) paused |= dialog["dialog"] == "VorodLullGame";
    EXPECT_TRUE(paused) << "Start opened no pause dialog";
}
