#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "HostDump.h"
#include "support/TempFolder.h"
#include "VirtualDisplay.h"

// A player with a mouse in a real window: Play, level 1 on the map, the
// tutorial's three pages, a shot (which ends the tutorial), the pause
// button, the pause dialog's colour-symbols box, then its way back to the
// map. Design units map to the 360 x 640 window at half scale, y down.
TEST(WindowDialogs, MouseClicksThroughTheTutorialAndThePauseDialogBackToTheMap) {
    if (!VirtualDisplay::available() || !ChildProcess::onPath("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    VirtualDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb did not start";

    TempFolder folder;
    ChildProcess mouse;
    const std::string click = "xdotool search --name Vorod mousemove --window %1 ";
    const std::string clicks = "xdotool search --sync --name Vorod >/dev/null && sleep 1.5 && " + click +
                               "180 340 click 1 && sleep 1.5 && " + click + "180 126 click 1 && sleep 7 && " + click +
                               "260 545 click 1 && sleep 0.7 && " + click + "260 545 click 1 && sleep 0.7 && " + click +
                               "260 545 click 1 && sleep 0.7 && " + click + "180 190 click 1 && sleep 3 && " + click +
                               "324 615 click 1 && sleep 1.5 && " + click + "78 300 click 1 && sleep 0.7 && " + click +
                               "245 405 click 1";
    ASSERT_TRUE(mouse.start({"env", "DISPLAY=" + display.name(), "sh", "-c", clicks}));
    ChildProcess::EnvChanges environment = display.windowEnvironment();
    environment.push_back({"SDL_AUDIODRIVER", "dummy"});
    const std::string dumpPath = folder.file("dump.json");
    const ChildProcess::Outcome outcome =
        ChildProcess::run({VOROD_HOST_BINARY, "--size", "360x640", "--save", folder.file("save.json"), "--frames",
                           "1500", "--dump", dumpPath},
                          environment);
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    rapidjson::Document dump;
    ASSERT_TRUE(hostdump::parse(dumpPath, dump));
    const std::string text = TempFolder::read(dumpPath);
    EXPECT_EQ(hostdump::runningScreen(dump), "OneScene") << text;
    EXPECT_GE(hostdump::messageTime(dump, "shoot_the_first_bubble"), 0.0) << text;
    EXPECT_GE(hostdump::messageTime(dump, "pause_menu_msg"), 0.0) << text;
    // The box switched the shapes on, and the switch was stored.
    EXPECT_GE(hostdump::messageTime(dump, "colour_blind_mode_msg"), 0.0) << text;
    ASSERT_TRUE(dump["settings"].HasMember("COLOUR_BLIND_MODE")) << text;
    EXPECT_STREQ(dump["settings"]["COLOUR_BLIND_MODE"]["value"].GetString(), "true");
}
