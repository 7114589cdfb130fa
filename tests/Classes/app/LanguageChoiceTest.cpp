#include <gtest/gtest.h>

#include <string>

#include "app/VorodApi.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "save/GameLanguage.h"
#include "save/UserData.h"
#include "screens/ResumeLevelDialog.h"
#include "support/TempFolder.h"

namespace {

// The shipped game through its C entry, as a host drives it.
class LanguageChoiceTest : public ::testing::Test {
protected:
    void TearDown() override {
        vorod_destroy();
        vorod_set_system_language("");
    }

    void start() {
        const VorodConfig config{VOROD_SOURCE_DIR "/Resources", save_.c_str(), 1, 1, 720, 1280, nullptr};
        ASSERT_EQ(vorod_create(&config), 0);
        ASSERT_EQ(vorod_attach_offscreen(), 0);
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) vorod_step(1.f / 60.f);
    }
    template <class T>
    static T* shown(const char* name) {
        return engine::Widget::seekByNameAs<T>(engine::Director::getInstance().getRunningScene(), name);
    }
    static std::string playTitle() {
        auto* play = shown<engine::Button>("btn_play");
        return play ? play->getTitleText() : "(no play button)";
    }

    TempFolder folder_{"language"};
    std::string save_ = folder_.file("settings.json");
};

} // namespace

TEST_F(LanguageChoiceTest, TheSystemsLanguageIsShownUntilThePlayerChoosesOneWhichIsStored) {
    // The first shipped language of the system's list.
    vorod_set_system_language("fr_FR:de_CH.UTF-8:es");
    start();
    ASSERT_EQ(vorod_open_screen(0), 0);
    frames(30);
    EXPECT_STREQ(vorod_language(), "de");
    EXPECT_EQ(playTitle(), "SPIELEN");
    EXPECT_STREQ(vorod_text(VOROD_TEXT_GAME_NAME), "Vorod");

    // Chosen: shown at once on the screen as it stands, and stored.
    ASSERT_EQ(vorod_set_language("es"), 0);
    EXPECT_EQ(playTitle(), "JUGAR");
    EXPECT_EQ(vorod_set_language("fr"), 1);
    EXPECT_STREQ(vorod_language(), "es");
    EXPECT_EQ(UserData::sharedUserData()->GetLanguage(), "es");

    // The next start keeps the choice, whatever the system says.
    vorod_destroy();
    vorod_set_system_language("pt_BR.UTF-8");
    start();
    EXPECT_STREQ(vorod_language(), "es");
    // A locale chooses its shipped language.
    ASSERT_EQ(vorod_set_language("pt_PT"), 0);
    EXPECT_STREQ(vorod_language(), "pt_BR");
    // Forgotten: the system's again, and it is followed when it changes.
    ASSERT_EQ(vorod_set_language(nullptr), 0);
    EXPECT_EQ(UserData::sharedUserData()->GetLanguage(), "");
    EXPECT_STREQ(vorod_language(), "pt_BR");
    vorod_set_system_language("C");
    EXPECT_STREQ(vorod_language(), "en");

    // A stored language the game no longer ships is passed over.
    UserData::sharedUserData()->SetLanguage("fr");
    vorod_set_system_language("de_DE");
    EXPECT_STREQ(vorod_language(), "de");
}

// Switching in a level redraws the HUD and the dialog over it, and the
// level goes on as it was.
TEST_F(LanguageChoiceTest, SwitchingInALevelRedrawsItsTextsAndKeepsTheLevel) {
    start();
    ASSERT_EQ(vorod_open_level(1), 0);
    frames(150);
    auto* caption = shown<engine::Label>("main_level_l");
    auto* notice = shown<engine::Label>("guid_notice");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(caption->getText(), "LV.1");
    EXPECT_EQ(notice->getText(), "Drag to aim, lift to shoot.");
    engine::Scene* level = engine::Director::getInstance().getRunningScene();

    ASSERT_EQ(vorod_set_language("pt_BR"), 0);
    EXPECT_EQ(caption->getText(), "NV.1");
    EXPECT_EQ(notice->getText(), "Arraste para mirar, solte para atirar.");
    ASSERT_EQ(vorod_tap("guid_skip_pic", 0), 0);
    frames(2);
    EXPECT_EQ(notice->getText(), "Junte 3 da mesma cor para estourá-las.");
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), level);
}

// The offer to play on an unfinished level names the level in each language.
TEST_F(LanguageChoiceTest, TheResumeOfferIsRedrawnWithItsLevel) {
    start();
    ASSERT_EQ(vorod_open_screen(0), 0);
    frames(30);
    ResumeLevelDialog* offer = ResumeLevelDialog::create(12, {});
    ASSERT_NE(offer, nullptr);
    engine::Director::getInstance().getRunningScene()->addChild(offer, ResumeLevelDialog::kZOrder);
    const struct {
        const char* language;
        const char* title;
        const char* line;
        const char* playOn;
        const char* notNow;
    } cases[] = {
        {"en", "Welcome back", "Level 12 was not finished.", "Play on", "Not now"},
        {"de", "Willkommen zurück", "Level 12 wurde nicht beendet.", "Weiter", "Nicht jetzt"},
        {"es", "¡Hola de nuevo!", "El nivel 12 no se terminó.", "Seguir", "Ahora no"},
        {"pt_BR", "Bem-vindo de volta", "O nível 12 não foi concluído.", "Continuar", "Agora não"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_EQ(vorod_set_language(c.language), 0);
        const auto text = [](const char* name) {
            auto* label = shown<engine::Label>(name);
            return label ? label->getText() : "(none)";
        };
        const auto title = [](const char* name) {
            auto* button = shown<engine::Button>(name);
            return button ? button->getTitleText() : "(none)";
        };
        EXPECT_EQ(text("resume_title"), c.title);
        EXPECT_EQ(text("resume_line1"), c.line);
        EXPECT_EQ(title("btn_resume_level"), c.playOn);
        EXPECT_EQ(title("btn_drop_level"), c.notNow);
    }
}
