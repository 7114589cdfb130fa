#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

namespace {

// A first game played headless by one script: launch, Play, level 1 on the
// map and its start dialog's Play, level 1 with its tutorial, the bomb armed,
// out of shots once, three shots bought for 10 coins, won, the result's
// "next", level 2's start dialog, level 2 with its tutorial, the pause
// dialog and back to the map. The script was planned by
// tools/playtest/plan_journey.py; each checkpoint is taken just before or
// after one of its named taps.
constexpr const char* kScript = VOROD_SOURCE_DIR "/tests/desktop/scripts/journey.json";
constexpr const char* kSeed = "5";

class Journey : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(script.Parse(TempFolder::read(kScript).c_str()).HasParseError());
        ASSERT_TRUE(script.IsArray());
    }

    // The frame of the first tap on that widget, -1 when the script has none.
    int tapFrame(const char* widget) const {
        for (const auto& event : script.GetArray()) {
            if (event.HasMember("widget") && event["widget"] == widget) return event["frame"].GetInt();
        }
        return -1;
    }
    int lastFrame() const { return script.GetArray()[script.Size() - 1]["frame"].GetInt(); }

    // The script played on a fresh game for `frames` frames.
    rapidjson::Document runUntil(int frames) {
        HostRun::Result run = host.headless({"--seed", kSeed, "--frames", std::to_string(frames), "--script", kScript});
        EXPECT_TRUE(run.succeeded());
        return std::move(run.dump);
    }

    static const rapidjson::Value* dialog(const rapidjson::Document& dump, const char* name) {
        return hostdump::levelDialog(dump, name);
    }

    static int analytics(const rapidjson::Document& dump, const char* kind, const char* name) {
        return hostdump::analyticsCount(dump, kind, name);
    }

    rapidjson::Document script;
    TempFolder folder;
    HostRun host{folder};
};

} // namespace

TEST_F(Journey, FromTheLaunchThroughLevelOneWithARevivedLossToThePauseOfLevelTwoAndBackToTheMap) {
    const int bomb = tapFrame("main_skill1_pic");
    const int buy = tapFrame("reborn_btn_buy");
    const int next = tapFrame("btn_continue");
    const int menu = tapFrame("btn_menu");
    ASSERT_TRUE(bomb > 0 && buy > bomb && next > buy && menu > next) << bomb << " " << buy << " " << next << " " << menu;

    {
        // The tutorial's finger is up and the bomb armed: one spent from the first run's two.
        const rapidjson::Document dump = runUntil(bomb + 3);
        ASSERT_TRUE(dump["level"].IsObject());
        EXPECT_EQ(dump["level"]["level"].GetInt(), 1);
        const rapidjson::Value* tutorial = dialog(dump, "VorodGuidUi");
        ASSERT_NE(tutorial, nullptr);
        EXPECT_TRUE((*tutorial)["finger"].GetBool());
        EXPECT_TRUE(dump["level"]["skills"][0]["armed"].GetBool());
        EXPECT_EQ(dump["level"]["skills"][0]["stock"].GetInt(), 1);
    }
    {
        const rapidjson::Document dump = runUntil(buy - 1);
        const rapidjson::Value* revive = dialog(dump, "VorodReborn");
        ASSERT_NE(revive, nullptr);
        EXPECT_TRUE((*revive)["buyEnabled"].GetBool());
        EXPECT_EQ(dump["level"]["ball_number"].GetInt(), 0);
        EXPECT_EQ(dump["progress"]["coins"].GetInt(), 300);
        EXPECT_EQ(dialog(dump, "VorodGuidUi"), nullptr) << "the first shot closed the tutorial";
    }
    {
        const rapidjson::Document dump = runUntil(buy + 20);
        EXPECT_EQ(dialog(dump, "VorodReborn"), nullptr);
        EXPECT_EQ(dump["progress"]["coins"].GetInt(), 290);
        EXPECT_EQ(dump["level"]["ball_number"].GetInt(), 3);
    }
    {
        const rapidjson::Document dump = runUntil(next - 1);
        const rapidjson::Value* result = dialog(dump, "VorodFinallyGame");
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE((*result)["win"].GetBool());
        EXPECT_GE((*result)["stars"].GetInt(), 1);
        // The bursts start one by one; the first has by the time "next" is pressed.
        EXPECT_GE((*result)["bursts"].GetInt(), 1);
        EXPECT_EQ(analytics(dump, "finishLevel", "1"), 1);
        EXPECT_EQ(analytics(dump, "event", "win_level"), 1);
    }
    {
        const rapidjson::Document dump = runUntil(menu - 1);
        ASSERT_TRUE(dump["level"].IsObject());
        EXPECT_EQ(dump["level"]["level"].GetInt(), 2);
        ASSERT_NE(dialog(dump, "VorodLullGame"), nullptr);
        EXPECT_EQ(analytics(dump, "event", "into_pause"), 1);
    }
    {
        // The wait scene's two seconds, then the map.
        const rapidjson::Document dump = runUntil(lastFrame() + 300);
        EXPECT_EQ(hostdump::runningScreen(dump), "OneScene");
        EXPECT_TRUE(dump["screen"]["root"]["levelMap"].GetBool());
        EXPECT_GE(dump["progress"]["levels"][0]["stars"].GetInt(), 1);
        EXPECT_GE(dump["progress"]["unlockLevel"].GetInt(), 2);
    }
}
