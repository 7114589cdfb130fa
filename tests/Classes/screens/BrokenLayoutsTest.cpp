#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/VorodApi.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "host/HostBridge.h"
#include "save/UserData.h"
#include "screens/OneScene.h"
#include "screens/RunLayer.h"
#include "support/TempFolder.h"

namespace {

// A copy of the shipped resources whose screen layouts are broken: every
// screen still comes up as far as it can, and nothing crashes.
TEST(BrokenLayouts, ScreensWithoutTheirLayoutsStayOutOfTheWay) {
    const TempFolder folder("broken-layouts");
    std::filesystem::copy(VOROD_SOURCE_DIR "/Resources", folder.path() / "Resources",
                          std::filesystem::copy_options::recursive);
    for (const char* layout : {"UI/Main_UI.ExportJson", "UI/Level_UI.ExportJson", "UI/LevelSelectUi_1.json", "UI/Gift_UI.ExportJson"})
        folder.write(std::string("Resources/") + layout, "{ \"root\": ");
    const std::string resources = folder.file("Resources");
    const std::string save = folder.file("settings.json");
    const VorodConfig config{resources.c_str(), save.c_str(), 1, 1, 720, 1280, nullptr};
    ASSERT_EQ(vorod_create(&config), 0);
    const auto run = [](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) vorod_step(1.f / 60.f);
    };

    // No main menu: the root shows nothing after loading.
    run(0.5f);
    OneScene* root = OneScene::findRunning();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isLoaded());
    EXPECT_EQ(root->getMainMenu(), nullptr);
    // Back still reaches the host, so the game can be left.
    vorod_key(VOROD_KEY_BACK);
    run(0.1f);
    bool asked = false;
    for (const auto& call : HostBridge::getInstance().calls()) asked = asked || call.method.name == "callOnBackPressed";
    EXPECT_TRUE(asked);

    // The map without its bar and without the level start dialog still lists the levels.
    ASSERT_EQ(vorod_open_screen(OneScene::kLevelStart), 0);
    run(0.5f);
    root = OneScene::findRunning();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->getLevelMap(), nullptr);
    EXPECT_EQ(root->getLevelMap()->getSelectedLayer(), nullptr);
    EXPECT_EQ(vorod_tap(nullptr, 6001), 0);

    // A gift box without its layout goes away and leaves the map usable.
    UserData::sharedUserData()->SetUnlockLevel(7);
    UserData::sharedUserData()->setCurLevel(7);
    ASSERT_EQ(vorod_open_screen(OneScene::kLevelMap), 0);
    run(0.5f);
    OneScene::findRunning()->getLevelMap()->levelContinuation(7);
    run(0.1f);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getChildByTag(5001), nullptr);
    EXPECT_NE(OneScene::findRunning(), nullptr);

    vorod_destroy();
}

} // namespace
