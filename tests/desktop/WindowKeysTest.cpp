#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL_image.h>

#include "ChildProcess.h"
#include "HostDump.h"
#include "support/TempFolder.h"
#include "VirtualDisplay.h"

// Real key presses (through the X server's test extension) into the game's
// window: F11 makes it fill the screen, a held Left turns the aim, Space fires.
TEST(WindowKeys, FullscreenAimAndFireFromTheKeyboard) {
    if (!VirtualDisplay::available() || !ChildProcess::onPath("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    VirtualDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb did not start";
    TempFolder folder;

    // The keys wait for the window; the level's launcher is dealt meanwhile.
    // They inherit this process's display, which is put back afterwards.
    const char* previous = std::getenv("DISPLAY");
    const std::string previousDisplay = previous ? previous : "";
    const bool hadDisplay = previous != nullptr;
    setenv("DISPLAY", display.name().c_str(), 1);
    ChildProcess keys;
    ASSERT_TRUE(keys.start({"sh", "-c",
                            "window=$(xdotool search --sync --name '^Vorod$' | head -n 1) &&"
                            " xdotool windowfocus --sync \"$window\" &&"
                            // F11 toggles and the X window keeps its size while SDL fills the screen, so
                            // there is no telling a missed press from one that took: press once, after
                            // the game has had time to reach its event loop.
                            " sleep 2 && xdotool key F11 &&"
                            " sleep 1 &&"
                            " xdotool keydown Left && sleep 0.5 && xdotool keyup Left &&"
                            // However slow the machine, one of these finds the launcher ready.
                            " for i in 1 2 3 4 5 6 7 8; do xdotool key space; sleep 0.5; done"}));
    if (hadDisplay) {
        setenv("DISPLAY", previousDisplay.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }

    ChildProcess::EnvChanges environment = display.windowEnvironment();
    environment.push_back({"SDL_AUDIODRIVER", "dummy"});
    const std::string dumpPath = folder.file("dump.json");
    const std::string picture = folder.file("window.png");
    const ChildProcess::Outcome outcome =
        ChildProcess::run({VOROD_HOST_BINARY, "--size", "360x640", "--save", folder.file("save.json"), "--level", "1",
                           "--frames", "900", "--dump", dumpPath, "--screenshot", picture},
                          environment);
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;

    rapidjson::Document dump;
    ASSERT_TRUE(hostdump::parse(dumpPath, dump));
    EXPECT_GE(hostdump::messageTime(dump, "shoot_the_first_bubble"), 0.0) << "no shot was fired";
    ASSERT_TRUE(dump["level"].IsObject());
    EXPECT_LT(dump["level"]["ball_number"].GetInt(), 25);

    // The last frame fills the virtual screen.
    SDL_Surface* shot = IMG_Load(picture.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1024);
    EXPECT_EQ(shot->h, 768);
    SDL_FreeSurface(shot);
}
