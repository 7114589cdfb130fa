/*
 * Checks the pause dialog's slider, buttons and colour-blind box against the stored settings,
 * recorded sounds, analytics and posted messages. Tests that only need widget state create the
 * dialog without a parent. The others show it in the running scene and let simulated time pass,
 * because its buttons respond only after the Add animation and an answer is posted only after the
 * Remove animation.
 */
#include "Classes/play/dialogs/DialogFixture.h"
#include "board/ColourSymbols.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "play/dialogs/VorodLullGame.h"

namespace {

class PauseDialogTest : public DialogFixture {};

TEST_F(PauseDialogTest, ASliderSnapsToAnEndAndSwitchesItsSettingWhenTheStateChanges) {
    // The split lies between 50 and 51: up to 50 the slider snaps to 15 and the music is off,
    // above that it snaps to 84 and the music is on. A click sounds only when the setting flips,
    // so 70 with the music already on moves the slider silently.
    const struct {
        bool musicOn;
        int percent;
        int snapped;
        bool musicOnAfter;
        int clicks;
    } cases[] = {
        {false, 51, 84, true, 1},
        {true, 50, 15, false, 1},
        {true, 70, 84, true, 0},
        {false, 10, 15, false, 0},
    };
    for (const auto& c : cases) {
        // Past the sound player's limit of one "btn" at a time.
        runSeconds(1.f);
        engine::AudioEngine::getInstance().clearHistory();
        // Set before the dialog is created, since the slider takes its starting end from this
        // setting.
        SoundControl::sharedSoundControl()->SetIsSoundOn(c.musicOn);
        VorodLullGame* pause = VorodLullGame::create(nullptr);
        ASSERT_NE(pause, nullptr);
        engine::Slider* music = pause->getMusicSlider();
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->getPercent(), c.musicOn ? 84 : 15);
        pause->onSliderChanged(music, c.percent);
        EXPECT_EQ(music->getPercent(), c.snapped) << c.percent;
        EXPECT_EQ(SoundControl::sharedSoundControl()->GetIsSoundOn(), c.musicOnAfter) << c.percent;
        EXPECT_EQ(countSounds(soundPath("btn")), c.clicks) << c.percent;
    }
}

TEST_F(PauseDialogTest, ButtonsWakeAfterAddAndResumePostsAfterRemove) {
    int closed = 0;
    VorodLullGame* pause = show(VorodLullGame::create([&closed] { ++closed; }), VorodLullGame::kZOrder);
    ASSERT_NE(pause, nullptr);
    // Resuming takes the dialog off its parent, which could free it; the extra reference keeps it
    // readable until the release at the end.
    pause->retain();
    EXPECT_FALSE(pause->areButtonsEnabled());
    press(pause, "btn_resume");
    EXPECT_FALSE(pause->isAnswered()) << "pressed before Add ended";
    runSeconds(1.f);
    EXPECT_TRUE(pause->areButtonsEnabled());
    EXPECT_EQ(countAnalytics("event", "into_pause"), 1);
    press(pause, "btn_resume");
    // The first answer stands: this press comes while the dialog is closing, and no menu message
    // follows.
    press(pause, "btn_menu");
    // Nothing is posted yet, as the message waits for the dialog to be removed.
    EXPECT_EQ(countMessages("pause_continue_msg"), 0);
    runSeconds(1.f);
    EXPECT_EQ(countMessages("pause_continue_msg"), 1);
    EXPECT_EQ(countMessages("pause_menu_msg"), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(pause->getParent(), nullptr);
    pause->release();
}

// The box works in reverse: selected means the shapes are off, so a stored true opens it
// unselected.
TEST_F(PauseDialogTest, TheColourBlindBoxOpensBarredOnlyWhileTheShapesAreOff) {
    for (bool on : {false, true}) {
        engine::SettingsStore::getInstance().setBoolForKey("COLOUR_BLIND_MODE", on);
        VorodLullGame* pause = VorodLullGame::create(nullptr);
        ASSERT_NE(pause, nullptr);
        engine::CheckBox* box = pause->getColourBlindBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getTag(), 2026);
        EXPECT_EQ(box->isSelected(), !on) << on;
    }
}

// Unlike resume, the box can be pressed again and again: each accepted press flips the setting and
// posts one message, while the dialog stays open and unanswered.
TEST_F(PauseDialogTest, TheColourBlindBoxWaitsForAddAndIsNoAnswer) {
    engine::AudioEngine::getInstance().clearHistory();
    int closed = 0;
    VorodLullGame* pause = show(VorodLullGame::create([&closed] { ++closed; }), VorodLullGame::kZOrder);
    ASSERT_NE(pause, nullptr);
    press(pause, "CheckBox_colour_blind");
    EXPECT_FALSE(engine::SettingsStore::getInstance().getBoolForKey("COLOUR_BLIND_MODE", false)) << "pressed before Add ended";
    EXPECT_EQ(countMessages("colour_blind_mode_msg"), 0);
    runSeconds(1.f);
    press(pause, "CheckBox_colour_blind");
    EXPECT_TRUE(engine::SettingsStore::getInstance().getBoolForKey("COLOUR_BLIND_MODE", false));
    EXPECT_EQ(countMessages("colour_blind_mode_msg"), 1);
    // One click in all, so the press made before Add ended was silent too.
    EXPECT_EQ(countSounds(soundPath("btn")), 1);
    EXPECT_FALSE(pause->isAnswered());
    EXPECT_EQ(closed, 0);
    EXPECT_NE(pause->getParent(), nullptr);
    press(pause, "CheckBox_colour_blind");
    // The default is now true, so only a false that was really stored can pass.
    EXPECT_FALSE(engine::SettingsStore::getInstance().getBoolForKey("COLOUR_BLIND_MODE", true));
    EXPECT_EQ(countMessages("colour_blind_mode_msg"), 2);
    EXPECT_EQ(pause->getColourBlindBox()->isSelected(), true);
}

} // namespace
