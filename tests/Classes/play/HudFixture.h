#pragma once
#include <string>

#include "Classes/play/LevelSceneFixture.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "play/HudWidgets.h"
#include "save/ScreenLayout.h"
#include "support/TempResourceRoot.h"

// A level whose HUD layout and animations may be small files of the test's
// own: they are read from a temporary folder into the layout and armature
// caches under the game's file names, so the level finds them there while
// every other resource comes from the shipped game.
class HudFixture : public LevelSceneFixture {
protected:
    static constexpr const char* kLayoutFile = "UI/Game_UI.ExportJson";

    void SetUp() override {
        LevelSceneFixture::SetUp();
        // Files an earlier test found missing are read again.
        engine::ArmatureDataManager::getInstance().removeAll();
        engine::LayoutReader::getInstance().purge();
    }

    void TearDown() override {
        LevelSceneFixture::TearDown();
        engine::ArmatureDataManager::getInstance().removeAll();
        engine::LayoutReader::getInstance().purge();
    }

    static void preloadLayout(const std::string& json) {
        TempResourceRoot root("hud-layout");
        ASSERT_TRUE(root.isActive());
        root.writeFile(kLayoutFile, json);
        ASSERT_NE(engine::LayoutReader::getInstance().widgetFromFile(kLayoutFile), nullptr);
    }

    static void preloadArmature(const std::string& path, const std::string& json) {
        TempResourceRoot root("hud-armature");
        ASSERT_TRUE(root.isActive());
        root.writeFile(path, json);
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance().addArmatureFileInfo(path));
    }

    // Every widget the HUD looks up, at known places: the top panel across
    // the top, the goal icon at (640, 1200), the pause button at (60, 1200),
    // the three skills along the bottom; star hosts on the bar.
    static void preloadHudLayout() {
        preloadLayout(R"({
  "root": { "type": "Panel", "name": "root", "size": [720, 1280], "children": [
    { "type": "Panel", "name": "main_goal", "position": [0, 1120], "size": [720, 160],
      "backgroundColor": [40, 30, 70, 255], "children": [
        { "type": "Label", "name": "main_level_l", "position": [200, 130], "text": "LV.?" },
        { "type": "Label", "name": "main_score", "position": [360, 130], "text": "?" },
        { "type": "AtlasLabel", "name": "AtlasLabel_num", "position": [640, 30], "text": "?",
          "itemWidth": 20, "itemHeight": 30, "pictures": { "charMap": "UI/no_font.png" } }
    ] },
    { "type": "ImageView", "name": "main_goal_pic", "position": [640, 1200], "size": [80, 80] },
    { "type": "Button", "name": "main_pause_bt", "position": [60, 1200], "size": [90, 90] },
    { "type": "LoadingBar", "name": "main_progress_bar", "position": [360, 1150], "size": [400, 20] },
    { "type": "ImageView", "name": "main_star1_1", "position": [300, 1150], "size": [40, 40] },
    { "type": "ImageView", "name": "main_star2_1", "position": [400, 1150], "size": [40, 40] },
    { "type": "ImageView", "name": "main_star3_1", "position": [500, 1150], "size": [40, 40] },
    { "type": "ImageView", "name": "main_star1_2", "position": [300, 1150], "size": [40, 40] },
    { "type": "ImageView", "name": "main_star2_2", "position": [400, 1150], "size": [40, 40] },
    { "type": "ImageView", "name": "main_star3_2", "position": [500, 1150], "size": [40, 40] },
    { "type": "ImageView", "name": "Image_40", "position": [360, 1150], "size": [10, 10] },
    { "type": "ImageView", "name": "main_skill1_pic", "position": [80, 120], "size": [80, 80] },
    { "type": "ImageView", "name": "main_skill2_pic", "position": [180, 120], "size": [80, 80] },
    { "type": "ImageView", "name": "main_skill3_pic", "position": [560, 120], "size": [80, 80] },
    { "type": "ImageView", "name": "main_skill1num_pic", "position": [110, 150], "size": [30, 30] },
    { "type": "ImageView", "name": "main_skill2num_pic", "position": [210, 150], "size": [30, 30] },
    { "type": "ImageView", "name": "main_skill3num_pic", "position": [590, 150], "size": [30, 30] },
    { "type": "Label", "name": "main_skill1_num", "position": [110, 150], "text": "?" },
    { "type": "Label", "name": "main_skill2_num", "position": [210, 150], "text": "?" },
    { "type": "Label", "name": "main_skill3_num", "position": [590, 150], "text": "?" },
    { "type": "Button", "name": "main_skill1_bt", "position": [110, 90], "size": [30, 30] },
    { "type": "Button", "name": "main_skill2_bt", "position": [210, 90], "size": [30, 30] },
    { "type": "Button", "name": "main_skill3_bt", "position": [590, 90], "size": [30, 30] },
    { "type": "Label", "name": "add5_cornnumber", "position": [660, 60], "text": "?" }
  ] }
})");
    }

    // A level 1 on a screen of that size, laid out as the launch does.
    DizurevevLayer* openHudOnScreen(const engine::Size& frame) {
        const ScreenLayout layout = ScreenLayout::decide(frame);
        engine::Director& director = engine::Director::getInstance();
        director.setFrameSize(frame);
        director.setDesignResolutionSize(720.f, 1280.f, layout.policy);
        GlobalData::sharedGlobalData()->applyScreenLayout(layout);
        return openHudOf(1);
    }

    static std::string textOf(const engine::Widget* widget) {
        if (auto* atlas = dynamic_cast<const engine::AtlasLabel*>(widget)) return atlas->getStringValue();
        if (auto* label = dynamic_cast<const engine::Label*>(widget)) return label->getText();
        return "<no text widget>";
    }
};
