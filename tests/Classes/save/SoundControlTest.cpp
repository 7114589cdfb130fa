/*
 * Drives SoundControl with a small catalogue and a simulated clock, and reads the result from the
 * play history of the audio engine. Requests go through the name lookup, the on/off switches and
 * the repeat limit before they reach that history, while bomb sounds first wait in a queue that
 * upPlayEffect() empties. Clock, history and settings are shared, so a test that needs a clean
 * start destroys the SoundControl instance and clears the history itself.
 */
#include <memory>

#include "Classes/content/ContentFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"

using engine::AudioEngine;
using engine::AudioHistoryEntry;
using engine::AudioKind;
using engine::SettingsStore;

namespace {

// The order matters: the second entry, btn, is the one that unknown and closed names fall back to,
// and some tests index the list directly. Lengths are in seconds here and in milliseconds once
// loaded.
const char* kCatalogue = R"({"soundUrl": [
  {"open": true, "name": "bgm", "path": "voice/bgm.mp3", "timepiece": 30.5},
  {"open": true, "name": "btn", "path": "voice/btn.wav", "timepiece": 0.05},
  {"open": true, "name": "buy", "path": "voice/buy.wav", "timepiece": 0.45},
  {"open": true, "name": "bomb", "path": "voice/bubblebomb.mp3", "timepiece": 0.9},
  {"open": false, "name": "hidden", "path": "voice/buy.wav", "timepiece": 1}
]})";

class SoundControlTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        for (const char* file : {"voice/bgm.mp3", "voice/btn.wav", "voice/buy.wav", "voice/bubblebomb.mp3"}) {
            write(file, "sound");
        }
        write("voice/voice.json", kCatalogue);
        setTime(10.0);
        // Without a backend nothing is heard, but requests still enter the history, which is what
        // the tests read.
        audio().setBackend(nullptr);
        audio().clearHistory();
    }
    void TearDown() override {
        audio().setBackend(nullptr);
        audio().clearHistory();
        // A new clock takes the place of the one a test moved, so its time does not leak into
        // later tests.
        engine::Director::getInstance().setClock(std::make_unique<engine::SimulatedClock>());
        ContentFixture::TearDown();
    }

    static AudioEngine& audio() { return AudioEngine::getInstance(); }
    static SoundControl& sound() { return *SoundControl::sharedSoundControl(); }
    // Replaces the clock, so time can also jump backwards; advance() moves the present clock on.
    static void setTime(double seconds) {
        engine::Director::getInstance().setClock(std::make_unique<engine::SimulatedClock>(seconds));
    }
    static void advance(double seconds) { engine::Director::getInstance().getClock().advance(seconds); }

    // Returns copies in the order they were played, so a result remains valid when the history is
    // cleared or grows.
    static std::vector<AudioHistoryEntry> played(AudioKind kind, const std::string& path) {
        std::vector<AudioHistoryEntry> out;
        for (const AudioHistoryEntry& entry : audio().history()) {
            if (entry.kind == kind && entry.path == path) out.push_back(entry);
        }
        return out;
    }
};

} // namespace

TEST_F(SoundControlTest, TheSameEffectRestartsAtMostOncePer69Ms) {
    // Gap in milliseconds, then the expected number of plays. 68 and 69 sit on either side of the
    // limit: the second request is dropped at 68 and played at 69.
    const std::pair<int, std::size_t> cases[] = {{0, 1}, {50, 1}, {68, 1}, {69, 2}, {100, 2}};
    for (const auto& [gapMs, plays] : cases) {
        // A new instance forgets when btn last played. Without this, going back to second 10 would
        // leave the time of an earlier row in the future.
        SoundControl::destroyInstance();
        audio().clearHistory();
        setTime(10.0);
        sound().playEffect("btn");
        advance(gapMs / 1000.0);
        sound().playEffect("btn");
        sound().playEffect("buy"); // another file has its own limit
        EXPECT_EQ(played(AudioKind::Effect, "voice/btn.wav").size(), plays) << gapMs << " ms";
        EXPECT_EQ(played(AudioKind::Effect, "voice/buy.wav").size(), 1u) << gapMs << " ms";
    }
}

TEST_F(SoundControlTest, TheLimitHoldsAcrossTheWrapOfTheMillisecondCount) {
    // The millisecond count is a signed 32-bit number, so it wraps after 2^31 ms, which is
    // 2147483.648 seconds.
    const double wrap = 2147483648.0 / 1000.0;
    setTime(wrap - 0.030);
    sound().playEffect("btn");
    advance(0.050); // 20 ms past the wrap: still too soon
    sound().playEffect("btn");
    EXPECT_EQ(played(AudioKind::Effect, "voice/btn.wav").size(), 1u);
    // Now 100 ms after the play but only 50 ms after the refused request. It plays, so a refused
    // request does not start the limit again.
    advance(0.050);
    sound().playEffect("btn");
    EXPECT_EQ(played(AudioKind::Effect, "voice/btn.wav").size(), 2u);
}

TEST_F(SoundControlTest, BombSoundsWaitForTheLevelAndLeaveOnePerFrame) {
    sound();
    // Three requests at the same instant are all kept in the queue, where an ordinary effect would
    // lose the repeats.
    for (int i = 0; i < 3; ++i) sound().playEffect("bomb");
    advance(1.0);
    EXPECT_TRUE(played(AudioKind::Effect, "voice/bubblebomb.mp3").empty()); // no level frame ran yet
    EXPECT_EQ(sound().getPendingEffectCount(), 3u);

    for (int frame = 0; frame < 60; ++frame) {
        const std::size_t before = played(AudioKind::Effect, "voice/bubblebomb.mp3").size();
        // Stands for one frame of a running level, the only thing here that lets queued sounds
        // out.
        sound().upPlayEffect();
        EXPECT_LE(played(AudioKind::Effect, "voice/bubblebomb.mp3").size(), before + 1);
        advance(1.0 / 60.0);
    }
    const std::vector<AudioHistoryEntry> bombs = played(AudioKind::Effect, "voice/bubblebomb.mp3");
    ASSERT_EQ(bombs.size(), 3u);
    EXPECT_DOUBLE_EQ(bombs[0].time, 11.0); // the first waiting frame lets one out at once
    for (std::size_t i = 1; i < bombs.size(); ++i) {
        // A sound can leave only on a frame. Four frames are 66.7 ms, just too early, so the gap
        // becomes five frames, 83.3 ms: above the limit by less than one frame. The 1e-9 allows
        // for rounding.
        EXPECT_GE(bombs[i].time - bombs[i - 1].time, 0.069 - 1e-9);
        EXPECT_LT(bombs[i].time - bombs[i - 1].time, 0.069 + 1.0 / 60.0);
    }
    EXPECT_EQ(sound().getPendingEffectCount(), 0u);
}

TEST_F(SoundControlTest, EachSwitchSilencesItsOwnKind) {
    // The key names are crossed: MUSIC_ON switches the effects and SOUND_ON switches the music.
    SettingsStore::getInstance().setBoolForKey("MUSIC_ON", false);
    sound().playEffect("btn");
    sound().playBackgroundMusic("bgm", true);
    EXPECT_TRUE(played(AudioKind::Effect, "voice/btn.wav").empty());
    EXPECT_EQ(played(AudioKind::Music, "voice/bgm.mp3").size(), 1u);

    // The second half starts with a new instance and an empty history, so nothing from the first
    // half is counted.
    SoundControl::destroyInstance();
    audio().setBackend(nullptr);
    audio().clearHistory();
    SettingsStore::getInstance().setBoolForKey("MUSIC_ON", true);
    SettingsStore::getInstance().setBoolForKey("SOUND_ON", false);
    sound().playEffect("btn");
    sound().playBackgroundMusic("bgm", true);
    EXPECT_EQ(played(AudioKind::Effect, "voice/btn.wav").size(), 1u);
    EXPECT_TRUE(played(AudioKind::Music, "voice/bgm.mp3").empty());
    EXPECT_FALSE(sound().isBackgroundMusicPlaying());
}

TEST_F(SoundControlTest, SwitchesPersistAndMusicRestartsFromTheStartLooping) {
    sound().playBackgroundMusic("bgm", true);
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    sound().playBackgroundMusic("buy", false); // a second start keeps the playing track
    EXPECT_EQ(played(AudioKind::Music, "voice/bgm.mp3").size(), 1u);
    EXPECT_TRUE(played(AudioKind::Music, "voice/buy.wav").empty());

    // The results checked in this test are the state before the call, not the new one: switching
    // off returns true and switching on returns false.
    EXPECT_TRUE(sound().SetIsSoundOn(false));
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_FALSE(sound().getMusicPlaying());
    EXPECT_FALSE(SettingsStore::getInstance().getBoolForKey("SOUND_ON", true));

    // Asked for while the switch is off, this is neither played nor remembered: the music that
    // comes back later is still buy.
    sound().playBackgroundMusic("bgm", true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    // Switching on goes through the saved progress, which lifts a volume of 10 to 50.
    SettingsStore::getInstance().setStringForKey("SOUND_VALUE", "MTA=");
    EXPECT_FALSE(sound().SetIsSoundOn(true));
    EXPECT_TRUE(SettingsStore::getInstance().getBoolForKey("SOUND_ON", false));
    EXPECT_EQ(SettingsStore::getInstance().getStringForKey("SOUND_VALUE"), "NTA=");
    // The last name asked for plays again, from its start, looping.
    const std::vector<AudioHistoryEntry> starts = played(AudioKind::Music, "voice/buy.wav");
    ASSERT_EQ(starts.size(), 1u);
    // The earlier request for buy asked for no loop; the restart loops regardless.
    EXPECT_TRUE(starts[0].loop);
    EXPECT_TRUE(sound().isBackgroundMusicPlaying());

    EXPECT_TRUE(sound().SetIsMusicOn(false));
    EXPECT_FALSE(SettingsStore::getInstance().getBoolForKey("MUSIC_ON", true));
    // A new instance has only the store to go by, so the next two checks show that the switches
    // were saved.
    SoundControl::destroyInstance();
    EXPECT_FALSE(sound().GetIsMusicOn());
    EXPECT_TRUE(sound().GetIsSoundOn());
}

TEST_F(SoundControlTest, UnknownAndClosedNamesFallBackToTheSecondEntry) {
    sound().playEffect("hidden");
    // Both names end up at btn and so share its limit. Without the 100 ms pause the second request
    // would be dropped.
    advance(0.1);
    sound().playEffect("no_such_sound");
    EXPECT_EQ(played(AudioKind::Effect, "voice/btn.wav").size(), 2u);
    EXPECT_EQ(sound().useNameFindPath("hidden", 0).name, "btn");

    const SOUNDPARAM stamped = sound().useNameFindPath("buy", 1234);
    // The time passed in comes back on the returned entry, and 0.45 seconds has become 450 ms.
    EXPECT_EQ(stamped.lastRequestTime, 1234);
    EXPECT_EQ(stamped.timepiece, 450);
    EXPECT_EQ(sound().getCatalogue()[0].timepiece, 30500);
    // The bomb entry was never asked for, so it still has the time it was loaded with, which is 1
    // and not 0.
    EXPECT_EQ(sound().getCatalogue()[3].lastRequestTime, 1);
}

TEST_F(SoundControlTest, ASmallOrBrokenCatalogueNeverReadsPastItsEnd) {
    write("voice/voice.json", R"({"soundUrl": [{"open": true, "name": "btn", "path": "voice/btn.wav"}]})");
    // With one entry there is no second one to fall back to, so the lookup gives an entry with an
    // empty path and nothing is played.
    sound().playEffect("missing");
    sound().playBackgroundMusic("bgm", true);
    EXPECT_TRUE(audio().history().empty());
    EXPECT_EQ(sound().useNameFindPath("missing", 5).path, "");

    // A broken file keeps what was loaded.
    write("voice/voice.json", "{\"soundUrl\": [");
    // Text that does not parse leaves the list alone, while valid JSON whose soundUrl is not an
    // array, as in the next case, empties it.
    sound().InitSoundParam();
    EXPECT_EQ(sound().getCatalogue().size(), 1u);
    write("voice/voice.json", "{\"soundUrl\": 3}");
    sound().InitSoundParam();
    EXPECT_TRUE(sound().getCatalogue().empty());
    // Even a name that was known before plays nothing from an empty list.
    sound().playEffect("btn");
    EXPECT_TRUE(audio().history().empty());
}
