#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

namespace {

// The coin screens reached from the root scene by named taps, in the
// headless host with its simulated reward video (40 coins, 2 s after it
// starts playing).
class CoinScreensWalk : public ::testing::Test {
protected:
    // Each run starts from a copy of `seed` (a fresh game when there is none).
    rapidjson::Document run(const std::string& screen, int frames, const std::string& script) {
        const std::string save = folder.file("settings" + std::to_string(++runs) + ".json");
        if (std::filesystem::exists(seed)) std::filesystem::copy_file(seed, save);
        std::vector<std::string> options{"--save", save, "--screen", screen, "--frames", std::to_string(frames)};
        if (!script.empty()) options.insert(options.end(), {"--script", folder.write("script.json", script)});
        HostRun::Result result = host.headless(options);
        EXPECT_TRUE(result.succeeded());
        err = result.err();
        return std::move(result.dump);
    }

    // The pointer leads into the dump, so it is good only as long as that document lives. nullptr
    // means no open dialog has this owner.
    static const rapidjson::Value* dialogOf(const rapidjson::Document& dump, const char* owner) {
        for (const auto& dialog : dump["screen"]["dialogs"].GetArray()) {
            if (dialog["class"] == owner) return &dialog;
        }
        return nullptr;
    }

    static bool hasButton(const rapidjson::Value& dialog, const char* name) {
        for (const auto& button : dialog["buttons"].GetArray()) {
            if (button["name"] == name) return true;
        }
        return false;
    }

    // -1 tells a skill missing from the dump apart from one whose stock is 0.
    static int skillCount(const rapidjson::Document& dump, int type) {
        for (const auto& skill : dump["progress"]["skills"].GetArray()) {
            if (skill["type"].GetInt() == type) return skill["count"].GetInt();
        }
        return -1;
    }

    static int count(const rapidjson::Document& dump, const char* member, const char* key, const char* value) {
        int found = 0;
        // Each comparison adds 1 when it holds and 0 when it does not.
        for (const auto& entry : dump[member].GetArray()) found += entry[key] == value;
        return found;
    }

    TempFolder folder{"coin-walk"};
    HostRun host{folder};
    std::string seed = folder.file("seed.json");
    int runs = 0;
    std::string err; // the last run's report
};

} // namespace

TEST_F(CoinScreensWalk, FromTheLevelStartDialogABoughtSkillComesBackToTheDialogWithItsNewStock) {
    // A first start seeds one use of each boost; then the first boost is
    // used up, so the dialog offers to buy it, and the purse holds 200.
    {
        ASSERT_TRUE(host.headless({"--save", seed, "--frames", "5"}).succeeded());
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.setFilePath(seed);
        store.setStringForKey("SKILL_NUM_0", "MA==");
        store.setStringForKey("USER_GOLD", "MjAw");
        ASSERT_TRUE(store.flush());
        store.setFilePath("");
    }

    const rapidjson::Document shop = run("start", 140, R"([{"frame": 90, "type": "tap", "widget": "skill1_bt"}])");
    const rapidjson::Value* shown = dialogOf(shop, "ItemLayer");
    ASSERT_NE(shown, nullptr) << err;
    // Options of 60, 160 and 250 coins.
    EXPECT_TRUE(hasButton(*shown, "btn_buy_1"));
    EXPECT_TRUE(hasButton(*shown, "btn_buy_3"));
    EXPECT_FALSE(hasButton(*shown, "btn_buy_9"));
    EXPECT_FALSE(shop["screen"]["root"]["levelStartDialog"].GetBool());
    EXPECT_EQ(shop["screen"]["shop"]["skillType"].GetInt(), 0);
    EXPECT_EQ(shop["screen"]["shop"]["stock"].GetInt(), 0);

    const rapidjson::Document back = run("start", 240, R"([
        {"frame": 90, "type": "tap", "widget": "skill1_bt"},
        {"frame": 150, "type": "tap", "widget": "btn_buy_3"}])");
    EXPECT_TRUE(back["screen"]["shop"].IsNull());
    EXPECT_TRUE(back["screen"]["root"]["levelStartDialog"].GetBool());
    EXPECT_EQ(back["screen"]["root"]["levelStartStocks"][0].GetInt(), 3);
    EXPECT_EQ(skillCount(back, 0), 3);
    EXPECT_EQ(back["progress"]["coins"].GetInt(), 200 - 160);
    EXPECT_EQ(count(back, "messages", "name", "buy_xn_nnn_msg"), 1);
}

TEST_F(CoinScreensWalk, AVideoWatchedFromTheMapsFreeCoinsDialogPaysItsCoinsOnceThroughThePopup) {
    const char* script = R"([
        {"frame": 60, "type": "tap", "widget": "btn_FreeCoins"},
        {"frame": 120, "type": "tap", "widget": "btn_free"}])";
    const rapidjson::Document open = run("map", 110, script);
    const rapidjson::Value* dialog = dialogOf(open, "VorodTask");
    ASSERT_NE(dialog, nullptr) << err;
    EXPECT_TRUE(hasButton(*dialog, "btn_free"));
    EXPECT_TRUE(hasButton(*dialog, "btn_offer"));
    EXPECT_TRUE(open["screen"]["root"]["freeCoinsDialog"].GetBool());

    // The video plays 0.1 s after the tap; the host pays 2 s later; the
    // popup pays 0.5 s after that.
    const rapidjson::Document before = run("map", 120 + 6 + 120 + 25, script);
    EXPECT_EQ(before["progress"]["coins"].GetInt(), 300);
    const rapidjson::Document paid = run("map", 120 + 6 + 120 + 40, script);
    EXPECT_EQ(paid["progress"]["coins"].GetInt(), 340);
    ASSERT_EQ(paid["screen"]["coinPopups"].Size(), 1u);
    EXPECT_EQ(paid["screen"]["coinPopups"][0]["amount"].GetInt(), 40);
    EXPECT_TRUE(paid["screen"]["coinPopups"][0]["paid"].GetBool());
    EXPECT_TRUE(paid["screen"]["root"]["freeCoinsDialog"].GetBool());

    // The popup is gone 4.5 s after it came; the dialog's Close ends the walk.
    const rapidjson::Document later = run("map", 700, R"([
        {"frame": 60, "type": "tap", "widget": "btn_FreeCoins"},
        {"frame": 120, "type": "tap", "widget": "btn_free"},
        {"frame": 640, "type": "tap", "widget": "btn_close"}])");
    EXPECT_EQ(later["progress"]["coins"].GetInt(), 340);
    EXPECT_EQ(later["screen"]["coinPopups"].Size(), 0u);
    EXPECT_EQ(count(later, "hostCalls", "method", "callVideoPlay"), 1);
    EXPECT_FALSE(later["screen"]["root"]["freeCoinsDialog"].GetBool());
    EXPECT_EQ(count(later, "messages", "name", "free_coins_close_msg"), 1);
    EXPECT_EQ(count(later, "messages", "name", "shop_close_msg"), 1);
}
