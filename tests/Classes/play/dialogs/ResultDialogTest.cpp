#include "Classes/play/dialogs/DialogFixture.h"
#include "play/dialogs/VorodFinallyGame.h"

namespace {

class ResultDialogTest : public DialogFixture {
protected:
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
    const struct {
        float at;
        int bursts;
    } timeline[] = {{0.15f, 0}, {0.25f, 1}, {0.65f, 1}, {0.75f, 2}, {2.f, 2}};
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
    result->removeFromParent();
    EXPECT_TRUE(SoundControl::sharedSoundControl()->GetIsSoundOn());
}

// The music goes quiet while the dialog shows, but the player's stored switch
// never changes: a game killed meanwhile comes back with its music.
TEST_F(ResultDialogTest, TheQuietWhileItShowsIsNeverStored) {
    for (const bool playerMusic : {true, false}) {
        SCOPED_TRACE(playerMusic);
        SoundControl::sharedSoundControl()->SetIsSoundOn(playerMusic);
        for (const bool won : {true, false}) {
            VorodFinallyGame* result = showResult(won, 80, won ? 1 : 0);
            ASSERT_NE(result, nullptr);
            EXPECT_FALSE(SoundControl::sharedSoundControl()->GetIsSoundOn());
            EXPECT_FALSE(SoundControl::sharedSoundControl()->getMusicPlaying());
            EXPECT_EQ(UserData::sharedUserData()->GetIsSoundOn(), playerMusic);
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
    result->retain();
    press(result, "btn_continue");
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

} // namespace
