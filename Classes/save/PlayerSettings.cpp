/*
 * Reads and writes the controls page's settings in the engine's settings store and hands volumes,
 * held loops and text scale to the engine. No value is cached here: getters go to the store, so a
 * change is seen at the next read. Setters write and flush first; the volume and text size setters
 * then call an apply method that reads the store back, so the write must come before it. Volumes
 * and text size are brought into their allowed values on reading, whatever the store holds.
 */
#include "save/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/ArmatureAnimation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/Widget.h"
#include "engine/storage/SettingsStore.h"

namespace {

constexpr const char* kKeysKey = "CONTROL_KEYS";
constexpr const char* kReducedMotionKey = "REDUCED_MOTION";
constexpr const char* kTextSizeKey = "TEXT_SIZE_PERCENT";
// The key texts run crosswise to the constants: music volume lives under the SOUND key, effects
// volume under the MUSIC key. Swapping them would exchange the two volumes in existing saves.
constexpr const char* kMusicVolumeKey = "SOUND_VOLUME_PERCENT";
constexpr const char* kEffectsVolumeKey = "MUSIC_VOLUME_PERCENT";
constexpr const char* kTapToFireKey = "TAP_TO_FIRE";

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

void setBool(const char* key, bool on) {
    store().setBoolForKey(key, on);
    store().flush();
}

int readVolume(const char* key) {
    const float stored = store().getFloatForKey(key, PlayerSettings::kDefaultVolumePercent);
    // Rounding NaN or infinity gives no usable integer, so the default of 50 is returned before
    // lround is reached. Finite values are rounded, then limited: 49.6 reads as 50 and 130 as 100.
    if (!std::isfinite(stored)) return static_cast<int>(PlayerSettings::kDefaultVolumePercent);
    return std::clamp(static_cast<int>(std::lround(stored)), 0, 100);
}

void writeVolume(const char* key, int percent) {
    store().setFloatForKey(key, static_cast<float>(std::clamp(percent, 0, 100)));
    store().flush();
    // Reads both volumes back from the store, so it has to follow the write above.
    PlayerSettings::applyVolumes();
}

} // namespace

ControlBindings PlayerSettings::keys() {
    const std::string text = store().getStringForKey(kKeysKey);
    // With nothing stored the default-constructed bindings apply, and no problem is logged.
    if (text.empty()) return ControlBindings();
    std::vector<std::string> problems;
    ControlBindings keys = ControlBindings::parse(text, &problems);
    // Problems are only reported; the table that parse returned is still used.
    for (const std::string& problem : problems) engine::Log::warningOnce(std::string("stored keys: ") + problem);
    return keys;
}

void PlayerSettings::setKeys(const ControlBindings& keys) {
    store().setStringForKey(kKeysKey, keys.toText());
    store().flush();
}

void PlayerSettings::apply() {
    applyVolumes();
    engine::ArmatureAnimation::setLoopsHeld(reducedMotion());
    applyTextSize();
}

bool PlayerSettings::reducedMotion() { return store().getBoolForKey(kReducedMotionKey, false); }

void PlayerSettings::setReducedMotion(bool on) {
    setBool(kReducedMotionKey, on);
    // Uses the value just written, without reading it back as apply does.
    engine::ArmatureAnimation::setLoopsHeld(on);
}

float PlayerSettings::flightTimeScale() { return reducedMotion() ? kReducedFlightTime : 1.f; }

int PlayerSettings::textSizePercent() {
    const int stored = store().getIntegerForKey(kTextSizeKey, kTextSizes.front());
    // The nearest size offered.
    int best = kTextSizes.front();
    // Picks the size with the smallest distance: 112 gives 100 (12 against 13), 113 gives 125.
    for (int size : kTextSizes)
        if (std::abs(size - stored) < std::abs(best - stored)) best = size;
    return best;
}

void PlayerSettings::setTextSizePercent(int percent) {
    // Stored as given; textSizePercent finds the nearest offered size on each read.
    store().setIntegerForKey(kTextSizeKey, percent);
    store().flush();
    applyTextSize();
}

void PlayerSettings::applyTextSize() {
    engine::TextScale::set(static_cast<float>(textSizePercent()) / 100.f);
    // What is shown takes the new size at once; what comes later reads it.
    if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) engine::Widget::refreshTexts(scene);
}

int PlayerSettings::nextTextSize(int percent) {
    // Stops one short of the end so that i + 1 stays a valid index. The last size and sizes not in
    // the list both fall through to the first: 100 gives 125, 150 gives 100, 110 gives 100.
    for (size_t i = 0; i + 1 < kTextSizes.size(); ++i)
        if (kTextSizes[i] == percent) return kTextSizes[i + 1];
    return kTextSizes.front();
}

int PlayerSettings::musicVolumePercent() { return readVolume(kMusicVolumeKey); }
void PlayerSettings::setMusicVolumePercent(int percent) { writeVolume(kMusicVolumeKey, percent); }
int PlayerSettings::effectsVolumePercent() { return readVolume(kEffectsVolumeKey); }
void PlayerSettings::setEffectsVolumePercent(int percent) { writeVolume(kEffectsVolumeKey, percent); }

void PlayerSettings::applyVolumes() {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(static_cast<float>(musicVolumePercent()) / 100.f);
    audio.setEffectsVolume(static_cast<float>(effectsVolumePercent()) / 100.f);
}

bool PlayerSettings::tapToFire() { return store().getBoolForKey(kTapToFireKey, false); }
void PlayerSettings::setTapToFire(bool on) { setBool(kTapToFireKey, on); }
