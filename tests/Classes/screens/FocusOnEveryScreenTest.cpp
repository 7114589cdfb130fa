/*
 * Checks which controls the keyboard can reach on the menu, the map, the dialogs and the level's
 * end, and what Escape does on them. Each test brings up a screen, lets its entry animation
 * finish, and asks the focus navigator for the pressable nodes of the running scene. A dialog's
 * own buttons must be in that list and those of the screen beneath must not. Keys then go in
 * through the host's key calls, and the scene tree shows what closed or stayed.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Classes/screens/ScreenFixture.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/KeyNames.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "play/LevelDialogs.h"
#include "play/LevelEnd.h"
#include "screens/PapawsSelected.h"

using engine::KeyCode;

namespace {

// Stands in for the host's method: its signature "()Z" takes no arguments and returns a boolean,
// so the parameters go unused and 1 means true.
int answerYes(void*, const VorodHostValue*, int) { return 1; }

// The keyboard over the game's screens, as a host feeds it; the host has
// videos to offer, so every free-coins button shows.
class FocusOnEveryScreen : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        vorod_host_register("com/trovalink/OpMain", "callIsVideoReady", "()Z", answerYes, nullptr);
    }
    // Undoes SetUp in reverse order, so the stub answer does not outlast the test.
    void TearDown() override {
        vorod_host_unregister_all();
        ScreenFixture::TearDown();
    }

    static engine::FocusNavigator& focus() { return engine::Director::getInstance().getFocusNavigator(); }
    // Keeps the navigator's order, so comparing the whole list also checks the reading order. A
    // node without a name is listed by its tag, as in "tag 6001".
    static std::vector<std::string> pressables() {
        std::vector<std::string> names;
        for (const auto& p : focus().pressables(engine::Director::getInstance().getRunningScene())) {
            names.push_back(p.node->getName().empty() ? "tag " + std::to_string(p.node->getTag()) : p.node->getName());
        }
        return names;
    }
    static bool has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Two frames are enough for a move of the focus; callers pass more, from 30 to 90, where a
    // screen or dialog has to come or go.
    static void key(KeyCode code, int after = 2) {
        vorod_key_down(static_cast<int>(code), 0);
        vorod_key_up(static_cast<int>(code));
        frames(after);
    }
    static DizurevevLayer* level() {
        DizurevevScene* scene = DizurevevScene::findRunning();
        return scene ? scene->getGameLayer() : nullptr;
    }
    // Level 9 (no tutorial), ready for play.
    static DizurevevLayer* openLevelNine() {
        // Not fatal, because the function returns a value; the callers assert on the layer they
        // get back.
        EXPECT_EQ(vorod_open_level(9), 0);
        seconds(3.f);
        return level();
    }
};

} // namespace

TEST_F(FocusOnEveryScreen, TheMainMenuAndTheMapOfferTheirButtonsAndLevelsInReadingOrder) {
    openRoot(OneScene::kMainMenu);
    EXPECT_EQ(pressables(), (std::vector<std::string>{"btn_play", "btn_like", "btn_share", "btn_settings",
                                                      "CheckBox_music", "CheckBox_sound", "CheckBox_colourblind"}));
    key(KeyCode::Return);  // shows the ring on Play
    // The first Return only brought up the ring; this second one presses Play, and the 60 frames
    // let the map arrive.
    key(KeyCode::Return, 60);
    ASSERT_NE(OneScene::findRunning()->getLevelMap(), nullptr);
    const std::vector<std::string> map = pressables();
    EXPECT_EQ(map.front(), "btn_back") << "the bar over the list comes first";
    // A level's button carries the tag 6000 plus its number, so 6001 is level 1, which is open
    // here, and 6002 is the locked level 2.
    EXPECT_TRUE(has(map, "tag 6001"));
    EXPECT_FALSE(has(map, "tag 6002")) << "a locked level cannot be pressed";
    key(KeyCode::Escape, 30);
    EXPECT_NE(OneScene::findRunning()->getMainMenu(), nullptr) << "Escape on the map is the back key as ever";
}

TEST_F(FocusOnEveryScreen, TheMapsListScrollsToKeepTheFocusedLevelInView) {
    // Locked levels cannot take the focus, so enough are opened for the 20 steps below.
    UserData::sharedUserData()->SetUnlockLevel(40);
    openRoot(OneScene::kLevelMap);
    key(KeyCode::Down);  // the ring, on the bar
    int lastLevel = 0;
    for (int i = 0; i < 20; ++i) {
        key(KeyCode::Down);
        const engine::Node* focused = focus().focused();
        ASSERT_NE(focused, nullptr);
        // The tag gives the level: the first step must land on 6001, which is 1 = 0 + 1. A skipped
        // level, a repeated one or a node that is no level breaks the chain.
        const int levelShown = focused->getTag() - 6000;
        ASSERT_EQ(levelShown, lastLevel + 1) << "the ring walks the levels one by one";
        lastLevel = levelShown;
    }
    EXPECT_EQ(lastLevel, 20) << "more levels than one screen shows, each scrolled into view";
}

TEST_F(FocusOnEveryScreen, TheLevelStartDialogHidesTheMapAndEscapeClosesIt) {
    OneScene* root = openRoot(OneScene::kLevelStart);
    seconds(1.f);  // until its entry ends
    ASSERT_NE(root->getLevelMap()->getSelectedLayer(), nullptr);
    const std::vector<std::string> names = pressables();
    EXPECT_TRUE(has(names, "level_start_bt"));
    EXPECT_TRUE(has(names, "level_start_close_bt"));
    EXPECT_FALSE(has(names, "btn_back")) << "the map under the dialog is out of reach";
    key(KeyCode::Escape, 60);
    EXPECT_EQ(root->getLevelMap()->getSelectedLayer(), nullptr);
    EXPECT_NE(root->getLevelMap(), nullptr) << "only the dialog went";
}

TEST_F(FocusOnEveryScreen, EscapeClosesTheFreeCoinsDialogOverTheMap) {
    OneScene* root = openRoot(OneScene::kLevelMap);
    // In spite of its name, the call with this code is what brings up the free-coins dialog, seen
    // a second later.
    root->removeThisNode(OneScene::kFreeCoinsCode, root->getLevelMap());
    seconds(1.f);
    ASSERT_NE(root->getFreeCoinsDialog(), nullptr);
    const std::vector<std::string> names = pressables();
    EXPECT_TRUE(has(names, "btn_free"));
    EXPECT_TRUE(has(names, "btn_close"));
    EXPECT_FALSE(has(names, "btn_back"));
    key(KeyCode::Escape, 60);
    EXPECT_EQ(root->getFreeCoinsDialog(), nullptr);
    EXPECT_NE(root->getLevelMap(), nullptr);
}

TEST_F(FocusOnEveryScreen, EscapeDeclinesTheReviveAndLeavesTheResultDialogAsTheBackKeyDoes) {
    DizurevevLayer* hud = openLevelNine();
    ASSERT_NE(hud, nullptr);
    // Called directly, which spares the test from firing all of the level's shots.
    hud->getEnd().setAddBubblePannelVisible(true);  // out of shots: the loss offer
    seconds(1.f);
    ASSERT_NE(hud->getChildByTag(DizurevevLayer::kEndPromptTag), nullptr);
    EXPECT_TRUE(has(pressables(), "btn_close"));
    key(KeyCode::Escape, 60);
    EXPECT_EQ(hud->getChildByTag(DizurevevLayer::kEndPromptTag), nullptr) << "declined";
    // The result comes on the running scene.
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(scene->getChildByTag(DizurevevLayer::kResultDialogTag), nullptr) << "the result follows";

    seconds(2.f);
    const std::vector<std::string> result = pressables();
    EXPECT_TRUE(has(result, "btn_menu"));
    key(KeyCode::Escape, 30);
    EXPECT_NE(scene->getChildByTag(DizurevevLayer::kResultDialogTag), nullptr)
        << "the result dialog has no close: Escape is the back key, which it ignores";
    // The ignored key must not have opened the pause dialog behind the result either.
    EXPECT_EQ(hud->getDialogs().getPauseDialog(), nullptr);
}

TEST_F(FocusOnEveryScreen, ThePauseDialogsButtonsAndSwitchesAreAllInReach) {
    DizurevevLayer* hud = openLevelNine();
    ASSERT_NE(hud, nullptr);
    // P opens the pause dialog; the 90 frames carry it past its entry, until its buttons can be
    // pressed.
    key(KeyCode::P, 90);
    ASSERT_NE(hud->getDialogs().getPauseDialog(), nullptr);
    const std::vector<std::string> names = pressables();
    for (const char* name : {"Slider_music", "Slider_sound", "CheckBox_colour_blind", "btn_settings", "btn_resume",
                             "btn_restart", "btn_menu"}) {
        EXPECT_TRUE(has(names, name)) << name;
    }
    EXPECT_FALSE(has(names, "main_pause_bt")) << "the level screen under the dialog is out of reach";
}

TEST_F(FocusOnEveryScreen, TheGiftBoxOffersItsBoxAndButtonsAndEscapeClosesIt) {
    UserData::sharedUserData()->SetUnlockLevel(6);
    openRoot(OneScene::kLevelMap);
    // Set before the message is posted, since the message names no level. Level 6 is the lowest
    // that leads to the gift box.
    UserData::sharedUserData()->setCurLevel(6);
    post("selected_play_msg");  // the level continuation: above level 5, the gift box
    seconds(1.f);
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(scene->getChildByTag(OneScene::kGiftBoxTag), nullptr);
    const std::vector<std::string> names = pressables();
    EXPECT_TRUE(has(names, "btn_close"));
    EXPECT_TRUE(has(names, "btn_ADplay"));
    EXPECT_EQ(names.size(), 3u) << "and the box itself, a tap area";
    EXPECT_FALSE(has(names, "btn_back"));
    key(KeyCode::Escape, 30);
    EXPECT_EQ(scene->getChildByTag(OneScene::kGiftBoxTag), nullptr);
}
