#include <gtest/gtest.h>

#include <string>

#include "Classes/screens/ScreenFixture.h"
#include "content/UiConfig.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "screens/PapawsSelected.h"
#include "screens/VorodWeclome.h"

namespace {

// The game's own routes out of a level (no stand-in navigator): each end
// of a level goes through the wait scene, or straight to the map, and
// arrives where the level rules say.
class GameNavigatorRoutes : public ScreenFixture {
protected:
    // The level map of the root scene shows, not its main menu.
    static bool levelMapShows() {
        OneScene* root = OneScene::findRunning();
        return root && root->getStartUi() == OneScene::kLevelMap && root->getLevelMap() != nullptr &&
               root->getMainMenu() == nullptr;
    }

    static int runningLevel() {
        const DizurevevScene* scene = DizurevevScene::findRunning();
        return scene && scene->getGameLayer() ? scene->getGameLayer()->getLevel() : 0;
    }
};

TEST_F(GameNavigatorRoutes, ReplayNextAndMenuLeadThroughTheWaitSceneToTheMapAndTheLevelsStartDialog) {
    const struct {
        int level;
        const char* message;
        int startDialogLevel; // the level whose start dialog the map opens; 0: none
    } cases[] = {
        // Every way back into a level passes its start dialog on the map.
        {2, "result_replay_msg", 2},
        {3, "result_next_msg", 4},
        {6, "pause_replay_msg", 6},
        {3, "result_menu_msg", 0},
        {4, "pause_menu_msg", 0},
        {2, "result_continue_msg", 0},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.level) + " " + c.message;
        ASSERT_EQ(vorod_open_level(c.level), 0) << name;
        frames(10);
        ASSERT_EQ(runningLevel(), c.level) << name;
        post(c.message);
        frames(2);
        EXPECT_STREQ(runningClass(), "VorodStressing") << name;
        // The wait scene's two seconds, then the map, which opens the dialog 0.3 s later.
        seconds(2.8f);
        ASSERT_TRUE(levelMapShows()) << name << ": " << runningClass();
        const PapawsSelected* start = OneScene::findRunning()->getLevelMap()->getSelectedLayer();
        EXPECT_EQ(start ? start->getLevel() : 0, c.startDialogLevel) << name;
    }
}

TEST_F(GameNavigatorRoutes, TheStartDialogsPlayGoesOnIntoItsLevel) {
    ASSERT_EQ(vorod_open_level(3), 0);
    frames(10);
    post("result_next_msg");
    seconds(3.5f);
    ASSERT_TRUE(levelMapShows()) << runningClass();
    tap("level_start_bt", -1, 40);
    EXPECT_STREQ(runningClass(), "VorodStressing");
    seconds(2.5f);
    EXPECT_EQ(runningLevel(), 4);
}

TEST_F(GameNavigatorRoutes, NextPastTheLastConfiguredLevelOpensTheLevelMapDirectly) {
    ASSERT_EQ(vorod_open_level(3), 0);
    frames(10);
    UiConfig::getInstance()->levelCount = 3;
    post("result_next_msg");
    frames(2);
    EXPECT_STRNE(runningClass(), "VorodStressing");
    seconds(0.5f);
    EXPECT_TRUE(levelMapShows()) << runningClass();
}

} // namespace
