/*
 * Checks the player's settings from two sides: through the PlayerSettings calls and through the
 * raw keys in the settings store, which pins down the key names and value types that saved files
 * depend on. Setters are also followed to where they take effect, the audio volumes and the held
 * animation loops. The store, the log, the audio engine and the loop switch are shared by the
 * whole process, so the fixture empties the store and catches warnings around a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/ArmatureAnimation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/KeyNames.h"
#include "engine/storage/SettingsStore.h"
#include "save/PlayerSettings.h"

using engine::SettingsStore;

namespace {

class PlayerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::getInstance().clearForTests();
        // Some warnings are given once per process. Forgetting them here lets a test count its
        // own, whatever ran before it.
        engine::Log::resetOnceMemory();
        // The sink captures this fixture, so it must be removed in TearDown before the object
        // goes. Messages below Warning are dropped, which lets a test count the entries exactly.
        engine::Log::setSink([this](engine::LogLevel level, const std::string& text) {
            if (level >= engine::LogLevel::Warning) warnings.push_back(text);
        });
    }
    void TearDown() override {
        engine::Log::setSink(nullptr);
        SettingsStore::getInstance().clearForTests();
        engine::AudioEngine::getInstance().end();
    }

    static SettingsStore& store() { return SettingsStore::getInstance(); }
    std::vector<std::string> warnings;
};

} // namespace

TEST_F(PlayerSettingsTest, EachSettingIsStoredUnderItsKeyAndReadBack) {
    // Read before anything is written, so these are the defaults of an empty store.
    EXPECT_FALSE(PlayerSettings::reducedMotion());
    EXPECT_FALSE(PlayerSettings::tapToFire());
    EXPECT_EQ(PlayerSettings::textSizePercent(), 100);
    EXPECT_EQ(PlayerSettings::musicVolumePercent(), 50);
    EXPECT_EQ(PlayerSettings::effectsVolumePercent(), 50);

    PlayerSettings::setReducedMotion(true);
    PlayerSettings::setTapToFire(true);
    PlayerSettings::setTextSizePercent(150);
    PlayerSettings::setMusicVolumePercent(30);
    PlayerSettings::setEffectsVolumePercent(100);
    // The fallbacks passed to the store differ from the expected values, so a missing or renamed
    // key fails instead of passing by chance.
    EXPECT_TRUE(store().getBoolForKey("REDUCED_MOTION", false));
    EXPECT_TRUE(store().getBoolForKey("TAP_TO_FIRE", false));
    EXPECT_EQ(store().getIntegerForKey("TEXT_SIZE_PERCENT", 0), 150);
    // The music's volume beside the music's switch ("SOUND_ON"), the effects' beside theirs.
    EXPECT_FLOAT_EQ(store().getFloatForKey("SOUND_VOLUME_PERCENT", -1.f), 30.f);
    // The key names are crossed: the effects volume is under the MUSIC key and the music volume
    // under the SOUND key. Swapping them to match their names would exchange the two volumes in
    // existing saves.
    EXPECT_FLOAT_EQ(store().getFloatForKey("MUSIC_VOLUME_PERCENT", -1.f), 100.f);
    EXPECT_TRUE(PlayerSettings::reducedMotion());
    EXPECT_TRUE(PlayerSettings::tapToFire());
    EXPECT_EQ(PlayerSettings::textSizePercent(), 150);
    EXPECT_EQ(PlayerSettings::musicVolumePercent(), 30);
    EXPECT_EQ(PlayerSettings::effectsVolumePercent(), 100);
}

TEST_F(PlayerSettingsTest, VolumesReachTheAudioAtOnceAndStayBetweenNoneAndFull) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    PlayerSettings::setMusicVolumePercent(40);
    PlayerSettings::setEffectsVolumePercent(70);
    // The engine takes a fraction, so 40 percent arrives as 0.4, with no call to apply() in
    // between.
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.7f);
    PlayerSettings::setMusicVolumePercent(130);
    PlayerSettings::setEffectsVolumePercent(-20);
    // The setter limits the value to 0..100 before passing it on, so 130 gives 100 percent and an
    // engine volume of 1.
    EXPECT_EQ(PlayerSettings::musicVolumePercent(), 100);
    EXPECT_EQ(PlayerSettings::effectsVolumePercent(), 0);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.f);
    // A store written by hand: out of range reads as the nearest end.
    store().setFloatForKey("SOUND_VOLUME_PERCENT", 250.f);
    EXPECT_EQ(PlayerSettings::musicVolumePercent(), 100);
}

TEST_F(PlayerSettingsTest, ReducedMotionHoldsTheIdleLoopsAndHalvesFlightsAtOnceAndFromTheStore) {
    EXPECT_FLOAT_EQ(PlayerSettings::flightTimeScale(), 1.f);
    PlayerSettings::setReducedMotion(true);
    EXPECT_TRUE(engine::ArmatureAnimation::areLoopsHeld());
    EXPECT_FLOAT_EQ(PlayerSettings::flightTimeScale(), 0.5f);
    PlayerSettings::setReducedMotion(false);
    EXPECT_FALSE(engine::ArmatureAnimation::areLoopsHeld());
    // A launch hands the stored choice over.
    store().setBoolForKey("REDUCED_MOTION", true);
    // The store was written past the setter and the loops were last seen running, so the hold
    // checked next comes from apply().
    PlayerSettings::apply();
    EXPECT_TRUE(engine::ArmatureAnimation::areLoopsHeld());
    // The hold is a static switch that TearDown does not touch, so it is released by hand to keep
    // it out of later tests.
    engine::ArmatureAnimation::setLoopsHeld(false);
}

TEST_F(PlayerSettingsTest, TextSizesAreOneHundredOneTwentyFiveAndOneFiftyInTurn) {
    EXPECT_EQ(PlayerSettings::nextTextSize(100), 125);
    EXPECT_EQ(PlayerSettings::nextTextSize(125), 150);
    EXPECT_EQ(PlayerSettings::nextTextSize(150), 100);
    // A size that is not offered enters the cycle at 100; it is not first rounded to 100 and then
    // moved on to 125.
    EXPECT_EQ(PlayerSettings::nextTextSize(90), 100);
    // A stored size that is not offered reads as the nearest that is.
    const struct {
        int stored;
        int read;
    } cases[] = {{0, 100}, {112, 100}, {113, 125}, {140, 150}, {400, 150}, {-5, 100}};
    // The midpoint between 100 and 125 is 112.5, so 112 goes down and 113 goes up. 140 is 10 away
    // from 150 but 15 from 125. Values beyond either end take that end.
    for (const auto& c : cases) {
        store().setIntegerForKey("TEXT_SIZE_PERCENT", c.stored);
        EXPECT_EQ(PlayerSettings::textSizePercent(), c.read) << c.stored;
    }
}

TEST_F(PlayerSettingsTest, TheKeyTableIsStoredAndABrokenOneSaysSoAndPlaysOn) {
    ControlBindings keys;
    ASSERT_TRUE(keys.assign(ControlAction::Press, 0, engine::KeyNames::keyNamed("J")).bound());
    PlayerSettings::setKeys(keys);
    // Keys are stored by name and not by code, so the quoted letter can be found in the text.
    EXPECT_NE(store().getStringForKey("CONTROL_KEYS").find("\"J\""), std::string::npos);
    EXPECT_TRUE(PlayerSettings::keys() == keys);

    store().setStringForKey("CONTROL_KEYS", R"({"press": ["J", "Nowhere"]})");
    const ControlBindings read = PlayerSettings::keys();
    // The known key in the list is kept although its neighbour is not recognised.
    EXPECT_EQ(read.actionOf(engine::KeyNames::keyNamed("J")), ControlAction::Press);
    // The stored text says nothing about Back, so its default key must still be bound.
    EXPECT_EQ(read.actionOf(engine::KeyCode::Escape), ControlAction::Back);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("Nowhere"), std::string::npos) << warnings.front();
    // Read again only for its side effect: the same broken text must not add a second warning.
    PlayerSettings::keys();
    EXPECT_EQ(warnings.size(), 1u) << "said once";
}
