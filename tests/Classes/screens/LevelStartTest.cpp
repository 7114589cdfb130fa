/*
 * Drives the level start dialog through taps by widget name and checks what it leaves behind in
 * GlobalData, the message history and the Director. Each test prepares stock or stars first, then
 * lets openDialog open the root on level 3. Boost slots count from 0 in the data and from 1 in the
 * widget names, so skill 0 belongs to selected_skill1_pic. The stock lives in the GlobalData
 * singleton, so a test sets the numbers it relies on.
 */
#include "Classes/screens/ScreenFixture.h"
#include "engine/ui/UILayer.h"
#include "screens/PapawsSelected.h"

namespace {

class LevelStart : public ScreenFixture {
protected:
    // The map with the dialog open for level 3, its entry action played.
    PapawsSelected* openDialog(bool waitForEntry = true) {
        // Both levels are set before the root opens, so that the dialog is built for level 3. A
        // missing root or map gives nullptr, which the tests assert against before going on.
        UserData::sharedUserData()->SetUnlockLevel(3);
        UserData::sharedUserData()->setCurLevel(3);
        OneScene* root = openRoot(OneScene::kLevelStart);
        if (!root || !root->getLevelMap()) return nullptr;
        PapawsSelected* dialog = root->getLevelMap()->getSelectedLayer();
        if (dialog && waitForEntry) seconds(0.6f);
        return dialog;
    }

    static int stock(int skill) { return GlobalData::sharedGlobalData()->GetXXSkillNum(skill); }
};

// All slots start at 2. Slot 2 is tapped twice and ends off, so Play leaves stocks of 1, 2 and 1.
TEST_F(LevelStart, BoostsSwitchAndPlayUsesTheOnesSwitchedOn) {
    GlobalData* global = GlobalData::sharedGlobalData();
    global->SetXXSkillNum(0, 2);
    global->SetXXSkillNum(1, 2);
    global->SetXXSkillNum(2, 2);
    PapawsSelected* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isTouchable());
    // Slot 2 on and off again, slots 1 and 3 on.
    for (const char* icon : {"selected_skill1_pic", "selected_skill2_pic", "selected_skill2_pic", "selected_skill3_pic"}) tap(icon);
    EXPECT_TRUE(dialog->isSwitchedOn(0));
    EXPECT_FALSE(dialog->isSwitchedOn(1));
    EXPECT_TRUE(dialog->isSwitchedOn(2));
    // 40 frames, about 0.67 s, instead of the usual 12 leave time for the next scene to be running
    // when its class is read below.
    tap("level_start_bt", -1, 40);
    EXPECT_EQ(stock(0), 1);
    EXPECT_EQ(stock(1), 2);
    EXPECT_EQ(stock(2), 1);
    EXPECT_TRUE(global->getSlectedUiSkill1());
    EXPECT_FALSE(global->getSlectedUiSkill2());
    EXPECT_TRUE(global->getSlectedUiSkill3());
    bool played = false;
    for (const auto& entry : engine::NotificationCenter::getInstance().history())
        if (entry.name == "selected_play_msg") played = true;
    EXPECT_TRUE(played);
    // Level 3 goes on to the wait scene.
    EXPECT_STREQ(runningClass(), "VorodStressing");
}

TEST_F(LevelStart, CloseConsumesNothingAndABoostWithoutStockAsksForTheShop) {
    GlobalData* global = GlobalData::sharedGlobalData();
    global->SetXXSkillNum(0, 1);
    global->SetXXSkillNum(1, 0);
    PapawsSelected* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The empty slot shows its buy button and no stock.
    EXPECT_TRUE(dialog->getUiLayer()->getWidgetByName("skill2_bt")->isVisible());
    EXPECT_FALSE(dialog->getUiLayer()->getWidgetByName("skill2_bt_pannel")->isVisible());
    // The boost is switched on and then abandoned: closing must leave its stock at 1 and its flag
    // unset.
    tap("selected_skill1_pic");
    tap("level_start_close_bt");
    OneScene* root = OneScene::findRunning();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getLevelMap()->getSelectedLayer(), nullptr);
    EXPECT_EQ(stock(0), 1);
    EXPECT_FALSE(global->getSlectedUiSkill1());

    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    tap("selected_skill2_pic");
    // Compares addresses without touching the old dialog, which may be gone by now.
    EXPECT_FALSE(dialog == OneScene::findRunning()->getLevelMap()->getSelectedLayer());
    // Type 1 is the index of slot 2, the one without stock.
    EXPECT_EQ(global->getBuySkillType(), 1);
    bool asked = false;
    for (const auto& entry : engine::NotificationCenter::getInstance().history())
        if (entry.name == "selected_addskill_msg") asked = true;
    EXPECT_TRUE(asked);
}

TEST_F(LevelStart, TouchesDuringTheEntryActionDoNothing) {
    // With stock at hand, a switch that stays off can be put down to the blocked touch and not to
    // an empty slot.
    GlobalData::sharedGlobalData()->SetXXSkillNum(0, 2);
    PapawsSelected* dialog = openDialog(false);
    ASSERT_NE(dialog, nullptr);
    frames(1);
    ASSERT_FALSE(dialog->isTouchable());
    // The icon does not switch, Play does not start, the map behind stays.
    vorod_tap("selected_skill1_pic", -1);
    // A tap is delivered in the next frame, so each one gets a frame of its own while the entry
    // action still runs.
    frames(1);
    vorod_tap("level_start_bt", -1);
    frames(1);
    EXPECT_FALSE(dialog->isSwitchedOn(0));
    EXPECT_EQ(dialog->getLastButton(), -1);
    EXPECT_EQ(engine::Director::getInstance().getPendingScene(), nullptr);
    seconds(0.6f);
    EXPECT_TRUE(dialog->isTouchable());
}

TEST_F(LevelStart, ShowsTheLevelItsStarsAndItsGoal) {
    UserData::sharedUserData()->SetLevelStarNum(3, 2);
    PapawsSelected* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    engine::UILayer* ui = dialog->getUiLayer();
    EXPECT_TRUE(ui->getWidgetByName("level_start_star1_2")->isVisible());
    EXPECT_TRUE(ui->getWidgetByName("level_start_star2_2")->isVisible());
    EXPECT_FALSE(ui->getWidgetByName("level_start_star3_2")->isVisible());
    EXPECT_EQ(ui->getName(), "UI/LevelSelectUi_1.json");
}

} // namespace
