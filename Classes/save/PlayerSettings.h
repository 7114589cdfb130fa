#pragma once
#include <array>

#include "save/ControlBindings.h"

// The player's settings of the controls page, on the settings store. Each
// write flushes the store and takes effect at once: whoever needs a setting
// reads it when it acts.
//   "CONTROL_KEYS"          string  the key table (ControlBindings' text)
//   "REDUCED_MOTION"        bool    false
//   "TEXT_SIZE_PERCENT"     int     100; 125 and 150 are the other sizes
//   "SOUND_VOLUME_PERCENT"  float   music volume, 0 to 100 (the launch writes 50)
//   "MUSIC_VOLUME_PERCENT"  float   effects volume, 0 to 100 (the launch writes 50)
//   "TAP_TO_FIRE"           bool    false: hold to aim, release to fire
// The volume keys follow the store's "SOUND_ON" (music) and "MUSIC_ON"
// (effects). A stored value out of range reads as the nearest allowed one.
class PlayerSettings {
public:
    static constexpr std::array<int, 3> kTextSizes = {100, 125, 150};
    static constexpr int kVolumeStep = 10;
    static constexpr float kDefaultVolumePercent = 50.f;
    // With reduced motion, flights (goal items, stars) take this part of
    // their time.
    static constexpr float kReducedFlightTime = 0.5f;

    // Hands every stored setting to the engine (volumes, held idle loops,
    // the text scale); at launch. Each setter hands over its own at once.
    static void apply();

    static ControlBindings keys();
    static void setKeys(const ControlBindings& keys);

    // No screen shake, fewer particles, shorter flights, no idle bounce; the
    // rules and the scores stay as they are.
    static bool reducedMotion();
    static void setReducedMotion(bool on);
    // 1, or kReducedFlightTime with reduced motion.
    static float flightTimeScale();

    // Every label and button title of the layouts grows by it, fitting its
    // box (engine::TextScale).
    static int textSizePercent();
    static void setTextSizePercent(int percent);
    // The next of kTextSizes, after the last the first.
    static int nextTextSize(int percent);

    static int musicVolumePercent();
    static void setMusicVolumePercent(int percent);
    static int effectsVolumePercent();
    static void setEffectsVolumePercent(int percent);
    // Hands both volumes to the audio engine.
    static void applyVolumes();

    // Hands the text size to the engine and redraws the texts shown.
    static void applyTextSize();

    // Tap to aim, tap again to fire, for players who cannot drag.
    static bool tapToFire();
    static void setTapToFire(bool on);
};
