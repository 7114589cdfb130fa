/*
 * Checks what a start of the game does to the stored progress, and how coins and skills behave
 * between GlobalData and UserData. GlobalData keeps values in memory and writes them through to
 * the store, while UserData reaches the store directly, so a test can write past the first and see
 * which value comes back. Restarts run on the same store after files or entries were changed, and
 * snapshots from storedValues() show exactly which entries moved. Purchases are followed further,
 * into messages, sounds and host events.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "Classes/save/GameStateFixture.h"
#include "save/Base64.h"
#include "save/GlobalData.h"
#include "save/ProgressDump.h"
#include "save/UserData.h"

namespace {

// Numbers are stored as strings holding the Base64 form of their decimal text, so 3 is expected as
// "string:Mw==".
std::string encoded(int value) { return "string:" + Base64::encode(std::to_string(value)); }

class GlobalDataTest : public GameStateFixture {
protected:
    // Counts only calls whose arguments match exactly: the id twice, then the number 1.
    static int onEventCalls(const std::string& id) {
        int calls = 0;
        for (const HostBridge::CallRecord& call : HostBridge::getInstance().calls()) {
            const std::vector<HostArgument> expected = {id, id, 1};
            // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
            calls += call.method.name == "onEvent" && call.arguments == expected;
        }
        return calls;
    }

    // A first start, then coins, a skill stock, a level's stars and score,
    // an unlock and the effects switched off, as play leaves them.
    static GlobalData* startAndPlay(int skillType, int skillCount) {
        // The chosen values differ from the seeded ones (999 coins against 120, level 3 unlocked
        // against 1, music off against on), so a later start that seeds again would show.
        GlobalData* global = start();
        global->SetUserGold(999);
        global->SetXXSkillNum(skillType, skillCount);
        UserData* data = UserData::sharedUserData();
        data->SetLevelStarNum(2, 3);
        data->SetLevelScore(2, 4200);
        data->SetUnlockLevel(3);
        data->SetIsMusicOn(false);
        return global;
    }
};

TEST_F(GlobalDataTest, TheFirstRunSeedsExactlyTheSavedProgress) {
    GlobalData* global = start();

    // There is no SKILL_NUM_1 here, because the configuration gives that type no starting stock.
    std::map<std::string, std::string> expected = {
        {"DESIGN_LEVEL_NUM", encoded(kDesignLevels)},
        {"USER_GOLD", encoded(kInitGold)},
        {"SKILL_NUM_0", encoded(3)},
        {"SKILL_NUM_2", encoded(1)},
        {"UNLOCK_LEVEL", encoded(1)},
        {"SOUND_ON", "bool:true"},
        {"MUSIC_ON", "bool:true"},
        {"TheGameIsInited", "bool:true"},
    };
    // Level 0 is included: levels 0 to 3 with three keys each make 12 entries, which with the 8
    // above gives 20.
    for (int level = 0; level <= kDesignLevels; ++level) {
        for (const char* key : {"LEVEL_SCORE_", "LEVEL_HIGH_SCORE_", "LEVEL_STAR_"}) {
            expected[key + std::to_string(level)] = encoded(0);
        }
    }
    // Comparing whole maps also catches an entry that should not have been written.
    EXPECT_EQ(storedValues(), expected);

    EXPECT_EQ(global->GetUserGold(), kInitGold);
    EXPECT_EQ(global->GetXXSkillNum(0), 3);
    // Matches the two background pages in the configuration; the rows of the level map name page 1
    // only.
    EXPECT_EQ(global->getLevelSelectPageNum(), 2);
    EXPECT_EQ(global->getLevelPointFilePath(), "config_CSV/Point.csv");
    EXPECT_EQ(global->getResolutionPolicy(), 5);
}

TEST_F(GlobalDataTest, ASecondStartChangesNothing) {
    GlobalData* global = startAndPlay(1, 4);
    const auto before = storedValues();
    // Taken after play, so calls made by the first start and by the unlock are not counted against
    // the second start.
    const size_t callsBefore = HostBridge::getInstance().calls().size();

    global = start();
    EXPECT_EQ(storedValues(), before);
    EXPECT_EQ(HostBridge::getInstance().calls().size(), callsBefore); // no unlock event either
    EXPECT_EQ(global->GetUserGold(), 999);
}

TEST_F(GlobalDataTest, FirstRunSeedingWritesOnlyWhatIsMissing) {
    // A stock of 7 replaces the seeded 3, so seeding type 0 again would be visible.
    GlobalData* global = startAndPlay(0, 7);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();

    // The marker stored with the wrong type reads as "not yet".
    store.setStringForKey("TheGameIsInited", "true");
    auto before = storedValues();
    global = start();
    auto after = storedValues();
    EXPECT_EQ(after["TheGameIsInited"], "bool:true");
    // The marker is the one entry meant to change, from a string to a bool, so it is taken out of
    // both snapshots before they are compared.
    before.erase("TheGameIsInited");
    after.erase("TheGameIsInited");
    EXPECT_EQ(after, before);
    EXPECT_EQ(global->GetUserGold(), 999);
    EXPECT_FALSE(SoundControl::sharedSoundControl()->GetIsMusicOn());

    // Without the marker, what is missing is seeded and the rest kept.
    store.removeKey("TheGameIsInited");
    // One skill stock and one level entry are removed as samples. They should return with their
    // starting values, 1 and 0, while the played values beside them stay.
    store.removeKey("SKILL_NUM_2");
    store.removeKey("LEVEL_STAR_1");
    global = start();
    after = storedValues();
    EXPECT_EQ(after["SKILL_NUM_2"], encoded(1));
    EXPECT_EQ(after["LEVEL_STAR_1"], encoded(0));
    // Still 7 and not the configured 3: a stock that is already stored is not seeded over.
    EXPECT_EQ(after["SKILL_NUM_0"], encoded(7));
    EXPECT_EQ(after["LEVEL_STAR_2"], encoded(3));
    EXPECT_EQ(after["UNLOCK_LEVEL"], encoded(3));
    EXPECT_EQ(global->GetUserGold(), 999);
}

TEST_F(GlobalDataTest, ALongerLevelMapOnlyRaisesTheStoredLevelCount) {
    start();
    auto expected = storedValues();

    // Two levels against a stored count of 3.
    write("config_CSV/Point.csv", levelMap(2));
    start();
    EXPECT_EQ(storedValues(), expected) << "a shorter map lowers nothing";

    write("config_CSV/Point.csv", levelMap(6));
    start();
    // Only the count rises, from 3 to 6. No score or star entries appear for levels 4 to 6, or the
    // whole-map comparison would fail.
    expected["DESIGN_LEVEL_NUM"] = encoded(6);
    EXPECT_EQ(storedValues(), expected);
}

TEST_F(GlobalDataTest, WithoutAFirstLevelFileTheFirstRunUnlocksNothing) {
    remove("Level/Level_1.json"); // level 2 alone does not count: files count from 1
    start();
    // With no first level file, 0 is both stored and read back. In the range test below, where the
    // level files exist, a stored 0 is read as 1.
    EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), 0);
    EXPECT_EQ(storedValues()["UNLOCK_LEVEL"], encoded(0));
}

// A stored unlock below 1 would lock every level; one past the level count
// names a level the map does not have. Either is read within the range, with
// a line naming the store, the key and the value.
TEST_F(GlobalDataTest, AnUnlockedLevelOutsideTheLevelsIsReadWithinThemWithALogLine) {
    start();
    const int levels = UiConfig::getInstance()->levelCount;
    // The last row expects 2 to pass unchanged, which needs at least two levels.
    ASSERT_GE(levels, 2);
    const struct {
        int stored, read;
    } cases[] = {{0, 1}, {-5, 1}, {levels + 40, levels}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Lets each case log its line anew; otherwise a line remembered from the previous case
        // could stay silent.
        engine::Log::resetOnceMemory();
        std::vector<std::string> logged;
        // This sink replaces the fixture's and writes to the local list, which hides the member of
        // the same name.
        engine::Log::setSink([&](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning) logged.push_back(line);
        });
        UserData::sharedUserData()->SetValueByKey("UNLOCK_LEVEL", std::to_string(c.stored));
        EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), c.read);
        // The second read must give the same level without a second line, as the count of one
        // below confirms.
        EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), c.read);
        // The sink refers to a list that ends with this pass of the loop, so it is removed before
        // any check that could leave the test.
        engine::Log::setSink(nullptr);
        if (c.read == c.stored) {
            EXPECT_TRUE(logged.empty());
            continue;
        }
        ASSERT_EQ(logged.size(), 1u);
        // For a stored -5 the line has to contain "UNLOCK_LEVEL", quotes included, followed by -5.
        EXPECT_NE(logged[0].find("\"UNLOCK_LEVEL\" " + std::to_string(c.stored)), std::string::npos) << logged[0];
    }
}

TEST_F(GlobalDataTest, TheDebugSwitchUnlocksUpToTheSmallerCountAtEveryStart) {
    struct Case {
        int mapPoints;
        int unlocked; // two level files exist
    };
    // Three map points and two files give 2; one point and two files give 1.
    for (const Case c : {Case{3, 2}, Case{1, 1}}) {
        // Each case begins as a first run, without the unlock left by the one before.
        engine::SettingsStore::getInstance().clearForTests();
        write("UI/ui_cfg.json", uiConfig(true));
        write("config_CSV/Point.csv", levelMap(c.mapPoints));
        start();
        EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), c.unlocked);
        // The next start brings 7 back down to the case's count, so the debug switch lowers an
        // unlock as well as raising it.
        UserData::sharedUserData()->SetUnlockLevel(7);
        start();
        EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), c.unlocked) << "again on the next start";
    }
}

TEST_F(GlobalDataTest, EachCoinPackIsCreditedOnceAndAnnounced) {
    struct Pack {
        const char* productId;
        int coins;
        const char* message;
        const char* event;
    };
    // The packs are bought out of order, so the credit has to follow from the product id and not
    // from the number of purchases so far.
    const Pack packs[] = {
        {"quillabet.coins2", 500, "shop_499_msg", "shop_2"}, {"quillabet.coins1", 100, "shop_099_msg", "shop_1"},
        {"quillabet.coins3", 1000, "shop_999_msg", "shop_3"}, {"quillabet.coins4", 2000, "shop_1999_msg", "shop_4"},
        {"quillabet.coins5", 5000, "shop_4999_msg", "shop_5"},
    };
    GlobalData* global = start();
    global->SetUserGold(100);
    int purse = 100;
    int buys = 0;
    for (const Pack& pack : packs) {
        // Past the sound player's limit of one start per file per 69 ms.
        engine::Director::getInstance().getClock().advance(0.1);
        global->ShopSuccess(pack.productId);
        // Starting from 100, the purse goes through 600, 700, 1700 and 3700 to 8700.
        purse += pack.coins;
        EXPECT_EQ(global->GetUserGold(), purse) << pack.productId;
        // The first check reads through GlobalData and this one through the store, so a credit
        // that stayed in memory would fail here.
        EXPECT_EQ(UserData::sharedUserData()->GetUserGold(), purse) << pack.productId;
        EXPECT_EQ(countMessages(pack.message), 1) << pack.productId;
        EXPECT_EQ(countSounds("voice/buy.wav"), ++buys) << pack.productId;
        EXPECT_EQ(onEventCalls(pack.event), 1) << pack.productId;
    }

    const auto stored = storedValues();
    const size_t messages = engine::NotificationCenter::getInstance().history().size();
    const size_t calls = HostBridge::getInstance().calls().size();
    // Moves past the sound limit again, so a wrongly started sound would be counted and not
    // suppressed.
    engine::Director::getInstance().getClock().advance(0.1);
    // Near misses of a real id: a number outside 1 to 5, nothing at all, other letter case, a
    // trailing space, a missing number and a missing prefix. The match has to be exact.
    for (const char* other : {"quillabet.coins6", "quillabet.coins0", "", "QUILLABET.COINS1", "quillabet.coins1 ",
                              "quillabet.coins", "coins1"}) {
        global->ShopSuccess(other);
        EXPECT_EQ(global->GetUserGold(), purse) << other;
    }
    EXPECT_EQ(storedValues(), stored);
    EXPECT_EQ(engine::NotificationCenter::getInstance().history().size(), messages);
    EXPECT_EQ(HostBridge::getInstance().calls().size(), calls);
    EXPECT_EQ(countSounds("voice/buy.wav"), buys);
}

TEST_F(GlobalDataTest, APackMissingFromTheShopListCreditsNothing) {
    // Must come before start(), which is when the new holders read the configuration.
    write("UI/ui_cfg.json", uiConfig(false, 3));
    GlobalData* global = start();
    global->ShopSuccess("quillabet.coins4");
    EXPECT_EQ(global->GetUserGold(), kInitGold);
    EXPECT_TRUE(loggedSomething("quillabet.coins4"));
    // The host took the payment: the purchase is still announced.
    EXPECT_EQ(countMessages("shop_1999_msg"), 1);
    // The third pack is the last one listed and is still credited: 120 + 1000 = 1120.
    global->ShopSuccess("quillabet.coins3");
    EXPECT_EQ(global->GetUserGold(), kInitGold + 1000);
}

TEST_F(GlobalDataTest, AnEmptyPurseIsReadFromTheStoreEachTimeAFullOneIsCached) {
    GlobalData* global = start();
    UserData* data = UserData::sharedUserData();
    // Zero is not kept as a cached value, so the next read goes to the store and finds 40. That
    // positive amount is cached, and the later 70 goes unseen.
    global->SetUserGold(0);
    data->SetUserGold(40); // written past the cache
    EXPECT_EQ(global->GetUserGold(), 40);
    data->SetUserGold(70);
    EXPECT_EQ(global->GetUserGold(), 40);
    global->SetUserGold(-5);
    EXPECT_EQ(global->GetUserGold(), -5);
    // After -5 the store is read again too, so any amount that is not above zero counts as
    // uncached.
    data->SetUserGold(8);
    EXPECT_EQ(global->GetUserGold(), 8);
}

TEST_F(GlobalDataTest, SkillStocksAreCachedOncePerTypeAndWrittenThrough) {
    GlobalData* global = start();
    UserData* data = UserData::sharedUserData();
    // Written before GlobalData first asks for type 1, so that first read loads 6 and keeps it;
    // the 9 written afterwards goes unseen.
    data->SetXXSkillNum(1, 6);
    EXPECT_EQ(global->GetXXSkillNum(1), 6);
    data->SetXXSkillNum(1, 9);
    EXPECT_EQ(global->GetXXSkillNum(1), 6);

    global->SetXXSkillNum(1, 2);
    EXPECT_EQ(global->GetXXSkillNum(1), 2);
    EXPECT_EQ(data->GetXXSkillNum(1), 2);
    // Type 5 is not in the configuration, yet its stock is stored like the others.
    global->SetXXSkillNum(5, 1);
    EXPECT_EQ(data->GetXXSkillNum(5), 1);

    // Reads and writes of the same type must share one entry, so no type may occur twice in the
    // list.
    std::map<int, int> entries;
    for (const USER_SKILL& skill : global->getUserSkills()) ++entries[skill.type];
    for (const auto& [type, count] : entries) EXPECT_EQ(count, 1) << "type " << type;
}

TEST_F(GlobalDataTest, AddedCoinsAndStocksStopAtTheIntRange) {
    GlobalData* global = start();
    UserData* data = UserData::sharedUserData();
    // The purse already holds 120, so the true sum exceeds the int range and stops at its top.
    global->AddUserGold(2147483647);
    EXPECT_EQ(data->GetUserGold(), 2147483647);
    global->AddUserGold(-2147483647);
    EXPECT_EQ(data->GetUserGold(), 0);
    global->SetUserGold(-2147483647);
    // The sum would be -2147483657, so it stops at the lowest int. The expected value is written
    // as a subtraction because 2147483648 does not fit an int literal.
    global->AddUserGold(-10);
    EXPECT_EQ(data->GetUserGold(), -2147483647 - 1);

    global->AddXXSkillNum(1, 2147483647);
    // The stock went from 0 to exactly the maximum in the call before; only these 5 would
    // overflow.
    global->AddXXSkillNum(1, 5);
    EXPECT_EQ(data->GetXXSkillNum(1), 2147483647);
    global->AddXXSkillNum(1, -2147483647);
    EXPECT_EQ(global->GetXXSkillNum(1), 0);
}

TEST_F(GlobalDataTest, GarbageInTheStoreNeverStopsAStartOrADump) {
    const char* keys[] = {"USER_GOLD", "UNLOCK_LEVEL", "DESIGN_LEVEL_NUM", "LEVEL_STAR_1", "LEVEL_SCORE_2",
                          "LEVEL_HIGH_SCORE_2", "SKILL_NUM_0", "SOUND_VALUE", "TheGameIsInited", "SOUND_ON"};
    // A fixed seed gives the same garbage on each run, so a failing round can be repeated.
    std::mt19937 random(3);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    for (int round = 0; round < 40; ++round) {
        store.clearForTests();
        for (const char* key : keys) {
            // Zero to 19 bytes of any value, including empty text and embedded zero bytes.
            std::string text(random() % 20, '\0');
            for (char& c : text) c = static_cast<char>(random() % 256);
            switch (random() % 4) {
            case 0: store.setStringForKey(key, text); break;
            // Valid Base64 around garbage gets past the decoding, so it is the reading of the
            // number that meets the bad bytes. The raw text above tests the decoding itself.
            case 1: store.setStringForKey(key, Base64::encode(text)); break;
            case 2: store.setIntegerForKey(key, static_cast<int>(random())); break;
            default: store.setBoolForKey(key, random() % 2 == 0); break;
            }
        }
        GlobalData* global = start();
        // The amount is not checked, since garbage may decode to some number; the call only has to
        // return.
        global->GetUserGold();
        global->ShopSuccess("quillabet.coins1");
        rapidjson::Document doc;
        // The value lives in the document's allocator, so doc has to outlive it.
        const rapidjson::Value progress = ProgressDump::describe(doc.GetAllocator());
        ASSERT_TRUE(progress.IsObject());
        // A garbage level count could be huge; the dump must still list no more than 10000 levels.
        EXPECT_LE(progress["levels"].Size(), 10000u);
    }
}

TEST_F(GlobalDataTest, ChosenSkillsAreHandedOutOnce) {
    GlobalData* global = start();
    global->setSlectedUiSkill(true, false, true);
    // The second starts as true and the others as false, the opposite of what is expected, so each
    // of the three has to be written by the call.
    bool first = false, second = true, third = false;
    global->getSlectedUiSkill(first, second, third);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(third);
    // The first call used up the choice, so the same variables now all come back false.
    global->getSlectedUiSkill(first, second, third);
    EXPECT_FALSE(first || second || third);
}

} // namespace
