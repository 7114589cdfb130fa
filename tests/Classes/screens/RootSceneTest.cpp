/*
 * Follows the root scene from launch through the main menu, the map and its dialogs, and checks
 * which of them exist, what the host is told and what is left behind. The fixture has created the
 * game before a test starts; openRoot then puts up a root on a chosen screen and runs half a
 * second, enough to load it. Menu and map replace each other under the root, so a null from their
 * getters tells that a screen is gone. Taps and keys take effect in later frames, so frames are
 * stepped before the outcome is read.
 */
#include "Classes/screens/ScreenFixture.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutReader.h"
#include "screens/PapawsSelected.h"
#include "screens/VorodWeclome.h"

namespace {

using RootScene = ScreenFixture;

TEST_F(RootScene, LaunchShowsTheLoadingPictureThenPreloadsAndShowsTheMainMenu) {
    // vorod_create ran the launch: the root scene runs from the first frame.
    frames(1);
    OneScene* root = OneScene::findRunning();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTag(), 42);
    // Tag 2233 marks the loading picture: present on the first frame, while nothing is loaded, and
    // gone once the preload is done.
    EXPECT_NE(root->getChildByTag(2233), nullptr);
    EXPECT_FALSE(root->isLoaded());
    EXPECT_EQ(root->getMainMenu(), nullptr);
    EXPECT_EQ(hostCalls("callOnRewardAwaken"), 1);
    seconds(0.5f);
    EXPECT_TRUE(root->isLoaded());
    EXPECT_EQ(root->getChildByTag(2233), nullptr);
    ASSERT_NE(root->getMainMenu(), nullptr);
    // The fixed effects are registered and the music started.
    for (const char* armature : {"tx_coin", "tx_tube", "tx_maoqiu_lan", "bubble_red"}) {
        EXPECT_TRUE(engine::ArmatureDataManager::getInstance().hasArmature(armature)) << armature;
    }
    // The whole history is searched, so other sounds played during the launch do not disturb the
    // check.
    bool music = false;
    for (const auto& entry : engine::AudioEngine::getInstance().history())
        if (entry.path.find("bgm") != std::string::npos) music = true;
    EXPECT_TRUE(music);
    EXPECT_EQ(UserData::sharedUserData()->getCurLevel(), 0);
    // 1 s after the menu entered, the host hears of it.
    EXPECT_EQ(hostCalls("callStartRewardAwaken"), 0);
    seconds(1.1f);
    EXPECT_EQ(hostCalls("callStartRewardAwaken"), 1);
}

TEST_F(RootScene, StartScreensAndAnUnknownOneShowWhatTheySay) {
    // Screen 2 is the map with the start dialog on it. An unknown number such as 7 still finishes
    // loading but shows neither menu nor map.
    const struct {
        int startUi;
        bool menu, map, dialog;
    } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, true, true}, {7, false, false, false}};
    for (const auto& c : cases) {
        engine::Director::getInstance().replaceScene(OneScene::scene(c.startUi));
        seconds(0.5f);
        OneScene* root = OneScene::findRunning();
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->isLoaded()) << c.startUi;
        EXPECT_EQ(root->getMainMenu() != nullptr, c.menu) << c.startUi;
        EXPECT_EQ(root->getLevelMap() != nullptr, c.map) << c.startUi;
        // The map is tested first because screens 0 and 7 have none to ask for a dialog.
        EXPECT_EQ(root->getLevelMap() && root->getLevelMap()->getSelectedLayer(), c.dialog) << c.startUi;
    }
}

TEST_F(RootScene, BackKeyAtEachScreen) {
    // Main menu: the host decides.
    OneScene* root = openRoot(OneScene::kMainMenu);
    ASSERT_NE(root, nullptr);
    vorod_key(VOROD_KEY_BACK);
    frames(1);
    EXPECT_EQ(hostCalls("callOnBackPressed"), 1);
    EXPECT_NE(root->getMainMenu(), nullptr);

    // Map with the level start dialog and the gift box: one layer per press.
    root = openRoot(OneScene::kLevelStart);
    ASSERT_NE(root, nullptr);
    // A level above 5 makes levelContinuation put up the gift box instead of starting the level,
    // which leaves three layers to go back through: box, dialog and map.
    UserData::sharedUserData()->setCurLevel(7);
    root->getLevelMap()->levelContinuation(7);
    frames(1);
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(scene->getChildByTag(5001), nullptr);
    vorod_key(VOROD_KEY_BACK);
    frames(1);
    EXPECT_EQ(scene->getChildByTag(5001), nullptr);
    // Had one press closed more than one layer, the map could be gone too, so it is checked before
    // it is used.
    ASSERT_NE(root->getLevelMap(), nullptr);
    EXPECT_NE(root->getLevelMap()->getSelectedLayer(), nullptr);
    vorod_key(VOROD_KEY_BACK);
    frames(1);
    ASSERT_NE(root->getLevelMap(), nullptr);
    EXPECT_EQ(root->getLevelMap()->getSelectedLayer(), nullptr);
    vorod_key(VOROD_KEY_BACK);
    frames(1);
    EXPECT_EQ(root->getLevelMap(), nullptr);
    EXPECT_NE(root->getMainMenu(), nullptr);
    // This is still the one call from the main menu above: presses that closed a layer were not
    // passed on to the host.
    EXPECT_EQ(hostCalls("callOnBackPressed"), 1);
}

// One root stays in place throughout. The taps swap the screens below it, and going from menu to
// map makes one hiddenIcon call to the host.
TEST_F(RootScene, PlayAndBackSwapTheMenuAndTheMap) {
    OneScene* root = openRoot(OneScene::kMainMenu);
    ASSERT_NE(root, nullptr);
    tap("btn_play");
    ASSERT_NE(root->getLevelMap(), nullptr);
    EXPECT_EQ(root->getMainMenu(), nullptr);
    EXPECT_EQ(hostCalls("hiddenIcon"), 1);
    tap("btn_back");
    EXPECT_EQ(root->getLevelMap(), nullptr);
    EXPECT_NE(root->getMainMenu(), nullptr);
}

TEST_F(RootScene, ScreensListenOnlyWhileShownAndTheRootDropsItsCachesWhenItGoes) {
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    openRoot(OneScene::kMainMenu);
    // The count has to be exactly 1: with 0 the screen would miss the message, with 2 it would be
    // handled twice.
    EXPECT_EQ(centre.observerCount("free_coins_close_msg"), 1u);
    EXPECT_EQ(centre.observerCount("selected_play_msg"), 0u);
    tap("btn_play");
    EXPECT_EQ(centre.observerCount("free_coins_close_msg"), 0u);
    for (const char* message : {"selected_play_msg", "selected_addskill_msg", "buy_xn_nnn_msg", "shop_099_msg",
                                "shop_499_msg", "shop_999_msg", "shop_1999_msg", "shop_4999_msg"}) {
        EXPECT_EQ(centre.observerCount(message), 1u) << message;
    }
    // Were the cache empty already, the 0 expected at the end would prove nothing.
    ASSERT_GT(engine::LayoutReader::getInstance().getCachedFileCount(), 0u);
    // An empty scene takes the root's place, and the frame after it lets the root go with its
    // screens, layouts and textures.
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    frames(1);
    EXPECT_EQ(centre.observerCount("selected_play_msg"), 0u);
    EXPECT_EQ(engine::LayoutReader::getInstance().getCachedFileCount(), 0u);
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), 0u);
}

TEST_F(RootScene, MainMenuIgnoresPressesWhileBusyAndStartsItsSwitchesFromTheStore) {
    // Set before the menu opens, because the boxes take their state from the store at that point.
    // A selected box means that the sound or music is off.
    UserData::sharedUserData()->SetIsSoundOn(false);
    UserData::sharedUserData()->SetIsMusicOn(false);
    OneScene* root = openRoot(OneScene::kMainMenu);
    ASSERT_NE(root, nullptr);
    VorodWeclome* menu = root->getMainMenu();
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"CheckBox_sound", "CheckBox_music"}) {
        auto* box = dynamic_cast<engine::CheckBox*>(menu->getWidget(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->isSelected()) << name;
    }
    // Two quick presses on like: the store page opens once.
    vorod_tap("btn_like", -1);
    // The presses go through vorod_tap because the fixture's tap steps 12 frames by default, which
    // could outlast the busy time. Two frames deliver the press and leave the menu busy, and the
    // later 20 let it finish.
    frames(2);
    EXPECT_TRUE(menu->isBusy());
    vorod_tap("btn_like", -1);
    frames(20);
    EXPECT_EQ(hostCalls("callViewInMarket"), 1);
    EXPECT_FALSE(menu->isBusy());
}

TEST_F(RootScene, MainMenuSwitchesTheColourBlindModeAndStoresIt) {
    OneScene* root = openRoot(OneScene::kMainMenu);
    ASSERT_NE(root, nullptr);
    VorodWeclome* menu = root->getMainMenu();
    ASSERT_NE(menu, nullptr);
    auto* box = dynamic_cast<engine::CheckBox*>(menu->getWidget("CheckBox_colourblind"));
    ASSERT_NE(box, nullptr);
    // Off at first: the box shows the bar over its shapes.
    EXPECT_TRUE(box->isSelected());
    EXPECT_FALSE(engine::SettingsStore::getInstance().getBoolForKey("COLOUR_BLIND_MODE", false));
    vorod_tap("CheckBox_colourblind", -1);
    // The menu must leave its busy state first, or the second tap would be ignored.
    frames(20);
    EXPECT_TRUE(engine::SettingsStore::getInstance().getBoolForKey("COLOUR_BLIND_MODE", false));
    EXPECT_FALSE(box->isSelected());
    vorod_tap("CheckBox_colourblind", -1);
    frames(20);
    // The default is now true, so a false can come only from a stored value and not from a missing
    // key.
    EXPECT_FALSE(engine::SettingsStore::getInstance().getBoolForKey("COLOUR_BLIND_MODE", true));
}

} // namespace
