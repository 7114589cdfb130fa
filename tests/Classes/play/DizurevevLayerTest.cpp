/*
 * Drives the level's HUD layer and checks its shots, tile goal, combo, score and sound cues. The
 * tests open a real level through the shared fixture, call the layer directly, and read back its
 * state, its label and the messages, sounds and analytics events recorded on the way. Boosts are
 * chosen before the level opens, and frames are run between calls where a sound needs time before
 * it can start again.
 */
#include <vector>

#include "Classes/play/LevelSceneFixture.h"
#include "board/VorodMapLayer.h"
#include "engine/scene/LabelAtlas.h"

namespace {

class LevelLayer : public LevelSceneFixture {
protected:
    // The boost goes into GlobalData first because opening the level takes it from there. The
    // result is null when the level does not open, so callers assert on it before use.
    DizurevevLayer* openHud(bool doublePoints = false) {
        GlobalData::sharedGlobalData()->setSlectedUiSkill(false, false, doublePoints);
        DizurevevScene* scene = openLevel(1);
        return scene ? scene->getGameLayer() : nullptr;
    }
};

TEST_F(LevelLayer, ReduceBubbleCountsTheShotPostsAndPlays) {
    DizurevevLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    hud->reduceBubble(1);
    EXPECT_EQ(hud->getLaveBubbleNum(), 24);
    EXPECT_EQ(hud->getHud().getShotsLabel()->getString(), "24");
    EXPECT_EQ(countMessages("shoot_the_first_bubble"), 1);
    EXPECT_EQ(countSounds(soundPath("shoot")), 1);

    // A refresh after shots were added posts again but counts nothing.
    runFrames(6);
    hud->reduceBubble(0);
    EXPECT_EQ(hud->getLaveBubbleNum(), 24);
    EXPECT_EQ(countMessages("shoot_the_first_bubble"), 2);
}

TEST_F(LevelLayer, TileGoalCountsUncoveredTilesBeforeEachShot) {
    DizurevevScene* scene = openLevel(2);
    ASSERT_NE(scene, nullptr);
    DizurevevLayer* hud = scene->getGameLayer();
    ASSERT_EQ(hud->getEnd().getGoalType(), 0);
    const std::vector<DOWNDATA>& tiles = LevelPapasData::getInstance()->tileList;
    // The first two tiles are indexed below, so a shorter list must stop the test here.
    ASSERT_GE(tiles.size(), 2u);
    hud->reduceBubble(1);
    EXPECT_EQ(hud->getEnd().getGainGoalNumber(), 0);

    // Two tiles lose the bubbles over them; the count follows at the next shot only.
    hud->getMapLayer()->clearCell(tiles[0].x, tiles[0].y);
    hud->getMapLayer()->clearCell(tiles[1].x, tiles[1].y);
    EXPECT_EQ(hud->getEnd().getGainGoalNumber(), 0);
    hud->reduceBubble(1);
    EXPECT_EQ(hud->getEnd().getGainGoalNumber(), 2);
}

TEST_F(LevelLayer, ShotsLabelTakesTheLookOfTheFirstEntryAboveTheShotsLeft) {
    DizurevevLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    const struct {
        int shotsLeft;
        engine::Color3B color;
        float scale;
    } cases[] = {
        {10, {255, 255, 255}, 1.0f}, {8, {255, 255, 255}, 1.0f}, {7, {255, 170, 60}, 1.1f},
        {4, {255, 170, 60}, 1.1f},   {3, {255, 80, 80}, 1.2f},   {0, {255, 80, 80}, 1.2f},
    };
    for (const auto& c : cases) {
        // The call takes the number of shots to spend, so the target becomes a difference: 25 to
        // 10 spends 15, then 2, 1, 3, 1 and 3. The cases run downwards to keep it positive and sit
        // on both sides of the two steps, 8 to 7 and 4 to 3.
        hud->reduceBubble(hud->getLaveBubbleNum() - c.shotsLeft);
        const engine::LabelAtlas* label = hud->getHud().getShotsLabel();
        EXPECT_EQ(label->getString(), std::to_string(c.shotsLeft));
        EXPECT_TRUE(label->getColor() == c.color) << c.shotsLeft;
        EXPECT_FLOAT_EQ(label->getScaleX(), c.scale) << c.shotsLeft;
        EXPECT_FLOAT_EQ(label->getScaleY(), c.scale) << c.shotsLeft;
    }
}

TEST_F(LevelLayer, ScoreTakesTheComboAndTheDoublePointsOnlyForPops) {
    // Pop points are multiplied by the combo, with 0 counting as 1, then doubled by the boost: 5 x
    // 3 x 2 = 30. Jar points are added as they are: 300 x 2 + 200 = 800. The first case beyond the
    // range would reach 8589934592.
    const struct {
        bool doublePoints;
        int combo;
        int popPoints, jarPoints;
        int score;
    } cases[] = {
        {false, 0, 5, 0, 5},      {false, 1, 5, 0, 5},        {false, 3, 5, 0, 15},
        {true, 3, 5, 0, 30},      {true, 0, 20, 0, 40},       {true, 4, 0, 1000, 1000},
        {false, 2, 300, 200, 800},
        // Points beyond the int range stop at its top.
        {true, 4, 1073741824, 0, 2147483647}, {false, 0, 2147483647, 2147483647, 2147483647},
    };
    for (const auto& c : cases) {
        // A new level for each case starts the score from zero again.
        DizurevevLayer* hud = openHud(c.doublePoints);
        ASSERT_NE(hud, nullptr);
        hud->gameComb(c.combo);
        if (c.popPoints) hud->addScore(c.popPoints, engine::Vec2(), nullptr);
        if (c.jarPoints) hud->addBigScore(c.jarPoints, engine::Vec2());
        EXPECT_EQ(hud->getScore(), c.score) << c.doublePoints << " x" << c.combo;
        engine::Director::getInstance().reset();
    }
}

TEST_F(LevelLayer, OnlyTheFifthComboInARowPlaysItsSound) {
    DizurevevLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    // The combo passes 5 once on its way to 7; a sound for 5 and above would be counted three
    // times. The frames in between keep a repeat from being lost in the gap between two starts of
    // one file.
    for (int combo = 1; combo <= 7; ++combo) {
        hud->gameComb(combo);
        runFrames(6);
    }
    hud->gameComb(0);
    EXPECT_EQ(hud->getComboMultiplier(), 0);
    EXPECT_EQ(countSounds(soundPath("5combo")), 1);
}

TEST_F(LevelLayer, SoundCuesPlayTheirEffectsAndSkillCuesReportTheProp) {
    DizurevevLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    const struct {
        void (SoundCues::*cue)();
        const char* sound;
    } cases[] = {
        {&SoundCues::musicBubbleRemove, "eliminate"},
        {&SoundCues::musicShotNotRemove, "noeliminate"},
        {&SoundCues::musicBubbleDownToBucket, "b_drop_green"},
        {&SoundCues::musicCollodeBucket, "canhit"},
        {&SoundCues::musicCollideMao, "b_hit_maoqiu1"},
        {&SoundCues::musicShotLaveBubble, "bonus"},
        {&SoundCues::musicGemBreak, "gembreak"},
        {&SoundCues::musicRockRemove, "rock"},
        {&SoundCues::musicLightBubbleSpark, "lightning"},
        {&SoundCues::musicBlackHoleBlast, "blackhole"},
        {&SoundCues::musicBombExplode, "bomb"},
        {&SoundCues::musicFlameBubble, "fire"},
        {&SoundCues::musicCaiqiuBubble, "item_color"},
        {&SoundCues::musicBubbleHitWall, "wallhit"},
        {&SoundCues::musicSwitchBubble, "switch"},
        {&SoundCues::musicComplete, "complete"},
        {&SoundCues::musicFireEndBubbleSpark, "fire_end"},
        {&SoundCues::musicStarBegin, "starbegin"},
    };
    for (const auto& c : cases) {
        const std::string path = soundPath(c.sound);
        ASSERT_FALSE(path.empty()) << c.sound;
        // The level may already have played the same file, so the check is on the increase.
        const int before = countSounds(path);
        (hud->getSounds().*c.cue)();
        // Past the catalogue's gap between two starts of one file; the bomb's
        // sound leaves its queue on a frame.
        runFrames(6);
        EXPECT_EQ(countSounds(path), before + 1) << c.sound;
    }
    // Each prop's event carries its own id as its label.
    for (const char* prop : {"prop_bomb", "prop_fire", "prop_rainbow"}) {
        // The full match must occur once, and so must the bare name below, so an extra event with
        // another label or value fails the test.
        int sent = 0;
        for (const auto& record : umeng::MobClickCpp::records())
            sent += record.kind == "event" && record.name == prop && record.label == prop && record.value == 1;
        EXPECT_EQ(sent, 1) << prop;
        EXPECT_EQ(countAnalytics("event", prop), 1) << prop;
    }
}

} // namespace
