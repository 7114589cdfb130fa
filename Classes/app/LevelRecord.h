#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "save/GlobalData.h"

// What it takes to play a level again to the very frame it had reached: the
// level and its file, the state it started from (random generators, game
// state, the whole store), the length of every frame since, every input
// and host callback with the frame it came before, and the host's answers in
// the order they were asked. The game is deterministic, so replaying this
// gives back the exact board. Kept beside the store ("<store>.level.json")
// while a level is played, so a game killed in the background can resume.
class LevelRecord {
public:
    static constexpr const char* kFormat = "vorod-level-record";
    static constexpr int kFormatVersion = 1;
    // A record larger than this is damaged without being read.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} * 1024 * 1024;

    // One input, delivered before the step numbered `step` (0: before the
    // level's first frame).
    struct Event {
        enum class Kind { Touch, Key, Aim, Background, Coins, Purchase, KeyDown, KeyUp, PadButton, PadAxis };
        long long step = 0;
        Kind kind = Kind::Touch;
        int phase = 0;   // Touch: VOROD_TOUCH_*; KeyDown: VOROD_MOD_* bits; PadButton: 1 down, 0 up
        int id = 0;      // Touch: finger; Key: VOROD_KEY_*; KeyDown, KeyUp: the key's code;
                         // PadButton, PadAxis: VOROD_PAD_*; Coins: the coins
        float x = 0.f;   // Touch: design units; Aim: degrees; PadAxis: -1 to 1
        float y = 0.f;
        std::string product; // Purchase
    };
    // A run of frames of one length.
    struct Frames {
        long long count = 0;
        float dt = 0.f;
    };
    // A host query's answer (void calls are not kept: they answer nothing).
    struct HostAnswer {
        std::string className;
        std::string name;
        std::string signature;
        bool found = false;
        int answer = 0;
    };

    // "<store file>.level.json"; empty for a store without a file.
    static std::string pathFor(const std::string& storeFile);
    // The level file's fingerprint (FNV-1a, 64 bits, as hex).
    static std::string fingerprintOf(const std::string& text);

    std::string gameVersion;
    int level = 0;
    std::string levelFile; // fingerprint of the level file's text
    std::string random;    // engine::Random::saveState
    GlobalData::LevelStart levelStart;
    bool videoReady = false; // OpJni's kept answers
    int coinsReward = 0;
    std::vector<engine::SettingsStore::Entry> store;
    std::vector<Frames> frames;
    std::vector<Event> events;
    std::vector<HostAnswer> hostAnswers;
    // When written: what the level showed, to check a replay against.
    int shotsLeft = 0;
    int score = 0;

    long long stepCount() const;
    void addFrame(float dt);

    std::string toJson() const;
    // False, with the reason, for text that is no complete record of this
    // format version (the game version and the level file are the reader's
    // to check).
    static bool fromJson(const std::string& text, LevelRecord& out, std::string& why);

    // Replaces the file the way the store replaces its own: a temp file,
    // synced, renamed over the old one, the folder synced; a kill at any
    // moment leaves the old record or the new one.
    bool writeFile(const std::string& path, std::string& why) const;
    // Missing: false with an empty reason.
    static bool readFile(const std::string& path, LevelRecord& out, std::string& why);
};
