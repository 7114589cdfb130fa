/*
 * Checks how AudioEngine turns relative names into full paths, limits volumes and effect
 * parameters, records play requests and drives its backend. A play request goes through the path
 * resolver and into the history, and reaches the backend only when the file is found; the tests
 * then read a RecordingAudioBackend to see what arrived. The engine, the director's clock and the
 * log sink outlive a test, so the fixture sets them up before it and puts them back after it. The
 * last test uses the recording backend alone, without the engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "support/TempResourceRoot.h"

using namespace engine;

namespace {

// These are the only names the test resolver finds. Any other name resolves to an empty string,
// which the engine treats as a missing file.
const std::set<std::string> kResources = {"voice/bgm.ogg", "voice/menu.ogg", "voice/btn.wav", "voice/bomb.wav"};

struct AudioEngineTest : ::testing::Test {
    AudioEngine& audio = AudioEngine::getInstance();
    // The engine owns the backend and this is only a view of it. It must not be used once a test
    // has called setBackend or end, since both replace the backend.
    RecordingAudioBackend* backend = nullptr;
    std::vector<std::string> warnings;

    void SetUp() override {
        auto recording = std::make_unique<RecordingAudioBackend>();
        // The pointer is taken before the move, because recording is null afterwards.
        backend = recording.get();
        audio.setBackend(std::move(recording));
        // No disk is touched here: voice/btn.wav simply becomes /res/voice/btn.wav.
        audio.setPathResolver([](const std::string& path) {
            return kResources.count(path) ? "/res/" + path : std::string();
        });
        audio.clearHistory();
        // A new simulated clock starts at zero, so the times in the history are the sums of the
        // advance calls.
        Director::getInstance().setClock(std::make_unique<SimulatedClock>());
        // Messages logged once are remembered across tests. Without this, a warning already given
        // in an earlier test would not show up in this one.
        Log::resetOnceMemory();
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Warning) warnings.push_back(text);
        });
    }

    void TearDown() override {
        // The sink captures this fixture, so it is removed before the fixture goes away.
        Log::setSink(nullptr);
        Log::resetOnceMemory();
        // Besides dropping the recording backend, end puts both volumes back to 1, so the next
        // test does not inherit them.
        audio.end();
        audio.clearHistory();
        audio.setHistoryCapacity(AudioEngine::defaultHistoryCapacity);
        audio.setPathResolver(nullptr);
        Director::getInstance().setClock(std::make_unique<SimulatedClock>());
    }

    static void advance(double seconds) { Director::getInstance().getClock().advance(seconds); }
};

TEST_F(AudioEngineTest, EffectsGetDistinctNonZeroIdsAndReachTheBackendByFullPath) {
    const unsigned first = audio.playEffect("voice/btn.wav");
    const unsigned second = audio.playEffect("voice/btn.wav", true, 1.5f, -0.5f, 0.25f);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);

    // The engine's id is also the backend's key, which lets a test look up exactly the effect it
    // started.
    const auto* looped = backend->findEffect(second);
    ASSERT_NE(looped, nullptr);
    EXPECT_EQ(looped->path, "/res/voice/btn.wav");
    EXPECT_TRUE(looped->params.loop);
    EXPECT_FLOAT_EQ(looped->params.pitch, 1.5f);
    EXPECT_FLOAT_EQ(looped->params.pan, -0.5f);
    EXPECT_FLOAT_EQ(looped->params.gain, 0.25f);
    // The first call gave only a path, so this also pins the default: an effect does not loop
    // unless asked.
    EXPECT_FALSE(backend->findEffect(first)->params.loop);
}

TEST_F(AudioEngineTest, EffectParametersOutOfRangeAreMadeSafe) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float pitch, pan, gain;
        float wantPitch, wantPan, wantGain;
    };
    // Pan is held to -1..1 and gain to 0..1, while a pitch of zero or below becomes 1. In the
    // first row pan 3 ends at 1 and gain -1 at 0. NaN takes the neutral values 1, 0 and 1, and the
    // last row is in range and passes unchanged.
    const Case cases[] = {
        {0.f, 3.f, -1.f, 1.f, 1.f, 0.f},
        {-2.f, -3.f, 7.f, 1.f, -1.f, 1.f},
        {nan, nan, nan, 1.f, 0.f, 1.f},
        {0.5f, 0.25f, 0.75f, 0.5f, 0.25f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " pan " << c.pan << " gain " << c.gain);
        const auto* effect = backend->findEffect(audio.playEffect("voice/bomb.wav", false, c.pitch, c.pan, c.gain));
        ASSERT_NE(effect, nullptr);
        EXPECT_FLOAT_EQ(effect->params.pitch, c.wantPitch);
        EXPECT_FLOAT_EQ(effect->params.pan, c.wantPan);
        EXPECT_FLOAT_EQ(effect->params.gain, c.wantGain);
    }
}

TEST_F(AudioEngineTest, VolumesAreClampedAndANonNumberKeepsThePreviousValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float set, want;
    };
    // The rows depend on their order, since the engine keeps its volume between them. The NaN row
    // wants 1 only because 1.7 was cut to 1 just before it; if it followed 0.25, it would have to
    // want 0.25.
    const Case cases[] = {{0.25f, 0.25f}, {-0.5f, 0.f}, {0.6f, 0.6f}, {1.7f, 1.f}, {nan, 1.f}, {0.f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.set);
        audio.setBackgroundMusicVolume(c.set);
        audio.setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.want);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.want);
        EXPECT_FLOAT_EQ(backend->musicVolume(), c.want);
        EXPECT_FLOAT_EQ(backend->effectsVolume(), c.want);
    }
}

TEST_F(AudioEngineTest, VolumesCarryOverToANewBackendAndEndRestoresThem) {
    audio.setBackgroundMusicVolume(0.3f);
    audio.setEffectsVolume(0.7f);
    auto replacement = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* next = replacement.get();
    // No setter is called after this, so the new backend can only have its volumes from the engine
    // handing over the ones it holds. The fixture's backend pointer is not used from here on.
    audio.setBackend(std::move(replacement));
    EXPECT_FLOAT_EQ(next->musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(next->effectsVolume(), 0.7f);

    audio.playBackgroundMusic("voice/bgm.ogg", true);
    // This swaps in the silent backend, so next must not be read any more and the checks below ask
    // the engine instead.
    audio.end();
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.f);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_STREQ(audio.getBackend().name(), "silent");
    // The dump is written after shutdown, so the requests stay.
    EXPECT_EQ(audio.history().size(), 1u);
}

TEST_F(AudioEngineTest, MusicFollowsPauseResumeRewindAndStop) {
    // With no track started, resume and rewind must do nothing rather than begin one.
    audio.resumeBackgroundMusic();
    audio.rewindBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "nothing was started";

    audio.playBackgroundMusic("voice/bgm.ogg", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(backend->musicPath(), "/res/voice/bgm.ogg");
    EXPECT_TRUE(backend->musicLoops());

    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // The engine only says that nothing is playing. The backend's state tells a paused track from
    // a stopped one.
    EXPECT_EQ(backend->musicState(), SoundState::Paused);
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.pauseBackgroundMusic();
    audio.rewindBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "rewind restarts a paused track";

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(backend->isMusicLoaded("/res/voice/bgm.ogg")) << "a plain stop keeps the data";
    // The track's data is still loaded at this point, so it is the stopped state, not missing
    // data, that must keep these two calls from starting it.
    audio.resumeBackgroundMusic();
    audio.rewindBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "a stopped track stays stopped";

    audio.playBackgroundMusic("voice/menu.ogg", false);
    EXPECT_EQ(backend->musicPath(), "/res/voice/menu.ogg");
    // With true the data is released as well, and the backend forgets the path.
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(backend->isMusicLoaded("/res/voice/menu.ogg"));
    EXPECT_TRUE(backend->musicPath().empty());
}

TEST_F(AudioEngineTest, EffectsPauseResumeAndStopByIdAndAll) {
    // Both effects loop, so neither depends on how long its sound lasts.
    const unsigned a = audio.playEffect("voice/btn.wav", true);
    const unsigned b = audio.playEffect("voice/bomb.wav", true);

    audio.pauseEffect(a);
    EXPECT_EQ(backend->effectState(a), SoundState::Paused);
    // The second effect shows that pausing by id does not touch its neighbours.
    EXPECT_EQ(backend->effectState(b), SoundState::Playing);
    audio.resumeEffect(a);
    EXPECT_EQ(backend->effectState(a), SoundState::Playing);

    audio.pauseAllEffects();
    EXPECT_EQ(backend->effectState(a), SoundState::Paused);
    EXPECT_EQ(backend->effectState(b), SoundState::Paused);
    audio.resumeAllEffects();
    EXPECT_EQ(backend->effectState(a), SoundState::Playing);
    EXPECT_EQ(backend->effectState(b), SoundState::Playing);

    audio.stopEffect(a);
    EXPECT_EQ(backend->effectState(a), SoundState::Stopped);
    audio.resumeEffect(a);
    EXPECT_EQ(backend->effectState(a), SoundState::Stopped) << "a stopped id stays stopped";
    // A failed play's id and an id never handed out are harmless.
    audio.stopEffect(0);
    audio.pauseEffect(b + 100);
    EXPECT_EQ(backend->effectState(b), SoundState::Playing);

    audio.stopAllEffects();
    EXPECT_EQ(backend->liveEffectCount(), 0u);
}

TEST_F(AudioEngineTest, PreloadAndUnloadGoThroughFullPathsAndUnloadStopsTheEffect) {
    audio.preloadEffect("voice/btn.wav");
    audio.preloadBackgroundMusic("voice/bgm.ogg");
    EXPECT_TRUE(backend->isEffectLoaded("/res/voice/btn.wav"));
    EXPECT_TRUE(backend->isMusicLoaded("/res/voice/bgm.ogg"));

    const unsigned looping = audio.playEffect("voice/btn.wav", true);
    const unsigned other = audio.playEffect("voice/bomb.wav", true);
    // Two files are looping here, and unloading one may stop only the effects that play that file.
    audio.unloadEffect("voice/btn.wav");
    EXPECT_FALSE(backend->isEffectLoaded("/res/voice/btn.wav"));
    EXPECT_EQ(backend->effectState(looping), SoundState::Stopped);
    EXPECT_EQ(backend->effectState(other), SoundState::Playing);
    EXPECT_EQ(audio.history().size(), 2u) << "preloads are not plays";
}

TEST_F(AudioEngineTest, MissingFileLogsOncePlaysNothingAndIsStillInTheHistory) {
    audio.playBackgroundMusic("voice/bgm.ogg", true);
    // Starting the track was recorded too. Clearing the list leaves it to show only what the
    // missing files cause, which should be nothing.
    backend->clearCalls();

    EXPECT_EQ(audio.playEffect("voice/gone.wav"), 0u);
    EXPECT_EQ(audio.playEffect("voice/gone.wav"), 0u);
    audio.playBackgroundMusic("voice/gone.ogg", true);
    // Preload and unload look up the same missing name again, but its warning has already been
    // given, so they add none.
    audio.preloadEffect("voice/gone.wav");
    audio.unloadEffect("voice/gone.wav");
    EXPECT_EQ(audio.playEffect(""), 0u);

    // The message is built only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(backend->calls().empty()) << backend->calls().front();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "a missing track leaves the current one playing";
    EXPECT_EQ(backend->musicPath(), "/res/voice/bgm.ogg");

    ASSERT_EQ(warnings.size(), 3u);  // gone.wav, gone.ogg, the empty path: once each
    EXPECT_NE(warnings[0].find("voice/gone.wav"), std::string::npos);
    EXPECT_NE(warnings[1].find("voice/gone.ogg"), std::string::npos);

    const auto& history = audio.history();
    // The five entries are the track, gone.wav twice, gone.ogg and the empty path. Preload and
    // unload leave no entry, which puts gone.ogg at index 3.
    ASSERT_EQ(history.size(), 5u);
    EXPECT_TRUE(history[0].found);
    for (std::size_t i = 1; i < history.size(); ++i) EXPECT_FALSE(history[i].found) << i;
    EXPECT_EQ(history[3].kind, AudioKind::Music);
    EXPECT_EQ(history[3].path, "voice/gone.ogg");
}

TEST_F(AudioEngineTest, HistoryKeepsKindRelativePathLoopAndClockTime) {
    advance(2.0);
    audio.playBackgroundMusic("voice/bgm.ogg", true);
    advance(0.5);
    audio.playEffect("voice/btn.wav");
    audio.playEffect("voice/bomb.wav", true);

    const auto& history = audio.history();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].kind, AudioKind::Music);
    EXPECT_STREQ(audioKindName(history[0].kind), "music");
    // The history keeps the name as the game gave it, not the /res/ path sent to the backend.
    EXPECT_EQ(history[0].path, "voice/bgm.ogg");
    EXPECT_TRUE(history[0].loop);
    EXPECT_DOUBLE_EQ(history[0].time, 2.0);
    EXPECT_EQ(history[1].kind, AudioKind::Effect);
    EXPECT_STREQ(audioKindName(history[1].kind), "effect");
    EXPECT_EQ(history[1].path, "voice/btn.wav");
    EXPECT_FALSE(history[1].loop);
    // The clock had moved by 2.0 and then 0.5 when this effect was asked for.
    EXPECT_DOUBLE_EQ(history[1].time, 2.5);
    EXPECT_TRUE(history[2].loop);

    audio.clearHistory();
    EXPECT_TRUE(audio.history().empty());
}

TEST_F(AudioEngineTest, HistoryIsBoundedAndDropsTheOldestFirst) {
    // The plays fall at times 0, 1, 2, 3 and 4. With room for three, 0 and 1 are dropped and 2 to
    // 4 stay.
    audio.setHistoryCapacity(3);
    for (int i = 0; i < 5; ++i) {
        audio.playEffect("voice/btn.wav");
        advance(1.0);
    }
    ASSERT_EQ(audio.history().size(), 3u);
    EXPECT_DOUBLE_EQ(audio.history().front().time, 2.0);
    EXPECT_DOUBLE_EQ(audio.history().back().time, 4.0);

    // A smaller capacity trims the list at once, without waiting for the next play, and keeps the
    // newest entry.
    audio.setHistoryCapacity(1);
    ASSERT_EQ(audio.history().size(), 1u);
    EXPECT_DOUBLE_EQ(audio.history().front().time, 4.0);
    // Zero turns the history off: the old entry goes and a new play leaves none.
    audio.setHistoryCapacity(0);
    audio.playEffect("voice/btn.wav");
    EXPECT_TRUE(audio.history().empty());
}

TEST_F(AudioEngineTest, WithoutAResolverPathsGoThroughTheResourceRoot) {
    // These live outside the block because the checks run after the temporary root is gone. They
    // need only ids and text, not the file.
    unsigned id = 0;
    unsigned escaping = 0;
    std::string expected;
    {
        const TempResourceRoot root("audio-root");
        ASSERT_TRUE(root.isActive());
        root.writeFile("voice/btn.wav", "silent backends never read it");
        // The canonical form has symbolic links resolved, as the path given to the backend must; a
        // temporary folder is often reached through one.
        expected = std::filesystem::canonical(root.path() / "voice" / "btn.wav").string();
        // A null resolver brings back the engine's own lookup under the resource root.
        audio.setPathResolver(nullptr);
        id = audio.playEffect("voice/btn.wav");
        // This name climbs out of the root, so it counts as not found: id 0, with a history entry
        // marked as missing.
        escaping = audio.playEffect("../voice/btn.wav");
    }

    ASSERT_NE(id, 0u);
    EXPECT_EQ(backend->findEffect(id)->path, expected);
    EXPECT_EQ(escaping, 0u);
    ASSERT_EQ(audio.history().size(), 2u);
    EXPECT_TRUE(audio.history()[0].found);
    EXPECT_FALSE(audio.history()[1].found);
}

// A silent one-shot never ends by itself; a long headless run must not keep
// every one of them, but the game's looping effects must survive.
TEST(RecordingAudioBackendTest, RetiresTheOldestOneShotsBeyondTheVoiceLimitButKeepsLoops) {
    RecordingAudioBackend backend;
    EffectParams loop;
    loop.loop = true;
    // The loop is started before any shot, so it is the oldest effect of all. If age alone
    // decided, it would be the first to go.
    const unsigned looping = backend.playEffect("/res/engine.wav", loop);
    const unsigned firstShot = backend.playEffect("/res/shot.wav", EffectParams{});
    unsigned lastShot = 0;
    // Three times the limit makes sure that many shots are retired, the first one among them.
    for (std::size_t i = 0; i < RecordingAudioBackend::maxLiveEffects * 3; ++i) {
        lastShot = backend.playEffect("/res/shot.wav", EffectParams{});
    }
    EXPECT_EQ(backend.liveEffectCount(), RecordingAudioBackend::maxLiveEffects);
    EXPECT_EQ(backend.effectState(looping), SoundState::Playing);
    EXPECT_EQ(backend.effectState(firstShot), SoundState::Stopped);
    EXPECT_EQ(backend.effectState(lastShot), SoundState::Playing);
    // The list of recorded calls has a bound of its own, so a long run cannot make it grow without
    // end.
    EXPECT_LE(backend.calls().size(), RecordingAudioBackend::maxRecordedCalls);
}

} // namespace
