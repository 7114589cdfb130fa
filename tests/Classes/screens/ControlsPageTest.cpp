/*
 * Drives the controls page in a running game the way a player would, by taps on named widgets and
 * key events through the host's entry points. One test reaches the page from a level's pause
 * dialog, the others from the main menu's settings button. What happened is read back in several
 * places: the page's widgets, the settings store, the audio engine, and the menu or dialog under
 * the page. The page is looked up afresh each time it is needed, so a null result is how the tests
 * see that it has closed. Steps within a test build on each other, since one tap's stored value is
 * the next one's start.
 */
#include <string>
#include <vector>

#include "Classes/screens/ScreenFixture.h"
#include "board/ColourSymbols.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/KeyNames.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/UILayer.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "play/LevelDialogs.h"
#include "save/GameLanguage.h"
#include "save/PlayerSettings.h"
#include "screens/ControlsPage.h"
#include "screens/VorodWeclome.h"

using engine::KeyCode;

namespace {

class ControlsPageTest : public ScreenFixture {
protected:
    // The system language is set through a global call, not held in the fixture. Setting it again
    // here keeps the de_AT that the language test ends with from reaching the next test.
    void TearDown() override {
        ScreenFixture::TearDown();
        vorod_set_system_language("");
    }
    // The page, opened by the main menu's settings button.
    ControlsPage* openFromTheMenu() {
        OneScene* root = openRoot(OneScene::kMainMenu);
        // EXPECT, not ASSERT: a fatal gtest assertion needs a function returning void. The callers
        // assert on the returned page instead.
        EXPECT_NE(root, nullptr);
        tap("btn_settings", -1, 30);
        return page();
    }
    // Looks among the running scene's direct children by tag, so it finds the page whether the
    // menu or the pause dialog opened it. Null means no scene, no child with the tag, or a child
    // of another type.
    static ControlsPage* page() {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        return scene ? dynamic_cast<ControlsPage*>(scene->getChildByTag(ControlsPage::kTag)) : nullptr;
    }
    // Down and up are sent with no frame between them; the two frames afterwards let the screen
    // react before the caller checks it.
    static void key(KeyCode code) {
        vorod_key_down(static_cast<int>(code), 0);
        vorod_key_up(static_cast<int>(code));
        frames(2);
    }
    // Needs the page to be open, as page() is used unchecked. A missing widget, or one that is no
    // button, gives "(none)", so a comparison fails with readable text instead of a crash.
    static std::string buttonText(const char* name) {
        auto* button = dynamic_cast<engine::Button*>(page()->widget(name));
        return button ? button->getTitleText() : "(none)";
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    // Searches from the running scene, not from the page, and so also reaches the menu lying under
    // the page.
    template <class T>
    static T* onScreen(const std::string& name) {
        return engine::Widget::seekByNameAs<T>(engine::Director::getInstance().getRunningScene(), name);
    }
    static std::string labelText(const std::string& name) {
        auto* label = onScreen<engine::Label>(name);
        return label ? label->getText() : "(none)";
    }
    static std::string menuPlayTitle() {
        auto* play = onScreen<engine::Button>("btn_play");
        return play ? play->getTitleText() : "(none)";
    }
    static engine::FocusNavigator& focus() { return engine::Director::getInstance().getFocusNavigator(); }
    // Gives "(none)" both when nothing has the focus and when the focused node is not a Widget.
    static std::string focusedName() {
        auto* focused = dynamic_cast<engine::Widget*>(focus().focused());
        return focused ? focused->getName() : "(none)";
    }
};

} // namespace

TEST_F(ControlsPageTest, AKeySlotWaitsForItsKeyAndStoresIt) {
    ASSERT_NE(openFromTheMenu(), nullptr);
    EXPECT_EQ(page()->getTab(), ControlsPage::Tab::Keys);
    EXPECT_EQ(buttonText("btn_key_press_1"), "Space");
    tap("btn_key_press_1");
    // The tap only arms the slot; the next key event is what binds it.
    EXPECT_TRUE(page()->isWaitingForKey());
    key(engine::KeyNames::keyNamed("J"));
    EXPECT_FALSE(page()->isWaitingForKey());
    EXPECT_EQ(buttonText("btn_key_press_1"), "J");
    // The action's two slots are stored together: the first has become J while the second keeps
    // Return.
    EXPECT_NE(store().getStringForKey("CONTROL_KEYS").find(R"("press":["J","Return"])"), std::string::npos)
        << store().getStringForKey("CONTROL_KEYS");
    EXPECT_NE(page()->getMessage().find("J"), std::string::npos) << page()->getMessage();
}

TEST_F(ControlsPageTest, AKeyInUseIsRefusedWithTheReasonAndEscapeKeepsTheOldKey) {
    ASSERT_NE(openFromTheMenu(), nullptr);
    // Taken before the attempt, so the comparison below shows that a refused key writes nothing,
    // whatever was stored at the start.
    const std::string before = store().getStringForKey("CONTROL_KEYS");
    tap("btn_key_pause_1");
    // Space holds the first press slot by default, as the test above reads from its button, so it
    // clashes here.
    key(KeyCode::Space);
    EXPECT_TRUE(page()->isWaitingForKey()) << "a refused key leaves the slot waiting for another";
    EXPECT_NE(page()->getMessage().find("Space is already Fire, press."), std::string::npos) << page()->getMessage();
    EXPECT_EQ(store().getStringForKey("CONTROL_KEYS"), before);
    // While a slot waits, Escape ends the wait and is not taken as a new key. With no slot waiting
    // it closes the page, as a later test checks.
    key(KeyCode::Escape);
    EXPECT_FALSE(page()->isWaitingForKey());
    EXPECT_NE(page(), nullptr) << "Escape while a key is awaited does not close the page";
    EXPECT_EQ(buttonText("btn_key_pause_1"), "P");
}

TEST_F(ControlsPageTest, ResetBringsTheDefaultKeysBack) {
    ASSERT_NE(openFromTheMenu(), nullptr);
    tap("btn_key_back_2");
    key(engine::KeyNames::keyNamed("Q"));
    // Asserted first, since a reset proves nothing unless the key had really changed.
    ASSERT_EQ(buttonText("btn_key_back_2"), "Q");
    tap("btn_controls_reset");
    EXPECT_EQ(buttonText("btn_key_back_2"), "Backspace");
    // A default table reads back the same whichever way it was stored.
    EXPECT_EQ(PlayerSettings::keys().keyOf(ControlAction::Back, 1), KeyCode::Backspace);
}

TEST_F(ControlsPageTest, EachSettingIsStoredAndAppliedAtOnce) {
    ASSERT_NE(openFromTheMenu(), nullptr);
    tap("btn_tab_settings");
    ASSERT_EQ(page()->getTab(), ControlsPage::Tab::Settings);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();

    tap("btn_set_reduced_motion");
    EXPECT_TRUE(store().getBoolForKey("REDUCED_MOTION", false));
    EXPECT_EQ(buttonText("btn_set_reduced_motion"), "On");

    // The size steps up from 100 and wraps: three taps give 125, 150 and 100 again. The getter's
    // default of 0 matches none of them, so a value that was not stored fails.
    for (int expected : {125, 150, 100}) {
        tap("btn_set_text_size");
        EXPECT_EQ(store().getIntegerForKey("TEXT_SIZE_PERCENT", 0), expected);
        EXPECT_EQ(buttonText("btn_set_text_size"), std::to_string(expected) + " %");
    }

    tap("btn_set_colour_blind");
    EXPECT_TRUE(ColourSymbols::isEnabled());
    EXPECT_TRUE(store().getBoolForKey("COLOUR_BLIND_MODE", false));

    // From the launch's 50 %, in steps of 10.
    tap("btn_set_music_down");
    // The store keeps percent and the audio engine takes a fraction: 50 - 10 = 40, heard as 0.4.
    // The music row is kept under SOUND_VOLUME_PERCENT and the effects row under
    // MUSIC_VOLUME_PERCENT, so go by the row, not by the key's name.
    EXPECT_FLOAT_EQ(store().getFloatForKey("SOUND_VOLUME_PERCENT", -1.f), 40.f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.4f);
    tap("btn_set_effects_up");
    EXPECT_FLOAT_EQ(store().getFloatForKey("MUSIC_VOLUME_PERCENT", -1.f), 60.f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.6f);

    tap("btn_set_fire_mode");
    EXPECT_TRUE(store().getBoolForKey("TAP_TO_FIRE", false));
    EXPECT_EQ(buttonText("btn_set_fire_mode"), "Tap, tap again");

    // The menu's own colour-symbols box follows the switch made here.
    tap("btn_controls_close");
    EXPECT_EQ(page(), nullptr);
    OneScene* root = OneScene::findRunning();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->getMainMenu(), nullptr);
    // This box was not touched by the test; its state has to come from the switch made on the
    // page.
    auto* box = dynamic_cast<engine::CheckBox*>(root->getMainMenu()->getWidget("CheckBox_colourblind"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isSelected()) << "selected is barred: the shapes are on";
}

TEST_F(ControlsPageTest, TheBackKeyClosesOnlyThePageAndEscapePressesItsDoneButton) {
    ASSERT_NE(openFromTheMenu(), nullptr);
    // The back key has its own host call, vorod_key, apart from the key codes that key() sends.
    vorod_key(VOROD_KEY_BACK);
    frames(2);
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(hostCalls("callOnBackPressed"), 0) << "the back key on the page does not leave the game";
    EXPECT_NE(OneScene::findRunning()->getMainMenu(), nullptr);

    // The back key closed the page, so it is opened again to try Escape from the same start.
    tap("btn_settings", -1, 30);
    ASSERT_NE(page(), nullptr);
    key(KeyCode::Escape);
    frames(2);
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(hostCalls("callOnBackPressed"), 0);
}

TEST_F(ControlsPageTest, ThePauseDialogOpensThePageAndIsThereWhenItCloses) {
    // Level 9: no tutorial holds the pause.
    ASSERT_EQ(vorod_open_level(9), 0);
    seconds(3.f);
    DizurevevScene* level = DizurevevScene::findRunning();
    ASSERT_NE(level, nullptr);
    vorod_key(VOROD_KEY_PAUSE);
    seconds(1.5f);  // until its buttons wake
    ASSERT_NE(level->getGameLayer()->getDialogs().getPauseDialog(), nullptr);
    // The pause dialog's button has the same name as the main menu's, and page() finds the result
    // in the level's scene just as it does over the menu.
    tap("btn_settings", -1, 30);
    ASSERT_NE(page(), nullptr);
    tap("btn_tab_settings");
    tap("btn_set_colour_blind");
    tap("btn_controls_close");
    EXPECT_EQ(page(), nullptr);
    EXPECT_NE(level->getGameLayer()->getDialogs().getPauseDialog(), nullptr) << "the pause dialog is still open";
    auto* dialog = dynamic_cast<ModalDialog*>(level->getGameLayer()->getDialogs().getPauseDialog());
    ASSERT_NE(dialog, nullptr);
    auto* box = dynamic_cast<engine::CheckBox*>(dialog->widget("CheckBox_colour_blind"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isSelected()) << "the pause dialog's box follows the switch made on the page";
}

// Each press steps to the next of the shipped languages and the system's,
// stores it, and redraws the page (its layout, row titles and buttons) and
// the menu under it at once; the system's follows the system again.
TEST_F(ControlsPageTest, TheLanguageRowStepsThroughEachLanguageAndTheSystemsStoringAndRedrawingAtOnce) {
    // Set before the menu opens, so that menu and page both come up in Spanish with no language
    // chosen.
    vorod_set_system_language("es_ES.UTF-8");
    ASSERT_NE(openFromTheMenu(), nullptr);
    tap("btn_tab_settings");
    ASSERT_EQ(page()->getTab(), ControlsPage::Tab::Settings);
    EXPECT_EQ(buttonText("btn_set_language"), "Idioma del sistema");
    EXPECT_EQ(menuPlayTitle(), "JUGAR");

    // One row for each press, in order, starting from the system's entry; the fifth press comes
    // full circle. shownAs is the language button's title, stored the value kept under LANGUAGE,
    // and language what vorod_language() then reports. On the last row that is es again, taken
    // from es_ES.UTF-8.
    const struct {
        const char* shownAs;
        const char* stored;
        const char* language;
        const char* rowTitle;
        const char* tab;
        const char* off;
        const char* play;
    } steps[] = {
        {"English", "en", "en", "Language", "Settings", "Off", "PLAY"},
        {"Deutsch", "de", "de", "Sprache", "Optionen", "Aus", "SPIELEN"},
        {"Español", "es", "es", "Idioma", "Ajustes", "No", "JUGAR"},
        {"Português (Brasil)", "pt_BR", "pt_BR", "Idioma", "Opções", "Não", "JOGAR"},
        {"Idioma del sistema", "", "es", "Idioma", "Ajustes", "No", "JUGAR"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shownAs);
        tap("btn_set_language");
        // The default "(none)" tells a key that was never written from a stored value.
        EXPECT_EQ(store().getStringForKey("LANGUAGE", "(none)"), step.stored);
        EXPECT_STREQ(vorod_language(), step.language);
        EXPECT_EQ(buttonText("btn_set_language"), step.shownAs);
        EXPECT_EQ(labelText("title_settings.language"), step.rowTitle);
        EXPECT_EQ(buttonText("btn_tab_settings"), step.tab);
        EXPECT_EQ(buttonText("btn_set_reduced_motion"), step.off);
        EXPECT_EQ(menuPlayTitle(), step.play) << "the menu under the page";
    }

    // Nothing chosen: a new system language is followed.
    vorod_set_system_language("de_AT");
    // The region is dropped: de_AT has no entry of its own and resolves to de. The menu's title
    // follows without any press.
    EXPECT_STREQ(vorod_language(), "de");
    EXPECT_EQ(menuPlayTitle(), "SPIELEN");
}

TEST_F(ControlsPageTest, KeysReachTheLanguageRowAndPressIt) {
    ASSERT_NE(openFromTheMenu(), nullptr);
    tap("btn_tab_settings");
    key(KeyCode::Down);  // the first key shows the ring
    std::vector<std::string> visited;
    // Bounded, so a ring that does not reach the row ends the loop after 20 presses, and the
    // assertion prints the path it took.
    for (int i = 0; i < 20 && focusedName() != "btn_set_language"; ++i) {
        visited.push_back(focusedName());
        key(KeyCode::Down);
    }
    ASSERT_EQ(focusedName(), "btn_set_language") << ::testing::PrintToString(visited);
    key(KeyCode::Return);
    frames(12);
    // The first press moves from the system's entry to English, the second to German, the same
    // order as in the test above.
    EXPECT_EQ(store().getStringForKey("LANGUAGE", "(none)"), "en");
    key(KeyCode::Return);
    frames(12);
    EXPECT_EQ(store().getStringForKey("LANGUAGE", "(none)"), "de");
    EXPECT_EQ(buttonText("btn_set_language"), "Deutsch");
    // Each press redraws the page, so the focus has to survive that; the second Return above
    // already relied on it.
    EXPECT_EQ(focusedName(), "btn_set_language") << "focus stays on the row";
}

// Both tabs' rows, in every shipped language at the smallest and largest
// text size, with the language row showing each choice: each title fits its
// box and each button title its button, with every letter in the font.
TEST_F(ControlsPageTest, ShippedTextsFitEveryRowInEveryLanguageAndTextSize) {
    ASSERT_NE(openFromTheMenu(), nullptr);
    // The assertions inside leave only this lambda, not the test, so one bad combination does not
    // stop the others from being checked.
    const auto expectRowsFit = [](const std::string& shown) {
        engine::Widget* rows = page()->widget("controls_rows");
        ASSERT_NE(rows, nullptr);
        // Without this, an empty row list would pass, because the loop would check nothing.
        ASSERT_FALSE(rows->getChildren().empty()) << shown;
        for (engine::Node* child : rows->getChildren()) {
            // Needs each child of the rows to be a Widget, as the cast is used unchecked. Children
            // that are neither label nor button are passed over below.
            const std::string where = shown + ", " + dynamic_cast<engine::Widget*>(child)->getName();
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                EXPECT_TRUE(label->fitsBox()) << where << ": '" << label->getText() << "' does not fit";
                EXPECT_TRUE(label->hasEveryGlyph()) << where << ": '" << label->getText() << "' lacks a letter";
            } else if (auto* button = dynamic_cast<engine::Button*>(child)) {
                EXPECT_TRUE(button->titleFitsBox()) << where << ": '" << button->getTitleText() << "' does not fit";
                EXPECT_TRUE(button->titleHasEveryGlyph())
                    << where << ": '" << button->getTitleText() << "' lacks a letter";
            }
        }
    };
    // Four languages, two sizes, and per pair one look at the keys tab and five at the settings
    // tab: 48 checks in all.
    for (const char* language : {"en", "de", "es", "pt_BR"}) {
        ASSERT_TRUE(GameLanguage::choose(language));
        for (const int size : {100, 150}) {
            PlayerSettings::setTextSizePercent(size);
            const std::string shown = std::string(language) + " at " + std::to_string(size) + " %";
            // Shown after language and size are set, so the rows measured are those the tab
            // presents under both.
            page()->showTab(ControlsPage::Tab::Keys);
            expectRowsFit(shown + ", keys");
            // The stored choice alone changes: the texts stay in the language checked.
            for (const char* choice : {"", "en", "de", "es", "pt_BR"}) {
                UserData::sharedUserData()->SetLanguage(choice);
                page()->showTab(ControlsPage::Tab::Settings);
                expectRowsFit(shown + ", settings, choice '" + choice + "'");
            }
            // Holds up the loop above: had SetLanguage switched the texts too, the later choices
            // would have been measured in the wrong language.
            EXPECT_STREQ(vorod_language(), language);
        }
    }
}
