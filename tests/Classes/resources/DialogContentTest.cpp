// The level's dialogs find their widgets, actions and animations by name; a
// name that drifts leaves a button dead or a dialog that never closes (its
// "Remove" action would end at once). These tests hold the shipped layouts
// and animations to the names the dialogs use.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/UiConfig.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutParser.h"
#include "engine/ui/LayoutTimeline.h"
#include "engine/ui/WidgetDescription.h"

using namespace engine;

namespace {

// Points the process-wide resource root at the source tree's Resources folder, so the tests read
// the shipped files, and puts the earlier root back afterwards. If the root cannot be set, the
// fatal assertion in SetUp keeps the test body from running.
struct DialogContentTest : ::testing::Test {
    std::string previousRoot;
    void SetUp() override {
        previousRoot = FileUtils::getInstance().getResourceRoot();
        ASSERT_TRUE(FileUtils::getInstance().setResourceRoot((std::filesystem::path(VOROD_SOURCE_DIR) / "Resources").string()));
    }
    void TearDown() override {
        // The configuration is a singleton that one of the tests loads; destroying it here keeps
        // that content from reaching the next test.
        UiConfig::destroyInstance();
        if (!previousRoot.empty()) FileUtils::getInstance().setResourceRoot(previousRoot);
    }
};

// Searches depth first, a widget before its children, and returns the first match, or null when
// the name is nowhere in the tree. The result points into the tree that was passed in, so it is
// good only while the document that owns that tree lives.
const WidgetDescription* findNamed(const WidgetDescription& widget, const std::string& name) {
    if (widget.name == name) return &widget;
    for (const WidgetDescription& child : widget.children) {
        if (const WidgetDescription* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

// The path is relative to the resource root and is passed a second time beside the text. Callers
// must check for null before they touch the root.
std::shared_ptr<const LayoutDocument> load(const std::string& file) {
    return LayoutParser::parse(FileUtils::getInstance().getStringFromFile(file), file);
}

} // namespace

TEST_F(DialogContentTest, EveryDialogLayoutHasTheWidgetsAndActionsItsDialogUses) {
    // One row for each layout file, with the names that must be found in it. An empty action list,
    // as for the revive and rating dialogs, means that only the widgets are checked.
    struct Expected {
        std::string file;
        std::vector<std::string> widgets;
        std::vector<std::string> actions;
    };
    const std::vector<Expected> layouts = {
        {"UI/Victory_UI.ExportJson",
         {"btn_continue", "btn_restart", "btn_menu", "win_panel", "Panel_btn_continue", "Panel_star", "win_1star",
          "win_2star", "win_3star", "win_1star_2", "win_2star_2", "win_3star_2", "AtlasLabel_score"},
         {"Add", "star", "on", "Remove"}},
        {"UI/Fail_UI.ExportJson", {"btn_restart", "btn_menu", "lose_panel", "Panel_btn_restart", "AtlasLabel_score"},
         {"Add", "Remove"}},
        {"UI/Paused_UI.ExportJson",
         {"btn_menu", "btn_restart", "btn_resume", "Slider_music", "Slider_sound", "CheckBox_colour_blind", "paused_panel",
          "Panel_btn_menu"},
         {"Add", "Remove"}},
        {"UI/Revive_UI.ExportJson", {"btn_free", "btn_close", "reborn_btn_buy", "btn_coins", "btn_add", "AtlasLabel_coins"}, {}},
        {"UI/FiveStar_UI.ExportJson", {"btn_rate", "btn_close", "rate", "reborn"}, {}},
        {"UI/guidUi_1.json",
         {"guid_pannal_root", "guid_main_pannel", "guid_main_pannel_pic", "guid_notice", "guid_skip_pic", "guid_finger_flag"},
         {"Add", "Remove"}},
    };
    for (const Expected& layout : layouts) {
        auto document = load(layout.file);
        ASSERT_NE(document, nullptr) << layout.file;
        // A missing name does not stop the loop, so one run reports them all. The document above
        // is asserted instead, because without it there is no tree to search.
        for (const std::string& name : layout.widgets) {
            EXPECT_NE(findNamed(document->root, name), nullptr) << layout.file << ": " << name;
        }
        for (const std::string& name : layout.actions) {
            bool found = false;
            for (const auto& action : document->actions) found = found || action->getName() == name;
            EXPECT_TRUE(found) << layout.file << ": action " << name;
        }
    }
}

TEST_F(DialogContentTest, EveryTutorialPageOfTheConfigurationIsAWidgetOfTheGuideLayout) {
    ASSERT_TRUE(UiConfig::getInstance()->InitUiConfig("UI/ui_cfg.json"));
    auto document = load("UI/guidUi_1.json");
    ASSERT_NE(document, nullptr);
    bool finger = false;
    for (const GUIDPARAM& guide : UiConfig::getInstance()->guidParams) {
        for (const GUIDPAGE& page : guide.picarray) {
            // This name is only noted, not looked up among the widgets. The flag is checked after
            // the loops, so a configuration that no longer has such a page fails too.
            if (page.picname == "guid_finger") {
                finger = true;
                continue;
            }
            EXPECT_NE(findNamed(document->root, page.picname), nullptr) << "level " << guide.level << ": " << page.picname;
        }
    }
    // Level 1 lets the player shoot under its tutorial.
    EXPECT_TRUE(finger);
}

TEST_F(DialogContentTest, TheStarBurstAndTheFingerPlayTheirMovements) {
    ArmatureDataManager& armatures = ArmatureDataManager::getInstance();
    ASSERT_TRUE(armatures.addArmatureFileInfo("tx_effect/tx_win_star/tx_win_star.ExportJson"));
    ASSERT_TRUE(armatures.addArmatureFileInfo("UI/UI/Guid/tutorialFinger/tutorialFinger.ExportJson"));
    // The first pair names its type so that the compiler can deduce the type of the list; the
    // second is then built to match. Both files must have been added above before their armatures
    // can be found by name.
    for (const auto& [name, movement] : {std::pair{"tx_win_star", "tx_win_star_Light"}, {"tutorialFinger", "add"}}) {
        auto data = armatures.getArmatureData(name);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_NE(data->findMovement(movement), nullptr) << name << ": " << movement;
    }
}
