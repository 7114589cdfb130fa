/*
 * Exercises the mixer backend against a short generated sound file, with SDL's dummy audio driver
 * so that no sound hardware is needed. The fixture sets the driver variable, writes the tone into
 * a temporary resource folder and resolves its full name; each test then builds its own backend,
 * which has to come after the driver is chosen. Play calls hand back an id, with 0 meaning that
 * nothing started, and the tests follow that id through pausing, stopping, unloading and reuse.
 * The last test goes through the shared audio engine instead, and so must put it back as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>


#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/files/FileUtils.h"
#include "support/TempResourceRoot.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Emits the lowest byte first whatever the host's byte order. The value has 32 bits, so bytes must
// not exceed 4.
void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM tone, the simplest file SDL_mixer decodes without codecs.
void writeToneWav(const fs::path& path, double seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    // Two bytes per sample: 0.2 s gives 4410 samples and 8820 data bytes. The RIFF size below adds
    // 36 for what follows that field before the samples: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data chunk's header, so 8856 here.
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    putLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLittleEndian(out, 16, 4);        // fmt chunk size
    putLittleEndian(out, 1, 2);         // PCM
    putLittleEndian(out, 1, 2);         // mono
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * 2, 4);  // bytes per second
    putLittleEndian(out, 2, 2);         // block align
    putLittleEndian(out, 16, 2);        // bits per sample
    out.write("data", 4);
    putLittleEndian(out, dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double wave = std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate);
        // Going through the signed type first keeps negative samples in two's complement: -8000
        // becomes 0xE0C0, written as C0 E0.
        putLittleEndian(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(wave * 8000)), 2);
    }
}

// Points SDL at a chosen audio driver for the test's duration.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        // The old value is copied into a string, because the pointer from getenv may not survive
        // the setenv that follows.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (previous_) setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty when the variable was not set at all, in which case the destructor removes it rather
    // than setting it to an empty value.
    std::optional<std::string> previous_;
};

struct MixerAudioBackendTest : ::testing::Test {
    ScopedAudioDriver driver{"dummy"};
    // The backend reads sounds through FileUtils, by the full names it gives.
    TempResourceRoot folder{"audio"};
    // Refers into folder, so it must stay declared after it: members are initialised in
    // declaration order.
    const fs::path& dir = folder.path();
    std::string tone;

    void SetUp() override {
        ASSERT_TRUE(folder.isActive());
        writeToneWav(dir / "tone.wav", 0.2);
        // The lookup comes after the write, since the file has to exist to be found.
        tone = FileUtils::getInstance().fullPathForFilename("tone.wav");
        ASSERT_FALSE(tone.empty());
    }
};

TEST_F(MixerAudioBackendTest, PlaysPausesAndStopsAGeneratedWavOnTheDummyDevice) {
    MixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isDeviceOpen());
    EXPECT_STREQ(mixer.name(), "sdl_mixer");
    ASSERT_TRUE(mixer.preloadEffect(tone));

    EXPECT_NE(mixer.playEffect(tone, EffectParams{}), 0u) << "a one-shot starts";

    EffectParams looping;
    // Looping keeps the 0.2 s tone from running out between the checks below.
    looping.loop = true;
    looping.pan = -0.75f;
    looping.gain = 0.5f;
    const unsigned id = mixer.playEffect(tone, looping);
    ASSERT_NE(id, 0u);
    mixer.setEffectsVolume(0.4f);
    EXPECT_TRUE(mixer.isEffectPlaying(id));
    mixer.pauseEffect(id);
    EXPECT_FALSE(mixer.isEffectPlaying(id));
    mixer.resumeEffect(id);
    EXPECT_TRUE(mixer.isEffectPlaying(id));
    mixer.stopEffect(id);
    EXPECT_FALSE(mixer.isEffectPlaying(id));

    ASSERT_TRUE(mixer.playMusic(tone, true));
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.pauseMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
    // Rewinding a paused track also sets it playing again, as the next check expects.
    mixer.rewindMusic();
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.setMusicVolume(0.2f);
    mixer.stopMusic(true);
    EXPECT_FALSE(mixer.isMusicPlaying());
    mixer.rewindMusic();
    EXPECT_FALSE(mixer.isMusicPlaying()) << "a released track cannot come back";
}

TEST_F(MixerAudioBackendTest, GrowsChannelsWhenAllAreBusyAndStopsThemAll) {
    MixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isDeviceOpen());
    EffectParams looping;
    looping.loop = true;
    std::set<unsigned> ids;
    // More than twice the starting number, so a single doubling of the channels would not be
    // enough.
    const int wanted = MixerAudioBackend::initialChannels * 2 + 3;
    // Failed plays would put 0 in the set and repeated ids would collapse, so the two checks below
    // catch both.
    for (int i = 0; i < wanted; ++i) ids.insert(mixer.playEffect(tone, looping));
    EXPECT_EQ(ids.count(0u), 0u);
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(wanted));
    EXPECT_GE(mixer.channelCount(), wanted);

    mixer.pauseAllEffects();
    EXPECT_FALSE(mixer.isEffectPlaying(*ids.begin()));
    mixer.resumeAllEffects();
    EXPECT_TRUE(mixer.isEffectPlaying(*ids.begin()));

    mixer.unloadEffect(tone);
    for (unsigned id : ids) EXPECT_FALSE(mixer.isEffectPlaying(id)) << "unloading stops the effect's voices";

    // A reused channel must not answer for the id it played before.
    const unsigned fresh = mixer.playEffect(tone, looping);
    EXPECT_TRUE(mixer.isEffectPlaying(fresh));
    mixer.stopEffect(*ids.begin());
    EXPECT_TRUE(mixer.isEffectPlaying(fresh));
    mixer.stopAllEffects();
    EXPECT_FALSE(mixer.isEffectPlaying(fresh));
}

TEST_F(MixerAudioBackendTest, BrokenFilesPlayNothing) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // name is looked up.
    std::ofstream(dir / "garbage.wav") << "not a sound";
    const std::string garbage = FileUtils::getInstance().fullPathForFilename("garbage.wav");
    MixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isDeviceOpen());
    EXPECT_FALSE(mixer.preloadEffect(garbage));
    EXPECT_EQ(mixer.playEffect(garbage, EffectParams{}), 0u);
    EXPECT_FALSE(mixer.playMusic(garbage, true));
    EXPECT_FALSE(mixer.isMusicPlaying());
}

TEST_F(MixerAudioBackendTest, WithoutADeviceItBehavesAsTheSilentBackend) {
    // Hides the fixture's dummy driver. Declared before the mixer, it is destroyed after it and
    // then puts "dummy" back.
    ScopedAudioDriver none("no-such-driver");
    MixerAudioBackend mixer;
    EXPECT_FALSE(mixer.isDeviceOpen());
    EXPECT_STREQ(mixer.name(), "silent");

    EffectParams looping;
    looping.loop = true;
    // Even with no device the caller gets a usable id, and playing and paused states are still
    // tracked.
    const unsigned id = mixer.playEffect(tone, looping);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(mixer.isEffectPlaying(id));
    mixer.pauseAllEffects();
    EXPECT_FALSE(mixer.isEffectPlaying(id));

    EXPECT_TRUE(mixer.playMusic(tone, true));
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.pauseMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
}

TEST_F(MixerAudioBackendTest, TheEngineDrivesTheMixerByResourcePath) {
    AudioEngine& audio = AudioEngine::getInstance();
    audio.setBackend(std::make_unique<MixerAudioBackend>());
    audio.setPathResolver(nullptr);
    ASSERT_STREQ(audio.getBackend().name(), "sdl_mixer");

    const unsigned id = audio.playEffect("tone.wav", true, 1.f, 0.5f, 0.8f);
    EXPECT_NE(id, 0u);
    audio.playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.playEffect("absent.wav"), 0u);

    // The engine is a singleton that outlives this test's driver setting and folder, so the mixer
    // must be gone before they are. Ending leaves the silent backend in place.
    audio.end();
    audio.clearHistory();
    audio.setPathResolver(nullptr);
    EXPECT_STREQ(audio.getBackend().name(), "silent");
}

} // namespace
