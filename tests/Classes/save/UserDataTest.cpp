/*
 * Pins the stored form of the player's data: a number becomes its decimal text, then Base64, under
 * a named key in SettingsStore. Reading goes the other way through Base64::decode and
 * UserData::leadingNumber, and falls back to a default when nothing decodes. Several tests write
 * through UserData and look at the raw store, or the reverse, so a change of key or encoding that
 * would orphan existing saves shows up here. The store is a singleton, so the cases count on the
 * fixture for an empty start.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "Classes/save/GameStateFixture.h"
#include "save/Base64.h"
#include "save/UserData.h"

using engine::SettingsStore;

namespace {

struct Base64Case {
    const char* plain;
    const char* encoded;
};

// The cases cover the three kinds of ending: "10" has two bytes and ends in one '=', "0" has one
// byte and ends in two, "100" needs none. The bytes ff fe fd split into the six-bit values 63, 63,
// 59 and 61, which gives "//79" and so covers the last letter of the alphabet and bytes above 127.
TEST(Base64Test, EncodesTheDecimalTextOfStoredIntegers) {
    const Base64Case cases[] = {
        {"", ""},         {"0", "MA=="},         {"10", "MTA="},   {"100", "MTAw"},
        {"-1", "LTE="},   {"1234567", "MTIzNDU2Nw=="}, {"2147483647", "MjE0NzQ4MzY0Nw=="},
        {"\xff\xfe\xfd", "//79"},
    };
    for (const Base64Case& c : cases) {
        EXPECT_EQ(Base64::encode(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(Base64::decode(c.encoded), c.plain) << c.encoded;
    }
}

// A character carries six bits, so a lone one at the end cannot fill a byte and is dropped:
// "MTAwM" reads as "MTAw".
TEST(Base64Test, DecodingStopsAtPaddingOrAForeignCharacterAndDropsAFinalSingleCharacter) {
    const Base64Case cases[] = {
        {"1", "MQ"},            // a final pair gives one byte
        {"10", "MTA"},          // a final triple gives two
        {"100", "MTAwM"},       // a single left-over character gives nothing
        {"", "M"},
        {"100", "MTAw=MTAw"},   // the first '=' ends the text
        {"100", "MTAw MTAw"},   // so does any character outside the alphabet
        {"", "*MTAw"},
        {"\xff\xfe\xfd", "__79"}, // '_' reads as '/'
    };
    for (const Base64Case& c : cases) EXPECT_EQ(Base64::decode(c.encoded), c.plain) << c.encoded;
}

TEST(Base64Test, GarbageNeverReadsPastItsText) {
    // A fixed seed makes a failing round come back in the next run.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 11, and the bytes may include zeros and values outside the
        // alphabet.
        std::string text(random() % 12, '\0');
        for (char& c : text) c = static_cast<char>(random() % 256);
        const std::string decoded = Base64::decode(text);
        // Four characters give at most three bytes, and the extra 1 allows for the rounding down:
        // for eleven characters the bound is 8 + 1 = 9.
        EXPECT_LE(decoded.size(), text.size() * 3 / 4 + 1);
        // The result does not matter here; the call has to cope with arbitrary bytes.
        UserData::leadingNumber(decoded);
    }
}

// Leading spaces and a sign are accepted and reading ends at the first character that is no digit,
// so "  42abc" is 42. Text without a number gives 0, and numbers out of range stop at the nearest
// limit of int instead of wrapping.
TEST(UserDataNumberTest, ReadsTheLeadingDecimalNumberClampedToInt) {
    const std::pair<const char*, int> cases[] = {
        {"100", 100}, {"  42abc", 42}, {"-7", -7}, {"+5", 5}, {"abc", 0}, {"", 0},
        {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN}, {"-2147483648", INT_MIN},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(UserData::leadingNumber(text), value) << text;
}

class UserDataTest : public GameStateFixture {
protected:
    UserData& data() { return *UserData::sharedUserData(); }
    SettingsStore& store() { return SettingsStore::getInstance(); }
};

TEST_F(UserDataTest, CoinsAreStoredAsBase64OfTheirDecimalText) {
    data().SetUserGold(100);
    EXPECT_EQ(store().getStringForKey("USER_GOLD"), "MTAw");
    EXPECT_EQ(data().GetUserGold(), 100);

    // The index becomes part of the key, and the sign survives because the decimal text is
    // encoded, not the bytes of the int.
    data().SetXXSkillNum(2, -3);
    EXPECT_EQ(store().getStringForKey("SKILL_NUM_2"), Base64::encode("-3"));
    EXPECT_EQ(data().GetXXSkillNum(2), -3);
}

TEST_F(UserDataTest, MissingKeysReadAsTheirDefaults) {
    EXPECT_EQ(data().GetUnlockLevel(), 1);
    EXPECT_EQ(data().GetUserGold(), 0);
    EXPECT_EQ(data().GetLevelStarNum(4), 0);
    EXPECT_EQ(data().GetLevelScore(4), 0);
    EXPECT_EQ(data().GetLevelHighScore(4), 0);
    EXPECT_EQ(data().GetXXSkillNum(1), 0);
    EXPECT_EQ(data().GetDesignLevelNum(), 0);
    EXPECT_FALSE(data().GetLevelDataInited());
    EXPECT_TRUE(data().GetIsSoundOn());
    EXPECT_TRUE(data().GetIsMusicOn());
    EXPECT_EQ(data().getCurLevel(), 1);
    // Reading stores nothing.
    EXPECT_TRUE(store().allEntries().empty());
}

TEST_F(UserDataTest, StoredTextThatDoesNotDecodeToANumberReadsAsTheDefault) {
    struct Case {
        const char* stored;
        int unlockLevel;
    };
    // The default of 1 applies when decoding yields no text. Once there is text, its leading
    // number counts, even if that is 0: "YWJj" becomes "abc" and reads as 0, while "NDJ4eXo="
    // becomes "42xyz" and reads as 42.
    const Case cases[] = {
        {"M", 1},        // decodes to nothing: the default
        {"", 1},
        {"=MTAw", 1},
        {"YWJj", 0},     // "abc": text, but no number in it
        {"MTAw", 100},
        {"Nw", 7},       // unpadded still reads
        {"NDJ4eXo=", 42},
    };
    for (const Case& c : cases) {
        store().setStringForKey("UNLOCK_LEVEL", c.stored);
        EXPECT_EQ(data().GetUnlockLevel(), c.unlockLevel) << c.stored;
    }
    // A value of another type is not ours: the default.
    store().setIntegerForKey("UNLOCK_LEVEL", 9);
    EXPECT_EQ(data().GetUnlockLevel(), 1);
}

TEST_F(UserDataTest, AHighScoreIsRewrittenByAnEqualOrHigherScoreOnly) {
    data().SetLevelScore(3, 500);
    EXPECT_EQ(data().GetLevelHighScore(3), 500);
    // The score key holds the last score, the high score the best.
    data().SetLevelScore(3, 200);
    EXPECT_EQ(data().GetLevelScore(3), 200);
    EXPECT_EQ(data().GetLevelHighScore(3), 500);

    // A tie writes again: visible when the stored text had another form.
    store().setStringForKey("LEVEL_HIGH_SCORE_3", "NTAw=="); // "500" with stray padding
    // 500 equals the stored high score once that is decoded, so the key is written again and the
    // stray padding disappears.
    data().SetLevelScore(3, 500);
    EXPECT_EQ(store().getStringForKey("LEVEL_HIGH_SCORE_3"), Base64::encode("500"));
}

TEST_F(UserDataTest, EveryUnlockSendsTheEventAndTheUserLevel) {
    // The current level differs from the unlocked one, which tells the two reports apart: the
    // event must carry 5 and the userLevel record 6.
    data().setCurLevel(6);
    data().SetUnlockLevel(5);
    // Unlocking the same level again leaves the stored value as it was, yet it must be reported a
    // second time.
    data().SetUnlockLevel(5);
    EXPECT_EQ(data().GetUnlockLevel(), 5);

    int events = 0;
    for (const HostBridge::CallRecord& call : HostBridge::getInstance().calls()) {
        if (call.method.name != "onEvent") continue;
        ++events;
        EXPECT_EQ(call.method.className, "com/common/utils/UmengEvent");
        const std::vector<HostArgument> expected = {std::string("max_unlock_level"), std::string("max_unlock_level"), 5};
        EXPECT_EQ(call.arguments, expected);
    }
    EXPECT_EQ(events, 2);
    int userLevels = 0;
    for (const auto& record : umeng::MobClickCpp::records()) {
        if (record.kind != "userLevel") continue;
        ++userLevels;
        EXPECT_EQ(record.value, 6);
    }
    EXPECT_EQ(userLevels, 2);
}

// Switching off leaves 10 as it is, switching on turns 10 into 50, and a volume of 30 stays 30.
TEST_F(UserDataTest, SwitchingOnLiftsAStoredVolumeOfTenToFifty) {
    data().SetValueByKey("SOUND_VALUE", "10");
    data().SetValueByKey("MUSIC_VALUE", "10");
    data().SetIsSoundOn(false);
    EXPECT_EQ(data().GetValueByKey("SOUND_VALUE", "0"), 10);
    EXPECT_FALSE(data().GetIsSoundOn());

    data().SetIsSoundOn(true);
    EXPECT_EQ(data().GetValueByKey("SOUND_VALUE", "0"), 50);
    EXPECT_EQ(data().GetValueByKey("MUSIC_VALUE", "0"), 10); // the other switch's volume is its own
    EXPECT_TRUE(store().getBoolForKey("SOUND_ON", false));

    data().SetValueByKey("MUSIC_VALUE", "30");
    data().SetIsMusicOn(true);
    EXPECT_EQ(data().GetValueByKey("MUSIC_VALUE", "0"), 30);
}

TEST_F(UserDataTest, KeysAndValuesAreCutTo63Characters) {
    const std::string longKey(70, 'K');
    // Reading cuts the key the same way, so the 70-character key still finds its entry below. The
    // value keeps 63 sevens, far beyond int, and reads as INT_MAX.
    data().SetValueByKey(longKey, std::string(70, '7'));
    EXPECT_FALSE(store().hasKey(longKey));
    ASSERT_TRUE(store().hasKey(longKey.substr(0, 63)));
    EXPECT_EQ(Base64::decode(store().getStringForKey(longKey.substr(0, 63))), std::string(63, '7'));
    EXPECT_EQ(data().GetValueByKey(longKey, "0"), INT_MAX);
}

TEST_F(UserDataTest, EveryWriteReachesTheFileAtOnce) {
    const std::string path = folder_.file("settings.json");
    store().setFilePath(path);
    // Opens the file anew at each call, so what is found has really left the store's memory.
    auto onDisk = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    data().SetUserGold(100);
    EXPECT_NE(onDisk().find("MTAw"), std::string::npos);
    data().SetLevelDataInited(true);
    EXPECT_NE(onDisk().find("TheGameIsInited"), std::string::npos);
    data().SetIsMusicOn(false);
    EXPECT_NE(onDisk().find("MUSIC_ON"), std::string::npos);
}

} // namespace
