#include <gtest/gtest.h>

#include "WindowPlayer.h"
#include "support/HostDump.h"
#include "support/TempFolder.h"

namespace {

bool launcherReady(const rapidjson::Document& dump) {
    const rapidjson::Value& board = dump["board"];
    return board.IsObject() && board["readyForPlay"].GetBool() && board["launcher"]["shooter"].IsString() &&
           !board["launcher"]["busy"].GetBool();
}

int tutorialStep(const rapidjson::Document& dump) {
    const rapidjson::Value* tutorial = hostdump::levelDialog(dump, "VorodGuidUi");
    return tutorial ? (*tutorial)["step"].GetInt() : -1;
}

} // namespace

// A player with a mouse in a real window: Play, level 1 on the map, the
// tutorial's three pages, a shot (which ends the tutorial), the pause
// button, the pause dialog's colour-symbols box, then its way back to the
// map. Design units map to the 360 x 640 window at half scale, y down.
TEST(WindowDialogs, MouseClicksThroughTheTutorialAndThePauseDialogBackToTheMap) {
    if (!WindowPlayer::available()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    TempFolder folder;
    WindowPlayer player(folder);
    ASSERT_TRUE(player.start({}));

    ASSERT_TRUE(player.menuToLevelOne());
    ASSERT_TRUE(player.waitFor("the tutorial's first page", [](const auto& d) { return tutorialStep(d) == 0; }));
    for (int page = 1; page <= 3; ++page) {
        ASSERT_TRUE(player.clickUntil(260, 545, "tutorial page " + std::to_string(page),
                                      [page](const auto& d) { return tutorialStep(d) >= page; }));
    }
    ASSERT_TRUE(player.waitFor("the launcher", launcherReady));
    ASSERT_TRUE(player.clickUntil(180, 190, "the first shot", [](const auto& d) {
        return hostdump::messageTime(d, "shoot_the_first_bubble") >= 0.0;
    }));
    ASSERT_TRUE(player.waitFor("the tutorial gone and the launcher",
                               [](const auto& d) { return tutorialStep(d) < 0 && launcherReady(d); }));
    ASSERT_TRUE(player.clickUntil(324, 615, "the pause dialog",
                                  [](const auto& d) { return hostdump::levelDialog(d, "VorodLullGame") != nullptr; }));
    ASSERT_TRUE(player.clickUntil(78, 300, "the colour symbols switched on", [](const auto& d) {
        return hostdump::messageTime(d, "colour_blind_mode_msg") >= 0.0;
    }));
    // The way out goes through the wait scene: a click again is only for a
    // press that did not take, never one that lands on the map.
    ASSERT_TRUE(player.clickUntil(245, 405, "the way out of the level",
                                  [](const auto& d) { return hostdump::runningScreen(d) != "DizurevevScene"; }));
    ASSERT_TRUE(player.waitFor("the level map again", [](const auto& d) {
        return hostdump::runningScreen(d) == "OneScene" && hostdump::rootShows(d, "levelMap");
    }));

    const HostRun::Result run = player.finish();
    ASSERT_TRUE(run.succeeded());
    const rapidjson::Document& dump = run.dump;
    EXPECT_EQ(hostdump::runningScreen(dump), "OneScene");
    EXPECT_GE(hostdump::messageTime(dump, "pause_menu_msg"), 0.0);
    // The switch was stored.
    ASSERT_TRUE(dump["settings"].HasMember("COLOUR_BLIND_MODE"));
    EXPECT_STREQ(dump["settings"]["COLOUR_BLIND_MODE"]["value"].GetString(), "true");
}
