#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "HostDump.h"
#include "support/TempFolder.h"
#include "VirtualDisplay.h"

TEST(WindowSmoke, ClickAndBackKeyReachTheDemoInARealWindow) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb did not start";

    TempFolder folder;
    const std::string script = folder.write("smoke.json", R"([
        {"frame": 5, "type": "touch", "phase": "began", "x": 360, "y": 640},
        {"frame": 7, "type": "touch", "phase": "ended", "x": 360, "y": 640},
        {"frame": 10, "type": "key", "key": "back"}
    ])");
    const std::string dumpPath = folder.file("dump.json");
    ChildProcess::EnvChanges environment = display.windowEnvironment();
    environment.push_back({"SDL_AUDIODRIVER", "dummy"});
    const ChildProcess::Outcome outcome = ChildProcess::run(
        {VOROD_HOST_BINARY, "--size", "360x640", "--save", folder.file("save.json"), "--script", script, "--frames",
         "20", "--dump", dumpPath, "--screenshot", folder.file("window.png")},
        environment);
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(outcome.err.find("no display"), std::string::npos) << "fell back to headless: " << outcome.err;

    rapidjson::Document dump;
    ASSERT_TRUE(hostdump::parse(dumpPath, dump));
    EXPECT_EQ(dump["frames"].GetInt(), 20);
    EXPECT_GE(hostdump::messageTime(dump, "demo_touch_msg"), 0.0) << TempFolder::read(dumpPath);
    EXPECT_GE(hostdump::messageTime(dump, "demo_back_msg"), 0.0) << TempFolder::read(dumpPath);
    EXPECT_TRUE(hostdump::isPng(folder.file("window.png")));
}

TEST(WindowSmoke, StartsQuietlyWhateverTheSoundHardware) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb did not start";
    TempFolder folder;
    ChildProcess::EnvChanges environment = display.windowEnvironment();
    // SDL picks the driver itself, as for a player.
    environment.push_back({"SDL_AUDIODRIVER", std::nullopt});
    const ChildProcess::Outcome outcome = ChildProcess::run(
        {VOROD_HOST_BINARY, "--size", "360x640", "--save", folder.file("save.json"), "--frames", "10"}, environment);
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    // Either sound plays, or one line says it is off; the sound libraries say nothing.
    EXPECT_EQ(outcome.err.find("ALSA lib"), std::string::npos) << outcome.err;
    size_t audioLines = 0;
    for (size_t at = outcome.err.find("Audio:"); at != std::string::npos; at = outcome.err.find("Audio:", at + 1)) {
        ++audioLines;
    }
    EXPECT_LE(audioLines, 1u) << outcome.err;
}
