/*
 * Plays the game headless from its launch, or from a chosen screen, by scripts of timed taps and
 * keys, and checks the state dump of the last frame. A test writes its script to the temporary
 * folder and hands it to runUntil, which runs the host for a number of frames and keeps the result
 * in a member shared by the whole test. A later moment of the same walk is looked at by running it
 * again from the start with more frames. The dump handed back belongs to that member, so it has to
 * be read before the next run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HostDump.h"
#include "support/HostRun.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempFolder.h"

namespace {

// The walk of a first launch by named taps: Play on the menu, level 1 on the
// map, its start dialog's Play, the wait scene, the level.
const char* const kWalk = R"([
    {"frame": 30, "type": "tap", "widget": "btn_play"},
    {"frame": 60, "type": "tap", "tag": 6001},
    {"frame": 110, "type": "tap", "widget": "level_start_bt"}
])";

// Level 3 tapped on a map with levels 1 to 3 open: its start dialog, the
// five-extra-shots boost switched on, Play.
const char* const kWalkWithABoost = R"([
    {"frame": 30, "type": "tap", "widget": "btn_play"},
    {"frame": 60, "type": "tap", "tag": 6003},
    {"frame": 100, "type": "tap", "widget": "selected_skill2_pic"},
    {"frame": 115, "type": "tap", "widget": "level_start_bt"}
])";

class ScreenWalk : public ::testing::Test {
protected:
    // A fresh game run for `frames` frames.
    const rapidjson::Document& runUntil(int frames, const std::vector<std::string>& extra = {}) {
        // The caller's options come after the frame count, so a test can add a script, a start
        // screen or a save of its own.
        std::vector<std::string> options{"--frames", std::to_string(frames)};
        options.insert(options.end(), extra.begin(), extra.end());
        // The result stays in the fixture so that the returned reference outlives this call and a
        // test can still read the error output and the save path. The next call replaces it.
        last = host.headless(options);
        // An ASSERT cannot stand here, since it returns nothing and this method returns a
        // reference. A failed run therefore goes on to the caller, which is why tests check that
        // the dump is an object before reading deeper.
        EXPECT_TRUE(last.succeeded());
        return last.dump;
    }

    // Members are built in the order they are declared, and the host is built from the folder, so
    // the folder has to stay first.
    TempFolder folder;
    HostRun host{folder};
    HostRun::Result last;
};

} // namespace

TEST_F(ScreenWalk, TapsGoFromTheLaunchThroughTheMenuAndTheMapIntoLevelOne) {
    const std::string script = folder.write("walk.json", kWalk);
    // The frames fall between the taps of the script: 45 comes after Play at 30 and before the
    // level at 60, 100 comes before the dialog's Play at 110. A tap moved in the script needs its
    // checkpoints moved too.
    const struct {
        int frames;
        const char* running;
        bool mainMenu, levelMap;
    } checkpoints[] = {
        {5, "OneScene", false, false},  // still loading
        {25, "OneScene", true, false},  {45, "OneScene", false, true},
        // The tap on level 1 opened its start dialog over the map.
        {100, "OneScene", false, true}, {140, "VorodStressing", false, false},
        // 20 ticks of 0.1 s after Play.
        {300, "DizurevevScene", false, false},
    };
    for (const auto& c : checkpoints) {
        const rapidjson::Document& dump = runUntil(c.frames, {"--script", script});
        // Reading a member of a value that is no object trips an assertion inside rapidjson, so
        // the type is checked first.
        ASSERT_TRUE(dump.IsObject());
        EXPECT_EQ(hostdump::runningScreen(dump), c.running) << c.frames;
        const rapidjson::Value& root = dump["screen"]["root"];
        if (std::string(c.running) == "OneScene") {
            ASSERT_TRUE(root.IsObject()) << c.frames;
            EXPECT_EQ(root["mainMenu"].GetBool(), c.mainMenu) << c.frames;
            EXPECT_EQ(root["levelMap"].GetBool(), c.levelMap) << c.frames;
            // The dialog is opened by the tap at frame 60, so of the checkpoints on this scene
            // only the one at 100 expects it.
            EXPECT_EQ(root["levelStartDialog"].GetBool(), c.frames > 60) << c.frames;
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
                // The map's bar is known by its layout file, which the dump lists among the
                // dialogs.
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
    // Both taps miss while the main menu is up: the first names a widget that does not exist, the
    // second the map's level 1 button. The second message shows that the script went on after the
    // first miss.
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
    // Frames count from 0, so a run that ends in frame 40 has played 41, far short of the 200
    // asked for.
    EXPECT_EQ(dump["frames"].GetInt(), 41) << last.err();
    EXPECT_NE(last.err().find("leaving the game"), std::string::npos) << last.err();
    // The first launch's seeding reached the file.
    EXPECT_NE(TempFolder::read(last.savePath).find("TheGameIsInited"), std::string::npos);
}

TEST_F(ScreenWalk, TheScreenOptionOpensTheRootOnAnyStartScreen) {
    // The start dialog stands over the map, so its case expects both of them.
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

TEST_F(ScreenWalk, ALevelTappedOnTheMapIsReachedThroughItsStartDialogWithTheBoostTakenThere) {
    // A save with levels 1 to 3 open and the first start's one use of each boost.
    const std::string save = folder.file("open3.json");
    {
        // A short run lets the game write a complete save of its first start, so only the unlocked
        // level has to be changed by hand.
        ASSERT_TRUE(host.headless({"--save", save, "--frames", "5"}).succeeded());
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.setFilePath(save);
        // Stored integers are kept as Base64 of their decimal text, hence the string setter and
        // the encoded value.
        store.setStringForKey("UNLOCK_LEVEL", "Mw==");
        // The copies below are taken from the file, so the change has to be on disk before them.
        ASSERT_TRUE(store.flush());
    }
    const std::string script = folder.write("boost.json", kWalkWithABoost);
    int copies = 0;
    // Each run gets its own copy of the save, so the boost used up or the progress stored in one
    // run cannot reach the next. The counter keeps the names apart, since copy_file fails on a
    // target that exists. The return type is spelled out because a plain lambda would try to copy
    // the document, which rapidjson forbids.
    const auto play = [&](int frames) -> const rapidjson::Document& {
        const std::string copy = folder.file("open3_" + std::to_string(++copies) + ".json");
        std::filesystem::copy_file(save, copy);
        return runUntil(frames, {"--save", copy, "--script", script});
    };
    {
        // The dialog is for the level tapped, not the one stored, with its goal.
        const rapidjson::Document& dump = play(95);
        // Frame 95 lies after the tap on level 3 at 60 and before the boost's tap at 100, so the
        // dialog is open and still untouched.
        const rapidjson::Value& root = dump["screen"]["root"];
        ASSERT_TRUE(root.IsObject());
        ASSERT_TRUE(root["levelStartDialog"].GetBool());
        EXPECT_EQ(root["levelStartLevel"].GetInt(), 3);
        EXPECT_STREQ(root["levelStartGoal"].GetString(), "blue");
        EXPECT_STREQ(root["levelStartHint"].GetString(), "Pop 16 bubbles of this colour!");
        EXPECT_EQ(dump["progress"]["curLevel"].GetInt(), 3);
    }
    rapidjson::Document level3;
    ASSERT_FALSE(level3.Parse(TempFolder::read(VOROD_SOURCE_DIR "/Resources/Level/Level_3.json").c_str()).HasParseError());
    // The count is read from the level file, so a change to that level's shots does not break the
    // sum checked below.
    const int levelShots = level3["BallNumber"].GetInt();
    {
        const rapidjson::Document& dump = play(320);
        EXPECT_EQ(hostdump::runningScreen(dump), "DizurevevScene");
        const rapidjson::Value& level = dump["level"];
        ASSERT_TRUE(level.IsObject());
        EXPECT_EQ(level["level"].GetInt(), 3);
        // The level's shots and the boost's five.
        EXPECT_EQ(level["ball_number"].GetInt(), levelShots + 5);
        EXPECT_TRUE(level["boosts"]["extraShots"].GetBool());
        // Only the boost that was tapped may be on.
        EXPECT_FALSE(level["boosts"]["furBalls"].GetBool());
        EXPECT_FALSE(level["boosts"]["doublePoints"].GetBool());
        for (const auto& skill : dump["progress"]["skills"].GetArray()) {
            // The dialog's widget for this boost carries the number 2, while the dump lists it as
            // type 1.
            if (skill["type"].GetInt() == 1) {
                EXPECT_EQ(skill["count"].GetInt(), 0) << "the boost was used";
            }
        }
    }
}
