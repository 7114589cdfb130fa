#pragma once

// The two sound switches as the saved progress keeps them: "MUSIC_ON"
// switches the sound effects, "SOUND_ON" the background music (the names
// are the game's own and swapped on purpose). Both read true when missing;
// each write is flushed at once.
class SoundSwitches {
public:
    static constexpr const char* effectsKey = "MUSIC_ON";
    static constexpr const char* musicKey = "SOUND_ON";

    static bool getEffectsOn();
    static bool getMusicOn();
    static void setEffectsOn(bool on);
    static void setMusicOn(bool on);
};
