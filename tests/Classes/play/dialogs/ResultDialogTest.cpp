/*
 * Checks the dialog that ends a level, for a win and for a loss. A test builds a LevelOutcome, has
 * the fixture show the dialog made from it, then moves time on with runSeconds and presses buttons
 * or sends single touch events. It reads back widget states, counts of sounds, messages and
 * analytics events, and the live sound switch beside the stored one. Both switches are shared
 * singletons, so the tests about music set the switch before they show a dialog.
 */
#include <algorithm>
#include <string>

#include "Classes/play/dialogs/DialogFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "play/dialogs/VorodFinallyGame.h"

namespace {

class ResultDialogTest : public DialogFixture {
protected:
    // The level is fixed at 3, the number the analytics check expects back. The goal and the
    // missing amounts keep their defaults, so a test about what a loss lacked fills its own
    // LevelOutcome.
    VorodFinallyGame* showResult(bool won, int score, int stars) {
        LevelOutcome outcome;
        outcome.level = 3;
        outcome.result = won ? LevelOutcome::Result::Won : LevelOutcome::Result::Lost;
        outcome.score = score;
        outcome.stars = stars;
        return show(VorodFinallyGame::create(outcome));
    }
};

TEST_F(ResultDialogTest, TwoStarsStartTheirBurstsAtPointTwoAndPointSevenSeconds) {
    SoundControl::sharedSoundControl()->SetIsSoundOn(true);
    VorodFinallyGame* result = showResult(true, 1234, 2);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->widget("win_1star")->isVisible());
    EXPECT_TRUE(result->widget("win_2star")->isVisible());
    EXPECT_FALSE(result->widget("win_3star")->isVisible());
    EXPECT_FALSE(result->widget("btn_restart")->isEnabled());
    // A burst is sampled 0.05 s before and after it is due: none at 0.15 s, one at 0.25 s, still
    // one at 0.65 s, two at 0.75 s. The sample at 2 s shows that no third burst follows.
    const struct {
        float at;
        int bursts;
    } timeline[] = {{0.15f, 0}, {0.25f, 1}, {0.65f, 1}, {0.75f, 2}, {2.f, 2}};
    // The clock starts one 60 Hz frame in. The marks count from the start, so a turn runs just the
    // difference: 0.25 - 0.15 = 0.10 s for the second.
    float now = 1.f / 60.f;
    for (const auto& point : timeline) {
        runSeconds(point.at - now);
        now = point.at;
        EXPECT_EQ(result->getBurstCount(), point.bursts) << "at " << point.at << " s";
    }
    EXPECT_EQ(countSounds(soundPath("star1")), 1);
    EXPECT_EQ(countSounds(soundPath("star2")), 1);
    EXPECT_EQ(countSounds(soundPath("star3")), 0);
    // Finish of level 3 with its event; one more result shown.
    EXPECT_EQ(countAnalytics("finishLevel", "3"), 1);
    EXPECT_EQ(countAnalytics("event", "win_level"), 1);
    EXPECT_EQ(GlobalData::sharedGlobalData()->getGameResut(), 1);
    // Music is off while the dialog is up and comes back when it goes, even untouched.
    EXPECT_FALSE(SoundControl::sharedSoundControl()->GetIsSoundOn());
    // No button was touched, so only the removal itself can bring the switch back.
    result->removeFromParent();
    EXPECT_TRUE(SoundControl::sharedSoundControl()->GetIsSoundOn());
}

// The music goes quiet while the dialog shows, but the player's stored switch
// never changes: a game killed meanwhile comes back with its music.
TEST_F(ResultDialogTest, TheQuietWhileItShowsIsNeverStored) {
    for (const bool playerMusic : {true, false}) {
        SCOPED_TRACE(playerMusic);
        // Set once for both dialogs of the inner loop: the loss dialog starts from what the win
        // dialog restored, so a switch left wrong by the first carries into the second.
        SoundControl::sharedSoundControl()->SetIsSoundOn(playerMusic);
        for (const bool won : {true, false}) {
            VorodFinallyGame* result = showResult(won, 80, won ? 1 : 0);
            ASSERT_NE(result, nullptr);
            EXPECT_FALSE(SoundControl::sharedSoundControl()->GetIsSoundOn());
            EXPECT_FALSE(SoundControl::sharedSoundControl()->getMusicPlaying());
            EXPECT_EQ(UserData::sharedUserData()->GetIsSoundOn(), playerMusic);
            // Only the touch down is sent, so the restore is checked without a full press. The
            // removal after it must leave the switch alone; with playerMusic false neither step
            // may turn it on.
            result->onButton(result->widget("btn_menu"), engine::TouchEventType::Began);
            EXPECT_EQ(SoundControl::sharedSoundControl()->GetIsSoundOn(), playerMusic);
            result->removeFromParent();
            EXPECT_EQ(SoundControl::sharedSoundControl()->GetIsSoundOn(), playerMusic);
            EXPECT_EQ(UserData::sharedUserData()->GetIsSoundOn(), playerMusic);
        }
    }
}

TEST_F(ResultDialogTest, TwoQuickPressesActOnlyOnTheFirstAndPostAfterRemove) {
    VorodFinallyGame* result = showResult(true, 500, 1);
    ASSERT_NE(result, nullptr);
    // The dialog leaves its parent when Remove ends, and the test still reads it after that. This
    // reference keeps it alive until the release at the end.
    result->retain();
    press(result, "btn_continue");
    // Comes while the first press is still being carried out and must be dropped whole: no menu
    // message later, and one button sound, not two.
    press(result, "btn_menu");
    EXPECT_EQ(countMessages("result_next_msg"), 0) << "posted only when Remove has ended";
    runSeconds(1.f);
    EXPECT_EQ(countMessages("result_next_msg"), 1);
    EXPECT_EQ(countMessages("result_menu_msg"), 0);
    EXPECT_EQ(result->getParent(), nullptr);
    EXPECT_EQ(countSounds(soundPath("btn")), 1);
    result->release();
}

TEST_F(ResultDialogTest, ALossShowsTheFailLayoutAndTheMusicComesBackOnATouch) {
    SoundControl::sharedSoundControl()->SetIsSoundOn(true);
    VorodFinallyGame* result = showResult(false, 80, 0);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->isWin());
    EXPECT_NE(result->widget("lose_panel"), nullptr);
    EXPECT_FALSE(SoundControl::sharedSoundControl()->GetIsSoundOn());
    EXPECT_EQ(countAnalytics("event", "fail_level"), 1);
    result->onButton(result->widget("btn_restart"), engine::TouchEventType::Began);
    EXPECT_TRUE(SoundControl::sharedSoundControl()->GetIsSoundOn());
    result->onButton(result->widget("btn_restart"), engine::TouchEventType::Ended);
    runSeconds(1.f);
    EXPECT_EQ(countMessages("result_replay_msg"), 1);
}

TEST_F(ResultDialogTest, ALossShowsWhatWasMissingFromItsOutcome) {
    // The counts follow from the numbers: 10 needed with 2 missing reads "8 / 10", and a score of
    // 1200 that is 300 short reads "1200 / 1500".
    const struct {
        int goalType, goalNumber, missingItems, missingPoints, score;
        const char* picture; // the goal icon shown, "" for none
        bool star;           // the first star shown instead
        const char* count;
        const char* line;
    } cases[] = {
        {0, 10, 2, 0, 900, "UI/UI/goal/goal_star.png", false, "8 / 10", "Star tiles still covered: 2"},
        {1, 16, 13, 0, 400, "UI/UI/goal/goal_blue.png", false, "3 / 16", "Bubbles of this colour still needed: 13"},
        {2, 5, 1, 0, 3000, "UI/UI/goal/goal_cat.png", false, "4 / 5", "Gems still unbroken: 1"},
        // The goal reached below the first star.
        {1, 16, 0, 300, 1200, "", true, "1200 / 1500", "Points short of a star: 300"},
        // Nothing known to be missing: no line.
        {1, 16, 0, 0, 500, "", false, "", ""},
    };
    for (const auto& c : cases) {
        LevelOutcome outcome;
        outcome.level = 3;
        outcome.result = LevelOutcome::Result::Lost;
        outcome.score = c.score;
        outcome.missing.goalItems = c.missingItems;
        outcome.missing.points = c.missingPoints;
        outcome.goal = {c.goalType, c.goalNumber, c.picture, 1.f};
        VorodFinallyGame* result = show(VorodFinallyGame::create(outcome));
        ASSERT_NE(result, nullptr);
        auto* icon = dynamic_cast<engine::ImageView*>(result->widget("lose_goal_pic"));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->isVisible(), std::string(c.picture) != "") << c.line;
        if (icon->isVisible()) {
            ASSERT_NE(icon->getTexture(), nullptr) << c.picture;
            const std::string path = icon->getTexture()->getPath();
            const std::string wanted = c.picture;
            // Compares only the tail, since the loaded path may have the resource root in front:
            // of 60 characters, the last 24 for goal_star.png. The min keeps the start from
            // wrapping below zero on a shorter path, where substr would throw.
            EXPECT_EQ(path.substr(path.size() - std::min(path.size(), wanted.size())), wanted);
        }
        EXPECT_EQ(result->widget("lose_star_pic")->isVisible(), c.star) << c.line;
        auto* count = dynamic_cast<engine::Label*>(result->widget("lose_goal_count"));
        auto* line = dynamic_cast<engine::Label*>(result->widget("lose_missing"));
        ASSERT_TRUE(count && line);
        EXPECT_EQ(count->getText(), c.count);
        EXPECT_EQ(line->getText(), c.line);
        EXPECT_EQ(result->getMissingText(), c.line);
        result->removeFromParent();
    }
}

} // namespace
