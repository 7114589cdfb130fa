#include <gtest/gtest.h>

#include <SDL_image.h>

#include "WindowPlayer.h"
#include "support/HostDump.h"
#include "support/TempFolder.h"

// Real key presses (through the X server's test extension) into the game's
// window: F11 makes it fill the screen, a held Left turns the aim, Space fires.
TEST(WindowKeys, FullscreenAimAndFireFromTheKeyboard) {
    if (!WindowPlayer::available()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    TempFolder folder;
    WindowPlayer player(folder);
    const std::string picture = folder.file("window.png");
    ASSERT_TRUE(player.start({"--level", "1", "--screenshot", picture}));

    ASSERT_TRUE(player.waitFor("level 1's launcher", [](const auto& d) {
        return d["board"].IsObject() && d["board"]["readyForPlay"].GetBool() &&
               d["board"]["launcher"]["shooter"].IsString();
    }));
    // The window reports the screen's size once SDL fills it.
    ASSERT_TRUE(player.pressUntil("F11", "the window filling the screen", [](const auto& d) {
        return d["window"]["fullscreen"].GetBool() && d["window"]["width"].GetInt() == 1024 &&
               d["window"]["height"].GetInt() == 768;
    }));
    ASSERT_TRUE(player.holdKey("Left", 30));
    ASSERT_TRUE(player.pressUntil("space", "a shot", [](const auto& d) {
        return hostdump::messageTime(d, "shoot_the_first_bubble") >= 0.0;
    }));

    const HostRun::Result run = player.finish();
    ASSERT_TRUE(run.succeeded());
    ASSERT_TRUE(run.dump["level"].IsObject());
    EXPECT_LT(run.dump["level"]["ball_number"].GetInt(), 25);

    // The last frame fills the virtual screen.
    SDL_Surface* shot = IMG_Load(picture.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1024);
    EXPECT_EQ(shot->h, 768);
    SDL_FreeSurface(shot);
}
