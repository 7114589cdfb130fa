#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

// One entry of the sound catalogue "voice/voice.json".
struct SOUNDPARAM {
    bool open = false;
    std::string name;
    std::string path;
    // Milliseconds, as "now" counts them.
    int lastRequestTime = 1;
    int timepiece = 0;
};

// Plays the music and the effects by catalogue name and keeps the two
// switches. An effect file restarts at most once per 69 ms; the bubble-bomb
// sound is queued and let out one at a time, at least 69 ms apart, by the
// level's per-frame upPlayEffect. "Now" is the director clock in
// milliseconds (time of day live, simulated time headless).
//
// isMusicOn switches the effects and isSoundOn the music: the names follow
// the stored keys "MUSIC_ON" and "SOUND_ON", which the saved progress
// (UserData) reads and writes.
class SoundControl {
public:
    static constexpr const char* musicEntryName = "bgm";
    static constexpr const char* catalogueFile = "voice/voice.json";
    static constexpr const char* queuedEffectPath = "voice/bubblebomb.mp3";
    // A request this many ms or fewer after the last start is dropped.
    static constexpr int minimumGapMs = 68;

    // Created on first use: switches from the store, catalogue loaded.
    static SoundControl* sharedSoundControl();
    // Shutdown and tests.
    static void destroyInstance();

    // Reloads the catalogue; a file that is not a JSON object leaves it as it
    // was. Effects are preloaded.
    void InitSoundParam();

    // The first open entry with that name (stamped with time when time is
    // not 0), else the catalogue's second entry; with fewer than two entries
    // an unknown name gives an entry with no path, which plays nothing.
    SOUNDPARAM useNameFindPath(const std::string& name, int time);

    void playEffect(const std::string& name);
    void upPlayEffect();
    // Starts the music unless it is already playing (the track is then kept).
    void playBackgroundMusic(const std::string& name, bool loop);

    bool GetIsMusicOn() const { return isMusicOn; }
    bool GetIsSoundOn() const { return isSoundOn; }
    // Both persist the switch and return its previous value.
    bool SetIsMusicOn(bool on);
    bool SetIsSoundOn(bool on);
    // Switches the music as SetIsSoundOn does, for the running game only: the
    // stored switch stays the player's (the result dialog's quiet spell).
    bool SetIsSoundOnForNow(bool on);

    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void resumeEffect(unsigned id);
    void resumeAllEffects();

    const std::vector<SOUNDPARAM>& getCatalogue() const { return catalogue; }
    const std::string& getMusicName() const { return musicName; }
    bool getMusicPlaying() const { return musicPlaying; }
    std::size_t getPendingEffectCount() const { return pendingEffects.size(); }

    // Current time in ms with the top bit cleared, as the limits count it.
    static int now();
    // Milliseconds from earlier to later, correct across the wrap of now().
    static int elapsed(int earlier, int later);

private:
    SoundControl();

    bool isMusicOn = true;
    bool isSoundOn = true;
    std::string musicName;
    int lastQueuedPlay = 0;
    std::vector<SOUNDPARAM> catalogue;
    bool musicPlaying = false;

    std::map<std::string, int> effectLastPlay;
    std::deque<std::string> pendingEffects;
};
