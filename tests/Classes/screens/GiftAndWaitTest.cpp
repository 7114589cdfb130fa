/*
 * Follows the way between map and level: the gift box that stands before higher levels, the wait
 * scene in between, and the messages that lead out of a level again. The screens hand over through
 * shared state rather than arguments: the current level in UserData, the gift flags and the prize
 * in GlobalData. The tests set that state or tap, let the waits run out, and check which scene
 * class is running. The prize rule is tested apart, as a plain function of the draw and the number
 * of prizes drawn before.
 */
#include "Classes/screens/ScreenFixture.h"
#include "content/LevelPapasData.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "screens/PapawsSelected.h"
#include "screens/VorodStressing.h"

namespace {

using GiftAndWait = ScreenFixture;

// A draw below the first threshold gives 1, below the second 3, otherwise 5. With nothing drawn
// the thresholds are 20 and 80, after one prize 15 and 75: a draw of 19 gives 1 at first and 3
// after one prize.
TEST(GiftBoxDraw, PrizesFollowTheThresholdsAndDriftWithThePrizesDrawn) {
    const struct {
        int r, clickTime, prize;
    } cases[] = {
        {19, 0, 1}, {20, 0, 3}, {79, 0, 3}, {80, 0, 5}, {98, 0, 5},
        // One prize drawn: 15 and 75.
        {14, 1, 1}, {15, 1, 3}, {19, 1, 3}, {75, 1, 5},
        // Four: the single shot is gone and 60 splits three from five.
        {0, 4, 3}, {59, 4, 3}, {60, 4, 5}, {0, 9, 3}, {60, 9, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(bubbleGift::prizeFor(c.r, c.clickTime), c.prize) << c.r << " " << c.clickTime;
}

TEST_F(GiftAndWait, TheWaitSceneLastsTwentyTicksThenOpensTheMapOrTheLevel) {
    for (bool toMap : {true, false}) {
        UserData::sharedUserData()->setCurLevel(2);
        GlobalData::sharedGlobalData()->setGiftOrGame(toMap);
        engine::Director::getInstance().replaceScene(VorodStressing::scene(2));
        frames(1);
        ASSERT_STREQ(runningClass(), "VorodStressing");
        // The call count runs on through both rounds, so the second expects 2.
        EXPECT_EQ(hostCalls("showNativeAdByUp"), toMap ? 1 : 2);
        // The wait ends between 1.9 and 2.1 seconds; the two checks close in on it from either
        // side.
        seconds(1.9f);
        EXPECT_STREQ(runningClass(), "VorodStressing");
        seconds(0.2f);
        EXPECT_STREQ(runningClass(), toMap ? "OneScene" : "DizurevevScene");
        // False after both rounds, so a flag set for the map serves one wait and does not steer
        // the next.
        EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftOrGame());
        if (toMap) {
            seconds(0.5f);
            ASSERT_NE(OneScene::findRunning(), nullptr);
            EXPECT_NE(OneScene::findRunning()->getLevelMap(), nullptr);
        }
    }
}

TEST_F(GiftAndWait, LevelSevenGoesThroughTheGiftBoxAndPlaysWithItsPrize) {
    UserData::sharedUserData()->SetUnlockLevel(7);
    // With no level current, the 7 found later can only come from the button tapped.
    UserData::sharedUserData()->setCurLevel(0);
    OneScene* root = openRoot(OneScene::kLevelMap);
    ASSERT_NE(root, nullptr);
    // The tapped level's start dialog first; its Play leads to the gift box.
    tap(nullptr, 6007, 40);
    ASSERT_NE(root->getLevelMap()->getSelectedLayer(), nullptr);
    EXPECT_EQ(root->getLevelMap()->getSelectedLayer()->getLevel(), 7);
    tap("level_start_bt", -1, 40);
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    auto* gift = dynamic_cast<bubbleGift*>(scene->getChildByTag(5001));
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(GlobalData::sharedGlobalData()->getGiftBubbleNum(), 0);
    // Two taps on the box: two draws, the second replaces the first.
    tap("gift_box_tap", -1, 40);
    tap("gift_box_tap", -1, 40);
    EXPECT_EQ(bubbleGift::click_time, 2);
    EXPECT_EQ(hostCalls("getGiftAd"), 2);
    // The draw is random, so the test accepts each possible prize and then holds the stored number
    // and the level's shots to the one drawn.
    const int prize = gift->getLastPrize();
    EXPECT_TRUE(prize == 1 || prize == 3 || prize == 5) << prize;
    EXPECT_EQ(GlobalData::sharedGlobalData()->getGiftBubbleNum(), prize);
    tap("btn_ADplay", -1, 2);
    EXPECT_STREQ(runningClass(), "VorodStressing");
    seconds(2.2f);
    ASSERT_STREQ(runningClass(), "DizurevevScene");
    DizurevevScene* level = DizurevevScene::findRunning();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getLevel(), 7);
    // Loads level 7's data again to have its own shot count for comparison: a prize of 3 must give
    // ballNumber + 3.
    LevelPapasData::getInstance()->InitLveleData(7);
    EXPECT_EQ(level->getGameLayer()->getLaveBubbleNum(), LevelPapasData::getInstance()->ballNumber + prize);
}

TEST_F(GiftAndWait, TheLevelsLeavingMessagesGoBackToTheMapAndOnToTheNextOrSameLevelsStartDialog) {
    const struct {
        const char* message;
        int level;      // the current level once the map shows
        int startLevel; // the start dialog the map opens by itself, 0 for none
    } cases[] = {{"result_menu_msg", 3, 0}, {"pause_menu_msg", 3, 0}, {"result_replay_msg", 3, 3},
                 {"pause_replay_msg", 3, 3}, {"result_next_msg", 4, 4}};
    for (const auto& c : cases) {
        ASSERT_EQ(vorod_open_level(3), 0);
        frames(2);
        ASSERT_STREQ(runningClass(), "DizurevevScene");
        post(c.message);
        frames(1);
        EXPECT_STREQ(runningClass(), "VorodStressing") << c.message;
        // Covers the wait of about two seconds and leaves time for the map, with its start dialog
        // where one is due.
        seconds(2.6f);
        ASSERT_STREQ(runningClass(), "OneScene") << c.message;
        EXPECT_EQ(UserData::sharedUserData()->getCurLevel(), c.level) << c.message;
        const RunLayer* map = OneScene::findRunning() ? OneScene::findRunning()->getLevelMap() : nullptr;
        ASSERT_NE(map, nullptr) << c.message;
        // No dialog on the map counts as level 0, which matches the zeros in the table.
        const PapawsSelected* start = map->getSelectedLayer();
        EXPECT_EQ(start ? start->getLevel() : 0, c.startLevel) << c.message;
        // The map goes on with a level once: back on the map later, no dialog opens.
        EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftShow()) << c.message;
    }
    // The next level's Play leads into level 4.
    seconds(0.6f);
    // Presses Play in the dialog that the last case left open, so result_next_msg has to stay last
    // in the table. Level 4 goes straight to the wait scene, without the gift box that level 7
    // met.
    tap("level_start_bt", -1, 40);
    EXPECT_STREQ(runningClass(), "VorodStressing");
    seconds(2.2f);
    ASSERT_NE(DizurevevScene::findRunning(), nullptr);
    EXPECT_EQ(DizurevevScene::findRunning()->getLevel(), 4);
}

} // namespace
