/*
 * Turns the player's progress into entries of the settings store and back. Integers pass through
 * setInt and SetValueByKey, which cut, encode and flush, and return through GetValueByKey, which
 * decodes and parses; booleans and the language skip the encoding. While seeding is on, mayWrite
 * holds back integers and sound switches whose key already exists. Current level, tutorial state
 * and the seeding flag live only in the object and are lost with it.
 */
#include "save/UserData.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>

#include "content/UiConfig.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "host/MobClickCpp.h"
#include "host/OpJni.h"
#include "save/Base64.h"

using engine::SettingsStore;
using engine::formatString;

namespace {

std::unique_ptr<UserData>& instance() {
    static std::unique_ptr<UserData> userData;
    return userData;
}

// Keys and values went through a 64-byte buffer when the format was made.
constexpr size_t kMaxText = 63;

// Writing and reading must cut keys alike, or a long key would be stored under one name and looked
// up under another.
std::string clipped(const std::string& text) { return text.size() > kMaxText ? text.substr(0, kMaxText) : text; }

std::string levelKey(const char* format, int number) { return clipped(formatString(format, number)); }

} // namespace

UserData* UserData::sharedUserData() {
    if (!instance()) instance().reset(new UserData());
    return instance().get();
}

// Drops only the object; stored values stay, as each write has already been flushed.
void UserData::destroyInstance() { instance().reset(); }

// Reads as far as the text makes sense: " -12abc" gives -12, and "abc" gives 0.
int UserData::leadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // Either sign is stepped over, but only a minus sets negative.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping here keeps long digit strings from overflowing value. The limit is one above
        // INT_MAX so that "-2147483648" still reads exactly; "99999999999" stops after ten digits
        // and returns INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The key must be passed as it is stored, already cut to length, or hasKey would look for another
// name.
bool UserData::mayWrite(const std::string& key) const {
    return !seeding_ || !SettingsStore::getInstance().hasKey(key);
}

void UserData::SetValueByKey(const std::string& key, const std::string& text) {
    if (!mayWrite(clipped(key))) return;
    SettingsStore& store = SettingsStore::getInstance();
    // The cut applies to the plain text before encoding, so the stored Base64 may be longer than
    // 63 characters.
    store.setStringForKey(clipped(key), Base64::encode(clipped(text)));
    store.flush();
}

int UserData::GetValueByKey(const std::string& key, const std::string& defaultText) {
    // The store hands back the plain default for a missing key, which then
    // decodes like any stored text; a one-digit default decodes to nothing.
    const std::string stored = SettingsStore::getInstance().getStringForKey(clipped(key), defaultText);
    const std::string decoded = Base64::decode(stored);
    // An empty decode falls back to the default text, which covers both a missing key and an
    // undecodable value. The defaults passed in this class are the single digits "0" and "1".
    return leadingNumber(decoded.empty() ? defaultText : decoded);
}

void UserData::setInt(const std::string& key, int value) { SetValueByKey(key, formatString("%d", value)); }

void UserData::SetUserGold(int gold) { setInt("USER_GOLD", gold); }
int UserData::GetUserGold() { return GetValueByKey("USER_GOLD", "0"); }

void UserData::SetXXSkillNum(int type, int count) { setInt(levelKey("SKILL_NUM_%d", type), count); }
int UserData::GetXXSkillNum(int type) { return GetValueByKey(levelKey("SKILL_NUM_%d", type), "0"); }

void UserData::SetLevelStarNum(int level, int stars) { setInt(levelKey("LEVEL_STAR_%d", level), stars); }
int UserData::GetLevelStarNum(int level) { return GetValueByKey(levelKey("LEVEL_STAR_%d", level), "0"); }

void UserData::SetLevelScore(int level, int score) {
    setInt(levelKey("LEVEL_SCORE_%d", level), score);
    // A level without a high score reads as 0, so a first score of 0 is recorded too. With 500
    // stored, 400 leaves it and 500 or more rewrites it. While seeding, each of the two keys is
    // held back on its own.
    if (score >= GetLevelHighScore(level)) setInt(levelKey("LEVEL_HIGH_SCORE_%d", level), score);
}
int UserData::GetLevelScore(int level) { return GetValueByKey(levelKey("LEVEL_SCORE_%d", level), "0"); }
int UserData::GetLevelHighScore(int level) { return GetValueByKey(levelKey("LEVEL_HIGH_SCORE_%d", level), "0"); }

void UserData::SetDesignLevelNum(int count) { setInt("DESIGN_LEVEL_NUM", count); }
int UserData::GetDesignLevelNum() { return GetValueByKey("DESIGN_LEVEL_NUM", "0"); }

void UserData::SetUnlockLevel(int level, bool /*flag*/) {
    // Stored as given, even when lower than before; GetUnlockLevel applies the limits on reading.
    // The calls below run also when seeding holds this write back.
    setInt("UNLOCK_LEVEL", level);
    OpJni::onEvent("max_unlock_level", "max_unlock_level", level);
    umeng::MobClickCpp::setUserLevel(curLevel_);
}
int UserData::GetUnlockLevel() {
    const int stored = GetValueByKey("UNLOCK_LEVEL", "1");
    // Below 1 every level would be locked (as it is meant to be only when
    // there is no level file); past the configured count the map has no such level.
    UiConfig* config = UiConfig::getInstance();
    // Below 1 there is no upper limit to hold to, and the stored number is returned unchanged.
    const int levels = config->levelCount;
    const int lowest = config->getMaxConfigLevel(nullptr) == 0 ? 0 : 1;
    // With 90 levels and a lowest of 1, a stored 120 gives 90 and a stored 0 gives 1. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp requires. The
    // store itself is not corrected.
    const int held = levels >= 1 ? std::clamp(stored, lowest, std::max(lowest, levels)) : stored;
    if (held != stored) {
        engine::Log::warningOnce(formatString("settings store '%s': \"UNLOCK_LEVEL\" %d is outside %d to %d (the level "
                                              "count); %d taken",
                                              SettingsStore::getInstance().getFilePath().c_str(), stored, lowest,
                                              levels, held));
    }
    return held;
}

bool UserData::GetLevelDataInited() { return SettingsStore::getInstance().getBoolForKey("TheGameIsInited", false); }
void UserData::SetLevelDataInited(bool inited) {
    SettingsStore& store = SettingsStore::getInstance();
    // Does not ask mayWrite, so the first-run marker can be set while seeding is still on.
    store.setBoolForKey("TheGameIsInited", inited);
    store.flush();
}

void UserData::switchOn(const char* switchKey, const char* volumeKey, bool on) {
    // Only an exact 10 is lifted; a missing volume reads as 0 and stays missing. A 10 can only
    // come from a stored key, so during seeding setInt leaves it as it is.
    if (on && GetValueByKey(volumeKey, "0") == 10) setInt(volumeKey, 50);
    if (!mayWrite(switchKey)) return;
    SettingsStore& store = SettingsStore::getInstance();
    store.setBoolForKey(switchKey, on);
    store.flush();
}

void UserData::SetIsSoundOn(bool on) { switchOn("SOUND_ON", "SOUND_VALUE", on); }
bool UserData::GetIsSoundOn() { return SettingsStore::getInstance().getBoolForKey("SOUND_ON", true); }
void UserData::SetIsMusicOn(bool on) { switchOn("MUSIC_ON", "MUSIC_VALUE", on); }
bool UserData::GetIsMusicOn() { return SettingsStore::getInstance().getBoolForKey("MUSIC_ON", true); }

void UserData::SetColourBlindMode(bool on) {
    SettingsStore& store = SettingsStore::getInstance();
    // Written without asking mayWrite, so seeding does not hold it back; the same goes for the
    // language.
    store.setBoolForKey("COLOUR_BLIND_MODE", on);
    store.flush();
}

bool UserData::GetColourBlindMode() { return SettingsStore::getInstance().getBoolForKey("COLOUR_BLIND_MODE", false); }

void UserData::SetLanguage(const std::string& code) {
    SettingsStore& store = SettingsStore::getInstance();
    // Cut like the other texts but stored plainly, so GetLanguage returns it without decoding.
    store.setStringForKey("LANGUAGE", clipped(code));
    store.flush();
}

std::string UserData::GetLanguage() { return SettingsStore::getInstance().getStringForKey("LANGUAGE", ""); }
