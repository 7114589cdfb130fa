#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "HostDump.h"
#include "support/TempFolder.h"
#include "VirtualDisplay.h"

// A game pad in a real window: the script's pad is a virtual controller the
// host plugs in, whose presses reach the game through SDL's game-controller
// events. On level 3 its stick turns the aim, A fires (one of three presses
// finds the launcher ready however slow the machine) and Start pauses.
TEST(WindowPad, TheScriptsPadTurnsFiresAndPausesInARealWindow) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb did not start";
    TempFolder folder;
    ChildProcess::EnvChanges environment = display.windowEnvironment();
    environment.push_back({"SDL_AUDIODRIVER", "dummy"});
    const std::string dumpPath = folder.file("dump.json");
    const ChildProcess::Outcome outcome = ChildProcess::run(
        {VOROD_HOST_BINARY, "--size", "360x640", "--save", folder.file("save.json"), "--level", "3", "--frames", "500",
         "--script", VOROD_SOURCE_DIR "/tests/desktop/scripts/window_pad.json", "--dump", dumpPath},
        environment);
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(outcome.err.find("pad"), std::string::npos) << outcome.err;
    rapidjson::Document dump;
    ASSERT_TRUE(hostdump::parse(dumpPath, dump));
    const std::string text = TempFolder::read(dumpPath);
    EXPECT_GE(hostdump::messageTime(dump, "shoot_the_first_bubble"), 0.0) << "no shot was fired";
    ASSERT_TRUE(dump["level"].IsObject()) << text;
    EXPECT_LT(dump["level"]["ball_number"].GetInt(), 30);
    bool paused = false;
    for (const auto& dialog : dump["level"]["dialogs"].GetArray()) paused |= dialog["dialog"] == "VorodLullGame";
    EXPECT_TRUE(paused) << "Start opened no pause dialog";
}
