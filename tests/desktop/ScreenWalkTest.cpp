#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

namespace {

// The walk of a first launch by named taps: Play on the menu, level 1 on the
// map, the wait scene, the level.
const char* const kWalk = R"([
    {"frame": 30, "type": "tap", "widget": "btn_play"},
    {"frame": 60, "type": "tap", "tag": 6001}
])";

class ScreenWalk : public ::testing::Test {
protected:
    // A fresh game run for `frames` frames.
    const rapidjson::Document& runUntil(int frames, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> options{"--frames", std::to_string(frames)};
        options.insert(options.end(), extra.begin(), extra.end());
        last = host.headless(options);
        EXPECT_TRUE(last.succeeded());
        return last.dump;
    }

    TempFolder folder;
    HostRun host{folder};
    HostRun::Result last;
};

} // namespace

TEST_F(ScreenWalk, TapsGoFromTheLaunchThroughTheMenuAndTheMapIntoLevelOne) {
    const std::string script = folder.write("walk.json", kWalk);
    const struct {
        int frames;
        const char* running;
        bool mainMenu, levelMap;
    } checkpoints[] = {
        {5, "OneScene", false, false},  // still loading
        {25, "OneScene", true, false},  {45, "OneScene", false, true}, {70, "VorodStressing", false, false},
        // 20 ticks of 0.1 s after the tap on level 1.
        {200, "DizurevevScene", false, false},
    };
    for (const auto& c : checkpoints) {
        const rapidjson::Document& dump = runUntil(c.frames, {"--script", script});
        ASSERT_TRUE(dump.IsObject());
        EXPECT_EQ(hostdump::runningScreen(dump), c.running) << c.frames;
        const rapidjson::Value& root = dump["screen"]["root"];
        if (std::string(c.running) == "OneScene") {
            ASSERT_TRUE(root.IsObject()) << c.frames;
            EXPECT_EQ(root["mainMenu"].GetBool(), c.mainMenu) << c.frames;
            EXPECT_EQ(root["levelMap"].GetBool(), c.levelMap) << c.frames;
        }
        if (c.levelMap) {
            // The map's buttons in view and its bar are in the dump.
            const rapidjson::Value& levels = root["levelButtons"];
            ASSERT_GT(levels.Size(), 0u);
            EXPECT_EQ(levels[0]["level"].GetInt(), 1);
            EXPECT_FALSE(levels[0]["locked"].GetBool());
            EXPECT_TRUE(levels[1]["locked"].GetBool());
            bool barListed = false;
            for (const auto& dialog : dump["screen"]["dialogs"].GetArray()) {
                if (std::string(dialog["layout"].GetString()) == "UI/Level_UI.ExportJson") barListed = true;
            }
            EXPECT_TRUE(barListed);
        }
        if (std::string(c.running) == "DizurevevScene") {
            ASSERT_TRUE(dump["level"].IsObject());
            EXPECT_EQ(dump["level"]["level"].GetInt(), 1);
        }
    }
}

TEST_F(ScreenWalk, ATapOnNothingShownIsReportedAndTheRunGoesOn) {
    const std::string script =
        folder.write("miss.json", R"([{"frame": 30, "type": "tap", "widget": "no_such_widget"}, {"frame": 31, "type": "tap", "tag": 6001}])");
    const rapidjson::Document& dump = runUntil(40, {"--script", script});
    EXPECT_NE(last.err().find("no_such_widget"), std::string::npos) << last.err();
    EXPECT_NE(last.err().find("6001"), std::string::npos) << last.err();
    EXPECT_TRUE(dump["screen"]["root"]["mainMenu"].GetBool());
}

TEST_F(ScreenWalk, BackOnTheMainMenuLeavesTheGameWithItsProgressKept) {
    const std::string script = folder.write("back.json", R"([{"frame": 40, "type": "key", "key": "back"}])");
    const rapidjson::Document& dump = runUntil(200, {"--script", script});
    EXPECT_EQ(dump["frames"].GetInt(), 41) << last.err();
    EXPECT_NE(last.err().find("leaving the game"), std::string::npos) << last.err();
    // The first launch's seeding reached the file.
    EXPECT_NE(TempFolder::read(last.savePath).find("TheGameIsInited"), std::string::npos);
}

TEST_F(ScreenWalk, TheScreenOptionOpensTheRootOnAnyStartScreen) {
    const struct {
        const char* screen;
        bool mainMenu, levelMap, levelStart;
    } cases[] = {{"menu", true, false, false}, {"map", false, true, false}, {"start", false, true, true}};
    for (const auto& c : cases) {
        const rapidjson::Document& dump = runUntil(40, {"--screen", c.screen});
        const rapidjson::Value& root = dump["screen"]["root"];
        ASSERT_TRUE(root.IsObject()) << c.screen;
        EXPECT_EQ(root["mainMenu"].GetBool(), c.mainMenu) << c.screen;
        EXPECT_EQ(root["levelMap"].GetBool(), c.levelMap) << c.screen;
        EXPECT_EQ(root["levelStartDialog"].GetBool(), c.levelStart) << c.screen;
    }
}
