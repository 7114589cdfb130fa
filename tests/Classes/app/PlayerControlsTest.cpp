/*
 * Drives PlayerControls directly with keys, pad buttons and stick positions over a running level,
 * and reads the outcome from the aim, the shots left, the launcher, the skills and the pause
 * dialog. Turning depends on time, so a test holds an input and then calls advance with seconds,
 * while shots and swaps are seen right after the press. Some inputs reach the screens only at a
 * later frame, and the launcher needs time between actions, so the tests run frames or wait before
 * the next step.
 */
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "Classes/play/ReadyLevelFixture.h"
#include "app/PlayerControls.h"
#include "app/VorodApi.h"
#include "board/spotContainer.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/KeyboardDispatcher.h"
#include "play/LevelDialogs.h"
#include "play/LevelSkills.h"
#include "play/dialogs/VorodLullGame.h"
#include "save/PlayerSettings.h"

using engine::KeyCode;

namespace {

class PlayerControlsTest : public ReadyLevelFixture {
protected:
    void SetUp() override {
        ReadyLevelFixture::SetUp();
        // The tests start with the board taking keys; with a dialog over it, the same keys would
        // move the focus instead.
        ASSERT_TRUE(LevelKeyboard::isPlaying());
    }

    // Goes down and up with no time between, so a turn key pressed this way would not move the
    // aim; the turning tests call keyDown and advance themselves.
    void press(KeyCode key, int modifiers = 0) {
        controls.keyDown(key, modifiers);
        controls.keyUp(key);
    }
    void padPress(int button) {
        controls.padButton(button, true);
        controls.padButton(button, false);
    }
    // Null while no pause dialog is open, which the tests use to tell that the level was resumed.
    VorodLullGame* pauseDialog() const { return dynamic_cast<VorodLullGame*>(hud->getDialogs().getPauseDialog()); }
    // Runs until the pause dialog's buttons wake.
    bool runUntilPauseAnswers() {
        // The dialog's buttons do not answer at once, so a key meant for them has to wait for
        // this; it gives up after three seconds.
        return runSecondsUntil([this] { return pauseDialog() && pauseDialog()->areButtonsEnabled(); }, 3.f);
    }
    static engine::FocusNavigator& focus() { return engine::Director::getInstance().getFocusNavigator(); }

    PlayerControls controls;
};

TEST_F(PlayerControlsTest, HeldTurnKeysMoveTheAimAtSixtyDegreesASecondUpToTheLimit) {
    controls.advance(0.5f);
    EXPECT_FLOAT_EQ(controls.aimDegrees(), 0.f) << "no key held, no aim";

    controls.keyDown(KeyCode::Left, 0);
    controls.advance(0.25f);
    // 60 degrees a second for a quarter of a second is 15, negative to the left.
    EXPECT_FLOAT_EQ(controls.aimDegrees(), -15.f);
    controls.advance(0.25f);
    EXPECT_FLOAT_EQ(controls.aimDegrees(), -30.f);
    EXPECT_TRUE(board->getAimGuide()->getDrawing()) << "the aim shows as a finger held on its line";

    // Both directions held: the aim stays.
    controls.keyDown(KeyCode::D, 0);
    controls.advance(1.f);
    EXPECT_FLOAT_EQ(controls.aimDegrees(), -30.f);

    // D is still held, so letting go of Left alone starts the turn to the right.
    controls.keyUp(KeyCode::Left);
    controls.advance(2.f);
    // Two seconds from -30 would reach 90; the limit stops the aim at 75.
    EXPECT_FLOAT_EQ(controls.aimDegrees(), 75.f);
    controls.keyUp(KeyCode::D);
    controls.advance(1.f);
    EXPECT_FLOAT_EQ(controls.aimDegrees(), 75.f);

    // A key let go while the window is away must not turn on for ever.
    controls.keyDown(KeyCode::Left, 0);
    // No keyUp for Left follows, so only releaseAll can end the turn.
    controls.releaseAll();
    controls.advance(1.f);
    EXPECT_FLOAT_EQ(controls.aimDegrees(), 75.f);
}

TEST_F(PlayerControlsTest, TheDefaultKeysFireSwapAndPauseAndDesktopShortcutsDoNothing) {
    const int shots = hud->getLaveBubbleNum();
    press(KeyCode::Space, engine::kModCtrl);
    press(KeyCode::Space, engine::kModAlt);
    EXPECT_EQ(hud->getLaveBubbleNum(), shots) << "Ctrl and Alt keys are the desktop's";
    press(KeyCode::Space);
    EXPECT_EQ(hud->getLaveBubbleNum(), shots - 1);
    // The shot has to finish before the launcher can take the swap.
    ASSERT_TRUE(waitForLauncher());

    press(KeyCode::Tab);
    EXPECT_TRUE(board->getLauncher().getIsExchanging());
    ASSERT_TRUE(waitForLauncher());

    press(KeyCode::P);
    ASSERT_NE(pauseDialog(), nullptr);
    EXPECT_FALSE(LevelKeyboard::isPlaying()) << "the dialog lies over the board";
}

TEST_F(PlayerControlsTest, InThePauseDialogTheKeysMoveTheRingAndPauseOrEscapeResume) {
    press(KeyCode::Escape);  // the level's back key opens the pause dialog
    runFrames(1);            // keys reach the screens at the next frame
    ASSERT_NE(pauseDialog(), nullptr);
    ASSERT_TRUE(runUntilPauseAnswers());
    // The aim is compared with itself before and after, so the check does not depend on where it
    // stood.
    const float aim = controls.aimDegrees();
    controls.keyDown(KeyCode::Left, 0);
    controls.advance(0.5f);
    controls.keyUp(KeyCode::Left);
    EXPECT_FLOAT_EQ(controls.aimDegrees(), aim) << "Left moves the focus here, it does not aim";
    EXPECT_TRUE(focus().isRingShown());
    ASSERT_NE(focus().focused(), nullptr);

    const struct {
        KeyCode key;
        const char* name;
    } resumes[] = {{KeyCode::P, "Pause"}, {KeyCode::Escape, "Back"}};
    for (const auto& c : resumes) {
        SCOPED_TRACE(c.name);
        // The dialog is already open on the first pass; the second has to open it again, since the
        // first resumed the level.
        if (!pauseDialog()) {
            press(KeyCode::P);
            ASSERT_TRUE(runUntilPauseAnswers());
        }
        press(c.key);
        EXPECT_TRUE(runSecondsUntil([this] { return pauseDialog() == nullptr; }, 2.f)) << "resume was pressed";
        EXPECT_TRUE(LevelKeyboard::isPlaying());
    }
}

TEST_F(PlayerControlsTest, ARemappedKeyFiresAndTheKeyItReplacedNoLonger) {
    ControlBindings keys;
    // Both slots of the action are filled, so no earlier key is left in either and Space must stop
    // firing.
    ASSERT_TRUE(keys.assign(ControlAction::Press, 0, engine::KeyNames::keyNamed("J")).bound());
    ASSERT_TRUE(keys.assign(ControlAction::Press, 1, engine::KeyNames::keyNamed("K")).bound());
    PlayerSettings::setKeys(keys);
    const int shots = hud->getLaveBubbleNum();
    press(KeyCode::Space);
    EXPECT_EQ(hud->getLaveBubbleNum(), shots);
    press(engine::KeyNames::keyNamed("J"));
    EXPECT_EQ(hud->getLaveBubbleNum(), shots - 1);
}

// Stands in for a screen that waits for a key: returning true marks the key as taken, so the
// controls must not act on it as well.
class TakeEveryKey : public engine::KeyboardDelegate {
public:
    bool keyPressed(KeyCode key, int) override {
        taken.push_back(key);
        return true;
    }
    std::vector<KeyCode> taken;
};

TEST_F(PlayerControlsTest, AScreenWaitingForAKeyGetsItFirst) {
    TakeEveryKey page;
    engine::KeyboardDispatcher& keyboard = engine::Director::getInstance().getKeyboardDispatcher();
    keyboard.addDelegate(&page);
    const int shots = hud->getLaveBubbleNum();
    press(KeyCode::Space);
    // The dispatcher was given a pointer to a local object, so it is taken out before the checks
    // and before the object ends.
    keyboard.removeDelegate(&page);
    EXPECT_EQ(page.taken, (std::vector<KeyCode>{KeyCode::Space}));
    EXPECT_EQ(hud->getLaveBubbleNum(), shots);
}

TEST_F(PlayerControlsTest, ThePadFiresSwapsAndTurnsTheAimAsFarAsTheStickLeans) {
    // Full lean is 90 degrees a second; the first fifth of the lean does nothing.
    controls.padAxis(VOROD_PAD_LEFT_X, 0.1f);
    controls.advance(1.f);
    EXPECT_FLOAT_EQ(controls.aimDegrees(), 0.f);
    controls.padAxis(VOROD_PAD_LEFT_X, -0.6f);
    controls.advance(0.5f);
    // A lean of 0.6 is 0.4 past the dead 0.2, half of the remaining 0.8: 45 degrees a second, or
    // 22.5 in half a second.
    EXPECT_NEAR(controls.aimDegrees(), -22.5f, 1e-4f);
    // The stick is centred first, so that the d-pad alone turns: 30 degrees right from -22.5 gives
    // 7.5, and the half second after its release adds nothing.
    controls.padAxis(VOROD_PAD_LEFT_X, 0.f);
    controls.padButton(VOROD_PAD_DPAD_RIGHT, true);
    controls.advance(0.5f);
    controls.padButton(VOROD_PAD_DPAD_RIGHT, false);
    controls.advance(0.5f);
    EXPECT_NEAR(controls.aimDegrees(), 7.5f, 1e-4f) << "the d-pad turns as the keys do";

    const int shots = hud->getLaveBubbleNum();
    padPress(VOROD_PAD_A);
    EXPECT_EQ(hud->getLaveBubbleNum(), shots - 1);
    ASSERT_TRUE(waitForLauncher());
    padPress(VOROD_PAD_X);
    EXPECT_TRUE(board->getLauncher().getIsExchanging());
    ASSERT_TRUE(waitForLauncher());
    padPress(VOROD_PAD_START);
    EXPECT_NE(pauseDialog(), nullptr);
}

TEST_F(PlayerControlsTest, TheSkillKeyArmsTheNextSkillWithStockInTurn) {
    const LevelSkills& skills = hud->getSkills();
    GlobalData* data = GlobalData::sharedGlobalData();
    // Slots 0, 1 and 2 get stocks of 1, 0 and 2, so the one in the middle is empty.
    data->SetXXSkillNum(skills.getSkillNumber(0), 1);
    data->SetXXSkillNum(skills.getSkillNumber(1), 0);
    data->SetXXSkillNum(skills.getSkillNumber(2), 2);
    runFrames(2);  // the HUD shows the stocks
    const auto armed = [&] {
        // Gives the lowest armed slot, or -1 for none; an answer of 2 therefore also shows that
        // slot 0 is no longer armed.
        for (int slot = 0; slot < 3; ++slot)
            if (skills.getArming().isArmed(slot)) return slot;
        return -1;
    };
    // From slot 0 the key skips the empty slot 1 to reach 2, then wraps round to 0.
    for (int expected : {0, 2, 0}) {
        press(KeyCode::E);
        runFrames(1);  // the tap is a queued touch
        EXPECT_EQ(armed(), expected);
    }
    EXPECT_EQ(hud->getDialogs().getItemShop(), nullptr) << "a skill without stock is passed over, not bought";
}

} // namespace
