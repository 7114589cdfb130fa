/*
 * Checks the level map: where its list opens, what a level's button shows, and what taps, drags
 * and coins do to it. Tests that need the screen take the root scene from openRoot, reach the map
 * through getLevelMap and step frames, so that queued input takes effect before anything is read.
 * The unlocked level, the current level and the coins live in shared data, so they are set before
 * the step that reads them. The last test starts the game itself, once for each frame size,
 * because the fixture is fixed at 720 x 1280.
 */
#include "Classes/screens/ScreenFixture.h"
#include "MenuEx.h"
#include "content/UiConfig.h"
#include "engine/extensions/TableView.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/UILayer.h"
#include "screens/LevelItemSprite.h"
#include "screens/PapawsSelected.h"

namespace {

using LevelMap = ScreenFixture;

// The list is 12 x 155 = 1860 high, so its top lies at 930 - 1860 = -930, and half a cell (77.5)
// more gives -852.5. From level 4 on the offset grows by 155 a level: level 6 gives -852.5 + 3 x
// 155 = -387.5. It stops at 77.5, which level 9 reaches, so levels 10 and 12 share that value.
TEST(LevelMapOffset, OpensAtTheTopTheMiddleOrTheEndOfTheList) {
    // 12 levels of 155 in a list 930 high.
    const struct {
        int m;
        float y;
    } cases[] = {{1, -852.5f}, {3, -852.5f}, {4, -697.5f}, {6, -387.5f}, {9, 77.5f}, {10, 77.5f}, {12, 77.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(RunLayer::initialOffsetY(c.m, 12, 155.f, 930.f), c.y) << c.m;
}

// The shipped map: 60 levels of 155 in a list 930 high.
TEST_F(LevelMap, TheListOpensAtTheCurrentOrTheUnlockedLevel) {
    // The top is now 930 - 60 x 155 + 77.5 = -8292.5. A current level other than 0 wins over the
    // unlocked one: {12, 1} gives -8292.5 + 9 x 155 = -6897.5. With 0 the unlocked level counts: 7
    // gives -8292.5 + 4 x 155 = -7672.5.
    const struct {
        int curLevel, unlocked;
        float y;
    } cases[] = {{0, 2, -8292.5f}, {12, 1, -6897.5f}, {0, 7, -7672.5f}, {60, 1, 77.5f}};
    for (const auto& c : cases) {
        // Both levels have to be set before openRoot, since the offset is chosen while the map
        // opens.
        UserData::sharedUserData()->SetUnlockLevel(c.unlocked);
        UserData::sharedUserData()->setCurLevel(c.curLevel);
        OneScene* root = openRoot(OneScene::kLevelMap);
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->getLevelMap(), nullptr);
        EXPECT_FLOAT_EQ(root->getLevelMap()->getTableView()->getContentOffset().y, c.y) << c.curLevel << " " << c.unlocked;
    }
}

TEST_F(LevelMap, LockedLevelsShowALockAndEmptyStarsExceptTheLast) {
    UserData* user = UserData::sharedUserData();
    user->SetUnlockLevel(2);
    // Two stars are earned, yet three sprites are expected for level 1 below, so the empty place
    // counts as well.
    user->SetLevelStarNum(1, 2);
    user->SetLevelScore(1, 4321);
    const int last = UiConfig::getInstance()->levelCount;
    ASSERT_EQ(last, 60);
    const struct {
        int level;
        bool locked;
        size_t stars; // on the item itself (locked) or on its picture
    } cases[] = {{1, false, 3}, {3, true, 3}, {59, true, 3}, {60, true, 0}};
    for (const auto& c : cases) {
        LevelItemSprite* button = LevelItemSprite::create(c.level, [](engine::Ref*) {});
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isLocked(), c.locked) << c.level;
        engine::MenuItemSprite* item = button->getItem();
        EXPECT_EQ(item->getTag(), 6000 + c.level);
        EXPECT_EQ(item->isEnabled(), !c.locked) << c.level;
        size_t stars = 0;
        // A locked level's stars hang on the item itself, next to its state pictures, while an
        // open level's hang on the normal picture. The state pictures may be sprites too and are
        // left out, or a locked level would count too many.
        engine::Node* holder = c.locked ? static_cast<engine::Node*>(item) : item->getNormalImage();
        for (engine::Node* child : holder->getChildren())
            if (dynamic_cast<engine::Sprite*>(child) && child != item->getNormalImage() && child != item->getSelectedImage()) ++stars;
        EXPECT_EQ(stars, c.stars) << c.level;
    }
}

TEST_F(LevelMap, ATappedLevelOpensItsStartDialogWhosePlayGoesByTheGiftBoxAboveLevelFive) {
    UserData::sharedUserData()->SetUnlockLevel(6);
    // The two levels lie on either side of the limit: play on 5 goes straight to VorodStressing,
    // play on 6 keeps the root and adds the gift box, tag 5001, to the running scene.
    for (int level : {5, 6}) {
        OneScene* root = openRoot(OneScene::kLevelMap);
        ASSERT_NE(root, nullptr);
        // Cleared after the map has opened, so that the level read below can come from the tap
        // alone.
        UserData::sharedUserData()->setCurLevel(0);
        tap(nullptr, 6000 + level, 2);
        EXPECT_EQ(UserData::sharedUserData()->getCurLevel(), level);
        EXPECT_STREQ(runningClass(), "OneScene");
        const PapawsSelected* start = root->getLevelMap()->getSelectedLayer();
        ASSERT_NE(start, nullptr) << level;
        EXPECT_EQ(start->getLevel(), level);
        // The dialog keeps the list behind it from taking a second tap.
        tap(nullptr, 6000 + level - 1, 40);
        EXPECT_EQ(root->getLevelMap()->getSelectedLayer(), start);
        tap("level_start_bt", -1, 40);
        engine::Director& director = engine::Director::getInstance();
        if (level == 5) {
            EXPECT_STREQ(runningClass(), "VorodStressing");
        } else {
            EXPECT_STREQ(runningClass(), "OneScene");
            EXPECT_NE(director.getRunningScene()->getChildByTag(5001), nullptr);
        }
    }
}

TEST_F(LevelMap, ADragOverTheButtonsScrollsAndStartsNoLevel) {
    OneScene* root = openRoot(OneScene::kLevelMap);
    ASSERT_NE(root, nullptr);
    engine::TableView* table = root->getLevelMap()->getTableView();
    const float before = table->getContentOffset().y;
    engine::Director& director = engine::Director::getInstance();
    // Level 1's button is centred half a cell below the list's top.
    const engine::Vec2 start(360, 1105 - 77.5f);
    // The press gets a frame of its own, so the button has it before the finger moves. The
    // release, 25 lower, is still inside level 1's cell of 155, so it would start the level if the
    // movement had not become a scroll.
    director.queueTouch(engine::TouchPhase::Began, 0, start);
    frames(1);
    director.queueTouch(engine::TouchPhase::Moved, 0, start - engine::Vec2(0, 25));
    director.queueTouch(engine::TouchPhase::Ended, 0, start - engine::Vec2(0, 25));
    frames(2);
    EXPECT_STREQ(runningClass(), "OneScene");
    EXPECT_NE(table->getContentOffset().y, before);
    // A scene change may still be waiting here, which the running scene's class alone would not
    // show.
    EXPECT_EQ(director.getPendingScene(), nullptr);
}

TEST_F(LevelMap, CoinsShowNeverBelowZeroAndTheFreeCoinsButtonsFollowTheOffers) {
    OneScene* root = openRoot(OneScene::kLevelMap);
    ASSERT_NE(root, nullptr);
    RunLayer* map = root->getLevelMap();
    GlobalData::sharedGlobalData()->SetUserGold(-5);
    // The purse changed after the map had opened, so the label is refreshed before it is read.
    map->refreshShow();
    auto* coins = dynamic_cast<engine::AtlasLabel*>(map->getBar()->getWidgetByName("AtlasLabel_coins"));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getStringValue(), "0");
    // No host here: no video, no offer wall.
    EXPECT_FALSE(map->getBar()->getWidgetByName("btn_FreeCoins")->isVisible());
    EXPECT_FALSE(map->getBar()->getWidgetByName("btn_add")->isVisible());
    EXPECT_FALSE(map->getBar()->getWidgetByName("btn_coins")->isEnabled());
}

} // namespace

namespace {

// Layouts drawn for 720 x 1280 stand over the centred column of a wide
// screen, and the map's bar stays at the top of a tall one.
TEST(LevelMapOnOtherScreens, TheBarStaysAtTheTopAndTheDialogInTheMiddle) {
    // The heights are about 1.78, 2.17 and 1.33 times the widths: the drawn shape, a tall screen
    // and a wide one.
    const struct {
        int width, height;
    } frames[] = {{720, 1280}, {720, 1560}, {1080, 1440}};
    for (const auto& f : frames) {
        const TempFolder folder("screen-size");
        // The config holds a pointer to this string's characters, so the string has to be a named
        // variable and not a temporary.
        const std::string save = folder.file("settings.json");
        const VorodConfig config{VOROD_SOURCE_DIR "/Resources", save.c_str(), 1, 1, f.width, f.height, nullptr};
        ASSERT_EQ(vorod_create(&config), 0);
        ASSERT_EQ(vorod_open_screen(OneScene::kLevelStart), 0);
        for (int i = 0; i < 40; ++i) vorod_step(1.f / 60.f);
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        OneScene* root = OneScene::findRunning();
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->getLevelMap(), nullptr);
        const engine::Node* back = root->getLevelMap()->getBar()->getWidgetByName("btn_back");
        const engine::Vec2 backAt = back->convertToWorldSpace(engine::Vec2());
        EXPECT_GT(backAt.y, visible.height - 120.f) << f.width << "x" << f.height;
        const engine::Node* play = root->getLevelMap()->getSelectedLayer()->getUiLayer()->getWidgetByName("level_start_bt");
        // Takes the point halfway along the button's width, so that its middle and not its left
        // edge is compared with the middle of the screen.
        const engine::Vec2 playAt = play->convertToWorldSpace(engine::Vec2(play->getContentSize().width / 2, 0));
        EXPECT_NEAR(playAt.x, visible.width / 2.f, 1.f) << f.width << "x" << f.height;
        // The next size needs a new game, so this one is taken down inside the loop, before its
        // settings folder goes out of scope.
        vorod_destroy();
    }
}

} // namespace
