/*
 * Checks what a running game does when its host sends it into the background, back to the
 * foreground or a low memory notice. The tests drive the game through the C entry points, then
 * look past them at the engine singletons, the level's dialogs and the files on disk. Each game is
 * created in the test body and destroyed by the fixture, as the engine state is shared by the
 * process. Frames advance only when a test steps them, so whatever is checked straight after an
 * event must have happened within that call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/VorodApi.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The phone's lifecycle as the host reports it, on a game with a data folder
// of its own.
class AppLifecycleTest : public ::testing::Test {
protected:
    // A failed assertion here leaves only this helper, not the test that called it. Either path
    // may be null: the store then comes from the other one, or has no file at all.
    void create(const char* savePath, const char* dataDir) {
        VorodConfig config{VOROD_SOURCE_DIR "/Resources", savePath, 1, 1, 720, 1280, dataDir};
        ASSERT_EQ(vorod_create(&config), 0);
    }
    void TearDown() override { vorod_destroy(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) vorod_step(1.f / 60.f);
    }
    // Level 9: no tutorial holds the back key there.
    static DizurevevLayer* playLevel9() {
        // A check that lets the helper go on, since gtest's fatal assertions can't be used in a
        // function that returns a value. The 240 frames are four seconds of game time for the
        // level to open.
        EXPECT_EQ(vorod_open_level(9), 0);
        frames(240);
        DizurevevScene* scene = DizurevevScene::findRunning();
        return scene ? scene->getGameLayer() : nullptr;
    }
    // The cast is unchecked, so the game must be running on the recording backend.
    static engine::RecordingAudioBackend& audio() {
        return static_cast<engine::RecordingAudioBackend&>(engine::AudioEngine::getInstance().getBackend());
    }

    // Destroyed after TearDown, so the folder object outlives the game that writes into it.
    TempFolder folder_{"lifecycle"};
};

TEST_F(AppLifecycleTest, TheDataFolderFromTheHostHoldsTheStoreAndTheAnalytics) {
    const fs::path data = folder_.path() / "files" / "vorod";
    create(nullptr, data.c_str());
    EXPECT_EQ(engine::SettingsStore::getInstance().getFilePath(), (data / "settings.json").string());
    vorod_app_event(VOROD_APP_BACKGROUND);
    EXPECT_TRUE(fs::is_regular_file(data / "settings.json"));
    EXPECT_TRUE(fs::is_regular_file(data / "settings.json.analytics.jsonl"));
}

TEST_F(AppLifecycleTest, WithoutADataFolderNothingIsKeptPastTheProcess) {
    create(nullptr, nullptr);
    EXPECT_EQ(engine::SettingsStore::getInstance().getFilePath(), "");
}

TEST_F(AppLifecycleTest, BackgroundPausesTheLevelAndTheSoundAndWritesTheProgressOut) {
    const std::string save = folder_.file("settings.json");
    create(save.c_str(), nullptr);
    DizurevevLayer* level = playLevel9();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->getDialogs().getPauseDialog(), nullptr);
    engine::AudioEngine::getInstance().playBackgroundMusic("voice/bgm.mp3", true);
    // Looped, so that it can't run out before the event and is still there to be paused.
    const unsigned effect = engine::AudioEngine::getInstance().playEffect("voice/btn.wav", true);
    // A value set but not yet written, as a phone may kill the app in the background.
    engine::SettingsStore::getInstance().setStringForKey("LIFECYCLE_PROBE", "kept");

    vorod_app_event(VOROD_APP_BACKGROUND);
    EXPECT_EQ(vorod_is_running(), 0);
    EXPECT_NE(level->getDialogs().getPauseDialog(), nullptr) << "the level waits paused";
    EXPECT_EQ(level->getDialogs().getPauseRequests(), 0) << "no back key was pressed";
    EXPECT_EQ(audio().musicState(), engine::SoundState::Paused);
    EXPECT_EQ(audio().effectState(effect), engine::SoundState::Paused);
    EXPECT_NE(TempFolder::read(save).find("LIFECYCLE_PROBE"), std::string::npos);
    const std::string analytics = TempFolder::read(save + ".analytics.jsonl");
    EXPECT_NE(analytics.find("\"background\""), std::string::npos);
    EXPECT_NE(analytics.find("\"into_pause\""), std::string::npos) << "the pause dialog's event is written too";

    // A second notice changes nothing; coming back resumes the music, and the
    // player resumes the level from its pause dialog.
    vorod_app_event(VOROD_APP_BACKGROUND);
    // One foreground notice undoes two background ones, so the notices must not be counted.
    vorod_app_event(VOROD_APP_FOREGROUND);
    EXPECT_EQ(vorod_is_running(), 1);
    EXPECT_EQ(audio().musicState(), engine::SoundState::Playing);
    EXPECT_EQ(audio().effectState(effect), engine::SoundState::Playing);
    frames(60);
    EXPECT_NE(level->getDialogs().getPauseDialog(), nullptr);
}

TEST_F(AppLifecycleTest, BackgroundOpensNoSecondPauseDialogNorOneOverTheTutorial) {
    const std::string save = folder_.file("settings.json");
    create(save.c_str(), nullptr);
    DizurevevLayer* level = playLevel9();
    ASSERT_NE(level, nullptr);
    vorod_key(VOROD_KEY_BACK);
    frames(2);
    engine::Node* pause = level->getDialogs().getPauseDialog();
    ASSERT_NE(pause, nullptr);
    vorod_app_event(VOROD_APP_BACKGROUND);
    vorod_app_event(VOROD_APP_FOREGROUND);
    EXPECT_EQ(level->getDialogs().getPauseDialog(), pause);

    // Level 1 opens on its tutorial, which the back key may not leave.
    ASSERT_EQ(vorod_open_level(1), 0);
    frames(240);
    // The layer is looked up again because opening level 1 replaces the scene that the earlier
    // pointer belongs to.
    DizurevevLayer* first = DizurevevScene::findRunning()->getGameLayer();
    ASSERT_NE(first, nullptr);
    vorod_app_event(VOROD_APP_BACKGROUND);
    EXPECT_EQ(first->getDialogs().getPauseDialog(), nullptr);
    vorod_app_event(VOROD_APP_FOREGROUND);
}

TEST_F(AppLifecycleTest, LowMemoryDropsThePicturesNothingShownUses) {
    const std::string save = folder_.file("settings.json");
    create(save.c_str(), nullptr);
    ASSERT_EQ(vorod_attach_offscreen(), 0);
    ASSERT_NE(playLevel9(), nullptr);
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    // A picture loaded once and shown nowhere.
    ASSERT_NE(textures.addImage("other/bg_level.jpg"), nullptr);
    // Taken after the extra picture is loaded, so dropping that one alone already brings the count
    // below it.
    const size_t cached = textures.getTextureCount();
    const std::string before = folder_.file("before.png");
    const std::string after = folder_.file("after.png");
    // No frame is stepped between the two pictures, so nothing moves and they can be compared byte
    // for byte.
    ASSERT_EQ(vorod_screenshot(before.c_str()), 0);

    vorod_app_event(VOROD_APP_LOW_MEMORY);
    EXPECT_EQ(vorod_is_running(), 1) << "the game goes on";
    EXPECT_EQ(textures.textureForKey("other/bg_level.jpg"), nullptr);
    EXPECT_LT(textures.getTextureCount(), cached);
    EXPECT_GT(textures.getTextureCount(), 0u) << "the pictures on screen stay";
    ASSERT_EQ(vorod_screenshot(after.c_str()), 0);
    EXPECT_EQ(TempFolder::read(after), TempFolder::read(before));
}

} // namespace
