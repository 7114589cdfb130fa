/*
 * Checks the HUD as a player sees it: texts, star marks, skill slots, button touches and its place
 * on screens of different shapes. The tests put a small layout with known positions into the
 * cache, open a level that builds its HUD from it, change the score, stock or screen, and compare
 * the widgets with the configuration or with worked positions. The layout has to be cached before
 * the level opens.
 */
#include <string>

#include "Classes/play/HudFixture.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/UILayer.h"
#include "play/ScoreLabelMaker.h"

namespace {

class HudLevel : public HudFixture {
protected:
    // The frames after the press let it be handled before the release arrives.
    static void tap(const engine::Vec2& point) {
        engine::Director& director = engine::Director::getInstance();
        director.queueTouch(engine::TouchPhase::Began, 0, point);
        runFrames(3);
        director.queueTouch(engine::TouchPhase::Ended, 0, point);
        runFrames(3);
    }

    // The last match wins, so the newest label is found as long as children keep the order they
    // were added in. The shots counter is a LabelAtlas too, but stands on layer 10 and is passed
    // over. Null means that no points are showing.
    static engine::LabelAtlas* newestScoreLabel(const DizurevevLayer* hud) {
        engine::LabelAtlas* newest = nullptr;
        for (engine::Node* child : hud->getChildren()) {
            auto* label = dynamic_cast<engine::LabelAtlas*>(child);
            if (label && child->getLocalZOrder() == 9) newest = label;
        }
        return newest;
    }
};

TEST_F(HudLevel, ShowsTheLevelItsGoalAndScoreAndTagsTheButtons) {
    preloadHudLayout();
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    const HudWidgets& w = hud->getHud().getHudWidgets();
    const UiConfig& config = *UiConfig::getInstance();

    // These pointers are used unchecked below, so a missing widget must stop the test here.
    ASSERT_TRUE(w.pauseButton && w.levelCaption && w.add5Price && w.goalCounter && w.score && w.goalIcon);
    EXPECT_EQ(w.pauseButton->getTag(), 2061);
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_TRUE(w.buyButtons[slot] && w.skillIcons[slot] && w.starMarks[slot]);
        EXPECT_EQ(w.buyButtons[slot]->getTag(), 2062 + slot);
        EXPECT_EQ(w.skillIcons[slot]->getTag(), 2067 + slot);
        EXPECT_FALSE(w.starMarks[slot]->isVisible());
    }
    EXPECT_FLOAT_EQ(w.skillIcons[0]->getScaleX(), config.mainSkill.fscal);
    EXPECT_FLOAT_EQ(w.skillIcons[2]->getScaleX(), config.mainSkill.tscal);

    const auto* caption = dynamic_cast<const engine::Label*>(w.levelCaption);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getText(), "LV.1");
    EXPECT_EQ(caption->getFontName(), config.mainLvParam.fonttype);
    EXPECT_FLOAT_EQ(caption->getFontSize(), static_cast<float>(config.mainLvParam.fontsize));
    EXPECT_EQ(caption->getColor().r, config.mainLvParam.colorr);
    EXPECT_EQ(textOf(w.add5Price), std::to_string(config.mainAdd5.goldnumber));
    EXPECT_EQ(textOf(w.goalCounter), "0:" + std::to_string(hud->getEnd().getGoalNumber()));
    EXPECT_EQ(textOf(w.score), "0");
    EXPECT_FLOAT_EQ(w.goalIcon->getScaleX(), hud->getEnd().getGoalMap().scal);

    // Level 1's stars stand at 1500, 4000 and 7000.
    hud->addBigScore(2000, engine::Vec2(360.f, 300.f));
    hud->getEnd().addGainGoalNumber(2);
    runFrames(1);
    EXPECT_EQ(textOf(w.score), "2000");
    EXPECT_EQ(textOf(w.goalCounter), "2:" + std::to_string(hud->getEnd().getGoalNumber()));
    // 2000 points lie past the first star at 1500 and short of the second at 4000, so one star
    // shows.
    EXPECT_TRUE(hud->getHud().getStarProgress().isShown(1));
    EXPECT_FALSE(hud->getHud().getStarProgress().isShown(2));
    EXPECT_FLOAT_EQ(dynamic_cast<engine::LoadingBar*>(w.progressBar)->getPercent(), 39.f);
}

TEST_F(HudLevel, SkillStocksShowNeverBelowZeroWithTheBuyButtonForAnEmptySlot) {
    preloadHudLayout();
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    const SELECTEDSKILL& skills = UiConfig::getInstance()->mainSkill;
    const struct {
        int skill;
        int stock;
        const char* shown;
        bool inStock;
    } slots[] = {{skills.first, -2, "0", false}, {skills.second, 0, "0", false}, {skills.three, 3, "3", true}};
    // The configuration decides which skill sits in which slot, so stock is stored by the
    // configured id and the result is read by slot.
    for (const auto& slot : slots) GlobalData::sharedGlobalData()->SetXXSkillNum(slot.skill, slot.stock);
    hud->getHud().refreshShow();
    const HudWidgets& w = hud->getHud().getHudWidgets();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(textOf(w.skillNumbers[k]), slots[k].shown) << k;
        EXPECT_EQ(w.skillNumbers[k]->isVisible(), slots[k].inStock) << k;
        EXPECT_EQ(w.skillBadges[k]->isVisible(), slots[k].inStock) << k;
        EXPECT_EQ(w.buyButtons[k]->isVisible(), !slots[k].inStock) << k;
        EXPECT_EQ(w.buyButtons[k]->isEnabled(), !slots[k].inStock) << k;
    }
}

TEST_F(HudLevel, AHudButtonShrinksUnderTheFingerAndKeepsTheTouchFromTheBoard) {
    preloadHudLayout();
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    // The board has to be ready, or the second touch could not fire a shot.
    ASSERT_TRUE(runUntilReady(hud, 20.f));
    runFrames(30);
    engine::Widget* pause = hud->getHud().getHudWidgets().pauseButton;
    const engine::Vec2 onPause(60.f, 1200.f);
    const int shots = hud->getLaveBubbleNum();

    engine::Director& director = engine::Director::getInstance();
    director.queueTouch(engine::TouchPhase::Began, 0, onPause);
    runFrames(3);
    // Read while the finger is still down, because the release restores the scale.
    EXPECT_EQ(hud->getHud().getUiLayer()->getTouchedWidget(), pause);
    EXPECT_FLOAT_EQ(pause->getScaleX(), 0.8f);
    director.queueTouch(engine::TouchPhase::Ended, 0, onPause);
    runFrames(3);
    EXPECT_FLOAT_EQ(pause->getScaleX(), 1.f);
    EXPECT_EQ(hud->getLaveBubbleNum(), shots);

    // Without the button the same touch is the board's: it aims there and fires.
    pause->setVisible(false);
    tap(onPause);
    EXPECT_EQ(hud->getLaveBubbleNum(), shots - 1);
}

TEST_F(HudLevel, TheHudStandsOverTheBoardColumnOnEveryScreen) {
    // On 1536 x 2048 the scale is 2048 / 1280 = 1.6, so the screen is 960 units wide and the
    // 720-unit column starts at (960 - 720) / 2 = 120. On 720 x 1560 the screen is 280 units
    // taller than the layout.
    const struct {
        engine::Size frame;
        float columnX;   // the board column's left edge
        float panelTop;  // the top of the screen
    } screens[] = {
        {{720.f, 1280.f}, 0.f, 1280.f},
        // 4:3: the column stands centred in a 960-unit-wide screen.
        {{1536.f, 2048.f}, 120.f, 1280.f},
        // Taller than 9:16: the top panel follows the top edge; the skills stay at the bottom.
        {{720.f, 1560.f}, 0.f, 1560.f},
    };
    for (const auto& screen : screens) {
        preloadHudLayout();
        DizurevevLayer* hud = openHudOnScreen(screen.frame);
        ASSERT_NE(hud, nullptr);
        const HudWidgets& w = hud->getHud().getHudWidgets();
        EXPECT_FLOAT_EQ(hud->getHud().getUiLayer()->getPositionX(), screen.columnX);
        EXPECT_FLOAT_EQ(hud->getMapLayer()->getPositionX(), screen.columnX);
        // The panel is 160 high, so this is its top left corner, which shows both the column's
        // shift and the panel's rise.
        const engine::Vec2 panel = w.topPanel->convertToWorldSpace(engine::Vec2(0.f, 160.f));
        EXPECT_FLOAT_EQ(panel.x, screen.columnX);
        EXPECT_FLOAT_EQ(panel.y, screen.panelTop);
        EXPECT_FLOAT_EQ(w.skillIcons[0]->convertToWorldSpace(engine::Vec2(40.f, 40.f)).y, 120.f);

        // Goal items land on the icon's centre.
        const engine::Vec2 target = hud->getHud().getTargetPosition();
        // On the 4:3 screen this is (760, 1200), and on the tall one (640, 1480).
        EXPECT_FLOAT_EQ(target.x, screen.columnX + 640.f) << screen.frame.width;
        EXPECT_FLOAT_EQ(target.y, screen.panelTop - 80.f) << screen.frame.width;

        // Points show where the board earned them, with the combo in them.
        hud->gameComb(3);
        // 5 points at combo 3 show as 15. The position is relative to the board column, so on the
        // 4:3 screen the label stands at 120 + 100 = 220.
        hud->addScore(5, engine::Vec2(100.f, 500.f), nullptr);
        const engine::LabelAtlas* label = newestScoreLabel(hud);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "15");
        EXPECT_FLOAT_EQ(label->getPositionX(), screen.columnX + 100.f);
        EXPECT_FLOAT_EQ(label->getPositionY(), 500.f);
        engine::Director::getInstance().reset();
        // GlobalData was given this screen's layout, so it is dropped before the next screen.
        GlobalData::destroyInstance();
    }
}

TEST_F(HudLevel, WithoutAGoalIconItemsFlyToTheMiddleOfTheTopPanel) {
    // With the top panel alone in the layout, the other widgets are missing and the level must
    // still open.
    preloadLayout(R"({ "root": { "type": "Panel", "size": [720, 1280], "children": [
        { "type": "Panel", "name": "main_goal", "position": [0, 1120], "size": [720, 160] } ] } })");
    DizurevevLayer* hud = openHudOnScreen(engine::Size(1536.f, 2048.f));
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getHud().getHudWidgets().goalIcon, nullptr);
    const engine::Vec2 target = hud->getHud().getTargetPosition();
    // Half the panel's width plus the column's 120 gives 480; half its height above 1120 gives
    // 1200.
    EXPECT_FLOAT_EQ(target.x, 120.f + 360.f);
    EXPECT_FLOAT_EQ(target.y, 1200.f);
}

} // namespace
