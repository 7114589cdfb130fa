#pragma once
#include <string>

// The player's saved progress on the engine's settings store: coins, the
// unlocked level, stars and scores per level, skill stocks, the sound
// switches and the first-run marker.
//
// Integers are stored as Base64 of their decimal text (Base64.h) and every
// write flushes the store at once; booleans are stored plainly. The keys are
// part of the saved file and never change:
//   "USER_GOLD", "UNLOCK_LEVEL", "LEVEL_STAR_%d", "LEVEL_SCORE_%d",
//   "LEVEL_HIGH_SCORE_%d", "SKILL_NUM_%d", "DESIGN_LEVEL_NUM",
//   "SOUND_VALUE", "MUSIC_VALUE" (encoded); "TheGameIsInited", "SOUND_ON",
//   "MUSIC_ON", "COLOUR_BLIND_MODE" (booleans); "LANGUAGE" (a plain text).
// A missing or undecodable value reads as the caller's default.
class UserData {
public:
    static UserData* sharedUserData();
    // Shutdown and tests; the next sharedUserData starts afresh.
    static void destroyInstance();

    // The level being played or about to be played; memory only, 1 at first.
    int getCurLevel() const { return curLevel_; }
    void setCurLevel(int level) { curLevel_ = level; }
    // The tutorial overlay of the current level has ended; memory only.
    bool getIsYingdaoEnd() const { return yingdaoEnd_; }
    void setIsYingdaoEnd(bool ended) { yingdaoEnd_ = ended; }

    void SetUserGold(int gold);
    int GetUserGold();
    void SetXXSkillNum(int type, int count);
    int GetXXSkillNum(int type);
    void SetLevelStarNum(int level, int stars);
    int GetLevelStarNum(int level);
    // Also rewrites the high score when score is not below it (ties too).
    void SetLevelScore(int level, int score);
    int GetLevelScore(int level);
    int GetLevelHighScore(int level);
    void SetDesignLevelNum(int count);
    int GetDesignLevelNum();
    // Sends the "max_unlock_level" event and the analytics user level on
    // every call, also when the value does not change. flag has no effect.
    void SetUnlockLevel(int level, bool flag = false);
    int GetUnlockLevel();
    bool GetLevelDataInited();
    void SetLevelDataInited(bool inited);
    // While seeding, every write leaves a key that is already stored as it
    // is: first-run seeding may only fill what is missing, so a store whose
    // first-run marker is lost or mistyped keeps its coins, unlock and stars.
    void setSeeding(bool seeding) { seeding_ = seeding; }

    // "SOUND_ON" switches the music, "MUSIC_ON" the effects. Switching on
    // lifts a stored volume of 10 to 50.
    void SetIsSoundOn(bool on);
    bool GetIsSoundOn();
    void SetIsMusicOn(bool on);
    bool GetIsMusicOn();
    // A shape on every bubble colour for players who tell colours apart
    // badly; off until switched on.
    void SetColourBlindMode(bool on);
    bool GetColourBlindMode();
    // The language the player chose (a catalogue code, "de"); empty for
    // none, when the system's language is followed.
    void SetLanguage(const std::string& code);
    std::string GetLanguage();

    // The encoded write and read. Keys and values are cut to 63 characters.
    // defaultText is plain decimal text, used when the stored text decodes
    // to nothing; the result is the leading number of the text, 0 if none.
    void SetValueByKey(const std::string& key, const std::string& text);
    int GetValueByKey(const std::string& key, const std::string& defaultText);

    // Reading of a decoded text: optional spaces and sign, then digits;
    // clamped to the int range.
    static int leadingNumber(const std::string& text);

private:
    UserData() = default;
    void setInt(const std::string& key, int value);
    void switchOn(const char* switchKey, const char* volumeKey, bool on);
    bool mayWrite(const std::string& key) const;

    int curLevel_ = 1;
    bool yingdaoEnd_ = false;
    bool seeding_ = false;
};
