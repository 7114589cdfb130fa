/*
 * Starts the game through the C functions on a temporary resource folder, runs it frame by frame
 * and judges it by the JSON state dump and by the files it leaves behind. The fixture puts the
 * host settings and the save folder in place before a launch, since the launch reads them. A test
 * then launches, steps and dumps, in that order. The game's catalogues and settings sit in
 * singletons shared by successive launches, so two of the tests launch twice and check what is
 * kept and what is read anew.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Classes/save/GameStateFixture.h"
#include "app/GameApp.h"
#include "app/VorodApi.h"
#include "content/DownVorod.h"
#include "content/LevelPapasData.h"
#include "content/NewBData.h"
#include "content/UpBubble.h"
#include "play/LevelContentLoader.h"
#include "save/Base64.h"

namespace {

// The launch through the C entry, as a host does it: the dump shows the
// seeded progress, the host calls and the analytics records.
class LaunchTest : public GameStateFixture {
protected:
    void SetUp() override {
        // write() and folder_ belong to the base fixture, so its set-up runs before either is
        // used.
        GameStateFixture::SetUp();
        write("host/host_settings.json", R"({"analyticsAppKey": "key-from-settings"})");
        save_ = folder_.file("data/settings.json");
        std::filesystem::create_directories(folder_.path() / "data");
        resources_ = folder_.path().string();
    }
    void TearDown() override {
        // The reverse of SetUp: the game ends before the base fixture undoes its own part. This
        // also covers a test that destroyed one game and launched another.
        vorod_destroy();
        GameStateFixture::TearDown();
    }

    void launch() {
        // The config carries bare pointers into resources_ and save_. Those strings are fixture
        // members rather than locals, so the pointers stay valid for the whole test.
        const VorodConfig config{resources_.c_str(), save_.c_str(), 3, 1, 720, 1280, nullptr};
        // A failed ASSERT returns from launch() alone, so the calling test still carries on after
        // it.
        ASSERT_EQ(vorod_create(&config), 0);
    }

    rapidjson::Document dump() {
        rapidjson::Document doc;
        // Parse() on a const string copies the text into the document, so a dump stays readable
        // after later steps and after vorod_destroy(). The comparison of two launches depends on
        // that.
        doc.Parse(vorod_dump_state());
        EXPECT_TRUE(doc.IsObject());
        return doc;
    }

    std::string save_;
    std::string resources_;
};

TEST_F(LaunchTest, AFirstLaunchSeedsAndASecondChangesNothing) {
    launch();
    vorod_step(1.f / 60.f);
    rapidjson::Document first = dump();
    const rapidjson::Value& progress = first["progress"];
    EXPECT_TRUE(progress["inited"].GetBool());
    EXPECT_EQ(progress["coins"].GetInt(), kInitGold);
    EXPECT_EQ(progress["unlockLevel"].GetInt(), 1);
    EXPECT_EQ(progress["designLevels"].GetInt(), kDesignLevels);
    ASSERT_EQ(progress["levels"].Size(), static_cast<rapidjson::SizeType>(kDesignLevels));
    // Levels count from one and the array from zero, so index 2 holds level 3.
    EXPECT_EQ(progress["levels"][2]["level"].GetInt(), 3);
    EXPECT_EQ(progress["levels"][2]["stars"].GetInt(), 0);
    ASSERT_EQ(progress["skills"].Size(), 3u);
    EXPECT_EQ(progress["skills"][0]["count"].GetInt(), 3);
    EXPECT_EQ(progress["skills"][2]["count"].GetInt(), 1);
    EXPECT_TRUE(progress["musicOn"].GetBool());
    EXPECT_TRUE(progress["effectsOn"].GetBool());
    // Gold is kept as the Base64 form of its decimal digits, so 120 is stored as the text "MTIw"
    // and not as a number.
    EXPECT_EQ(std::string(first["settings"]["USER_GOLD"]["value"].GetString()), Base64::encode("120"));
    EXPECT_EQ(std::string(first["settings"]["SOUND_VOLUME_PERCENT"]["type"].GetString()), "float");
    EXPECT_TRUE(first["settings"].HasMember("FIRST_TIME_VALUE"));

    // The analytics start with the key from the host settings (recorded masked), level "01" at once.
    const rapidjson::Value& analytics = first["analytics"];
    // An ASSERT, because the first record is indexed right below and rapidjson does not allow an
    // index past the end.
    ASSERT_GE(analytics.Size(), 3u);
    EXPECT_EQ(std::string(analytics[0]["kind"].GetString()), "start");
    // The mask keeps the length of the key and its last four characters, so "key-from-settings"
    // ends in "ings".
    EXPECT_EQ(std::string(analytics[0]["name"].GetString()), "*************ings");
    EXPECT_EQ(std::string(analytics[0]["label"].GetString()), "google");
    EXPECT_EQ(countAnalytics("startLevel", "01"), 1);
    EXPECT_EQ(countAnalytics("finishLevel", "01"), 1);
    bool wakeUp = false;
    for (const auto& call : first["hostCalls"].GetArray()) {
        // One match anywhere in the list is enough; the place of this call among the others is
        // left open.
        wakeUp |= std::string(call["method"].GetString()) == "callOnRewardAwaken";
    }
    EXPECT_TRUE(wakeUp);

    // The pump wrote the records beside the settings, under the settings
    // file's own name, one JSON object a line.
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "data" / "analytics.jsonl"));
    std::ifstream file(folder_.path() / "data" / "settings.json.analytics.jsonl");
    std::string line;
    int lines = 0;
    while (std::getline(file, line)) {
        rapidjson::Document record;
        record.Parse(line.c_str());
        EXPECT_TRUE(record.IsObject() && record.HasMember("kind")) << line;
        ++lines;
    }
    // No frame runs between the dump and this read, so the file must hold as many lines as the
    // dump has records: none lost and none written twice.
    EXPECT_EQ(lines, static_cast<int>(analytics.Size()));

    // The same save path is used again, so a second seeding would show as a difference. The
    // rapidjson comparison goes by value and ignores the order of object members.
    vorod_destroy();
    launch();
    rapidjson::Document second = dump();
    EXPECT_TRUE(second["settings"] == first["settings"]);
    EXPECT_TRUE(second["progress"] == first["progress"]);
}

TEST_F(LaunchTest, TheHostCallbacksOfTheCEntryReachTheGame) {
    launch();
    vorod_step(1.f / 60.f);
    vorod_host_purchase("quillabet.coins1");
    vorod_host_purchase(nullptr);
    // The reward opens the coin popup over the root scene, which pays it
    // half a second later.
    vorod_host_coins_reward(30);
    // A negative reward must change nothing. The coin total and the remembered reward of 30 below
    // would both show it if it did.
    vorod_host_coins_reward(-4);
    // 40 frames of 1/60 second are about 0.67 seconds, enough to get past the half second the
    // popup waits before it pays.
    for (int frame = 0; frame < 40; ++frame) vorod_step(1.f / 60.f);
    EXPECT_NE(std::string(vorod_dump_state()).find("\"VorodCoinsLayer\""), std::string::npos);
    // 100 coins come from the purchase and 30 from the reward; the null product and the reward of
    // -4 add nothing.
    EXPECT_EQ(dump()["progress"]["coins"].GetInt(), kInitGold + 100 + 30);
    EXPECT_EQ(OpJni::_coinsReward, 30);
    EXPECT_EQ(countMessages("shop_099_msg"), 1);

    vorod_app_event(VOROD_APP_BACKGROUND);
    vorod_app_event(VOROD_APP_FOREGROUND);
    EXPECT_EQ(countAnalytics("background", ""), 1);
    EXPECT_EQ(countAnalytics("foreground", ""), 1);
}

TEST_F(LaunchTest, ASecondLaunchOnAnotherResourceFolderReadsThatFoldersCatalogues) {
    // The first game runs a shipped level: every catalogue and the level are read.
    const std::string shippedSave = folder_.file("data/shipped.json");
    const VorodConfig shipped{VOROD_SOURCE_DIR "/Resources", shippedSave.c_str(), 3, 1, 720, 1280, nullptr};
    ASSERT_EQ(vorod_create(&shipped), 0);
    ASSERT_EQ(vorod_open_level(1), 0);
    vorod_step(1.f / 60.f);
    // These two are preconditions: unless the first game really filled the lists, finding them
    // empty or replaced later would prove nothing.
    ASSERT_FALSE(LevelPapasData::getInstance()->chanceList.empty());
    ASSERT_FALSE(UpBubble::SharedUpDate()->GetUpDate().empty());

    // A row needs a value or an empty place for each of these nine columns, which is why the rows
    // below carry runs of commas.
    const std::string header = "key,display_name,animation,animation_file,animation_file_pattern,"
                               "animation_variants,note,value7,value8\n";
    write("config_CSV/VorodUp.csv", header + "mist,Mist cover,tx_mist,,,0,,0,0\n");
    write("config_CSV/VorodDown.csv", header + "shell,Shell tile,tx_shell,,,0,,0,0\n");
    write("config_CSV/Vorod.csv", "key,colour,animation,animation_file,animation_file_pattern,animation_variants,"
                                  "display_name,note,animation_mode,note2,low_row,kind,unused,score_style\n"
                                  "plum,1,bubble_plum,,,0,Plum,,0,,0,0,,normal\n");
    // There is no vorod_destroy() before this, so the second launch itself has to let go of what
    // the first game read.
    launch();
    // Opening a level would normally follow a launch; here the catalogues are loaded directly, so
    // they can be checked with no level data present.
    LevelContentLoader::load();
    // No level of the second game is open yet.
    EXPECT_TRUE(LevelPapasData::getInstance()->chanceList.empty());
    const auto& covers = UpBubble::SharedUpDate()->GetUpDate();
    // Exactly one entry means the new catalogue replaced the shipped one instead of being added to
    // it.
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(covers[0].key, "mist");
    const auto& tiles = DownVorod::SharedDownDate()->GetDownDate();
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].key, "shell");
    const auto& bubbles = NewBData::SharedBubbleDate()->GetBubbleDate();
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0].key, "plum");
}

} // namespace
