#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

namespace {

// A first game without a pointer, from the launch to the start of level 2:
// the main menu's Play, level 1 on the map and its start dialog's Play, the
// three tutorial pages, three shots aimed by turning, the win, the result
// dialog's "next", the wait and level 2's start dialog on the map.
struct Walk {
    const char* name;
    const char* script;
    const char* eventType;  // the only kind of event the script holds
};

class PlayerWalk : public ::testing::TestWithParam<Walk> {
protected:
    void SetUp() override {
        ASSERT_FALSE(script.Parse(TempFolder::read(path()).c_str()).HasParseError());
        ASSERT_TRUE(script.IsArray() && !script.Empty());
    }

    std::string path() const { return std::string(VOROD_SOURCE_DIR "/tests/desktop/scripts/") + GetParam().script; }
    int lastFrame() const { return script[script.Size() - 1]["frame"].GetInt(); }

    rapidjson::Document runUntil(int frames) {
        HostRun::Result run = host.headless({"--seed", "5", "--frames", std::to_string(frames), "--script", path()});
        EXPECT_TRUE(run.succeeded());
        EXPECT_EQ(run.err().find("the script's pad is not there"), std::string::npos) << run.err();
        return std::move(run.dump);
    }


    rapidjson::Document script;
    TempFolder folder;
    HostRun host{folder};
};

TEST_P(PlayerWalk, GoesFromTheLaunchThroughAWonLevelOneToTheStartOfLevelTwo) {
    for (const auto& event : script.GetArray()) {
        EXPECT_EQ(std::string(event["type"].GetString()), GetParam().eventType) << "frame " << event["frame"].GetInt();
    }
    // The script ends with two events on the result dialog (the ring shown,
    // the press), then four on level 2's start dialog: the first move shows
    // the ring on its Close, two rows down is Play, and the press.
    const int resultPress = script[script.Size() - 6]["frame"].GetInt();
    const int startPress = lastFrame();

    const rapidjson::Document result = runUntil(resultPress);
    ASSERT_TRUE(result.IsObject());
    EXPECT_EQ(hostdump::runningScreen(result), "DizurevevScene");
    ASSERT_TRUE(result["level"].IsObject());
    EXPECT_EQ(result["level"]["level"].GetInt(), 1);
    EXPECT_EQ(std::string(result["level"]["outcome"]["result"].GetString()), "won");
    EXPECT_EQ(std::string(result["level"]["outcome"]["dialog"].GetString()), "result");
    const rapidjson::Value& focused = result["screen"]["focus"]["focused"];
    ASSERT_TRUE(focused.IsObject()) << "the result dialog's buttons take the focus";
    EXPECT_EQ(std::string(focused["name"].GetString()), "btn_continue");
    EXPECT_EQ(hostdump::analyticsCount(result, "finishLevel", "1"), 1);

    // On the map, level 2's start dialog with its Play focused.
    const rapidjson::Document start = runUntil(startPress);
    ASSERT_TRUE(start.IsObject());
    EXPECT_EQ(hostdump::runningScreen(start), "OneScene");
    ASSERT_TRUE(start["screen"]["root"].IsObject());
    EXPECT_EQ(start["screen"]["root"]["levelStartLevel"].GetInt(), 2);
    const rapidjson::Value& onPlay = start["screen"]["focus"]["focused"];
    ASSERT_TRUE(onPlay.IsObject());
    EXPECT_EQ(std::string(onPlay["name"].GetString()), "level_start_bt");

    // Past the wait scene into the next level.
    const rapidjson::Document next = runUntil(lastFrame() + 350);
    ASSERT_TRUE(next.IsObject());
    EXPECT_EQ(hostdump::runningScreen(next), "DizurevevScene");
    ASSERT_TRUE(next["level"].IsObject());
    EXPECT_EQ(next["level"]["level"].GetInt(), 2);
    EXPECT_GE(hostdump::messageTime(next, "result_next_msg"), 0.0);
    EXPECT_EQ(hostdump::analyticsCount(next, "startLevel", "2"), 1);
    const rapidjson::Value& progress = next["progress"];
    EXPECT_GE(progress["unlockLevel"].GetInt(), 2);
    EXPECT_GE(progress["levels"][0]["stars"].GetInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(WithoutAPointer, PlayerWalk,
                         ::testing::Values(Walk{"KeyboardOnly", "keyboard_walk.json", "key"},
                                           Walk{"PadOnly", "pad_walk.json", "pad"}),
                         [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

} // namespace
