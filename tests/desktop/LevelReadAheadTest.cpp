#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>

#include <rapidjson/document.h>

#include "desktop/GameRun.h"
#include "desktop/HeadlessRunner.h"
#include "desktop/HostOptions.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "support/TempFolder.h"

// Everything a level shows is read while it opens: playing a recorded win to
// its result dialog decodes no picture and looks no file up on disk after
// the level's first frame. The levels are picked for what they show: the
// tutorial and the win (1), gems and the goal's cat (12), combo stages with
// air and lightning (20), the red fur ball (45), the last level (60). The
// resources come from the folder or from the game's archive, whose pictures
// are read through the same files layer.
namespace {

constexpr const char* kRecords = VOROD_SOURCE_DIR "/tests/autoplay";

struct RecordedWin {
    int level = 0;
    int seed = 0;
    int frames = 0;
};

// The bot's report of the level's first recorded game.
RecordedWin recordedWin(int level) {
    std::ifstream games(std::string(kRecords) + "/games.jsonl");
    std::string line;
    while (std::getline(games, line)) {
        rapidjson::Document game;
        if (game.Parse(line.c_str()).HasParseError() || !game.IsObject() || !game.HasMember("level")) continue;
        if (game["level"].GetInt() == level) return {level, game["seed"].GetInt(), game["frames"].GetInt()};
    }
    return {level, 0, 0};
}

struct Source {
    const char* name;
    const char* resources;
    bool archive;
};
constexpr Source kSources[] = {{"Folder", VOROD_SOURCE_DIR "/Resources", false},
                               {"Archive", VOROD_GAME_ARCHIVE, true}};

class LevelReadAhead : public ::testing::TestWithParam<std::tuple<int, Source>> {};

TEST_P(LevelReadAhead, PlayingARecordedWinReadsNothingAfterTheFirstFrame) {
    const RecordedWin win = recordedWin(std::get<0>(GetParam()));
    ASSERT_GT(win.frames, 0) << "no recorded game of level " << win.level;
    TempFolder folder("readahead");
    desktop::HostOptions options;
    options.headless = true;
    options.level = win.level;
    options.seed = static_cast<unsigned int>(win.seed);
    options.frames = win.frames;
    options.scriptPath = std::string(kRecords) + "/level_" + std::to_string(win.level) + "_seed_" +
                         std::to_string(win.seed) + ".json";
    options.resourceDir = std::get<1>(GetParam()).resources;
    options.savePath = folder.file("save.json");

    desktop::GameRun run(options, options.frames);
    ASSERT_TRUE(run.loadScript());
    ASSERT_TRUE(run.createGame(desktop::HostOptions::kDefaultHeadlessSize, true));
    // The level scene takes over in the first frame.
    run.advance(desktop::HeadlessRunner::kFrameSeconds);
    const engine::TextureCache& pictures = engine::TextureCache::getInstance();
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    EXPECT_EQ(files.isArchiveRoot(), std::get<1>(GetParam()).archive);
    const size_t picturesRead = pictures.getTextureCount();
    const size_t lookups = files.getUncachedLookupCount();
    ASSERT_GT(picturesRead, 0u);
    while (!run.reachedFrameLimit()) run.advance(desktop::HeadlessRunner::kFrameSeconds);

    EXPECT_EQ(pictures.getTextureCount(), picturesRead);
    EXPECT_EQ(files.getUncachedLookupCount(), lookups);
    run.destroyGame();
}

INSTANTIATE_TEST_SUITE_P(Recorded, LevelReadAhead,
                         ::testing::Combine(::testing::Values(1, 12, 20, 45, 60), ::testing::ValuesIn(kSources)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Source>>& info) {
                             return "Level_" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
