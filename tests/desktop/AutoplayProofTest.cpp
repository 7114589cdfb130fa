#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "ChildProcess.h"
#include "HostDump.h"
#include "support/StateHash.h"
#include "support/TempFolder.h"

// Every shipped level is won within its shots: the bot's recorded game of
// each level (tests/autoplay, written by `autoplay --scripts`) is replayed by
// the host and must end in a win. A change to the rules, the physics or a
// level that breaks a record needs the records played again (docs/levels.md).
// Each replay also ends in the state the records were made with, stars and
// state hash alike: the game is built so that every machine (x86-64, arm64,
// with or without multiply-add instructions) plays a record the same way.
namespace {

constexpr const char* kProofFolder = VOROD_SOURCE_DIR "/tests/autoplay";
constexpr const char* kLevelFolder = VOROD_SOURCE_DIR "/Resources/Level";
#ifdef VOROD_PROOF_STRIDE
constexpr int kProofStride = VOROD_PROOF_STRIDE;
#else
constexpr int kProofStride = 1;
#endif

struct Proof {
    int level = 0;
    int seed = 0;
    int frames = 0;
    int score = 0;
    int stars = 0;
};

void PrintTo(const Proof& proof, std::ostream* out) { *out << "level " << proof.level << " seed " << proof.seed; }

// One bot report a line, as autoplay prints them; `stride` keeps every n-th.
std::vector<Proof> readProofs(int stride = 1) {
    std::vector<Proof> proofs;
    std::ifstream games(std::string(kProofFolder) + "/games.jsonl");
    std::string line;
    while (std::getline(games, line)) {
        rapidjson::Document game;
        if (game.Parse(line.c_str()).HasParseError() || !game.IsObject()) continue;
        const Proof proof{game["level"].GetInt(), game["seed"].GetInt(), game["frames"].GetInt(), game["score"].GetInt(),
                          game["stars"].GetInt()};
        if ((proof.level - 1) % stride == 0) proofs.push_back(proof);
    }
    return proofs;
}

int shippedLevels() {
    int count = 0;
    while (std::filesystem::exists(std::string(kLevelFolder) + "/Level_" + std::to_string(count + 1) + ".json")) ++count;
    return count;
}

std::string recordOf(const Proof& proof) {
    return "level_" + std::to_string(proof.level) + "_seed_" + std::to_string(proof.seed) + ".json";
}

std::string scriptOf(const Proof& proof) { return std::string(kProofFolder) + "/" + recordOf(proof); }

// The state hash each record's replay ends in (state_hashes.jsonl, one
// {"record": script, "hash": ...} a line, the script named from kProofFolder).
std::map<std::string, std::string> recordedStateHashes() {
    std::map<std::string, std::string> hashes;
    std::ifstream lines(std::string(kProofFolder) + "/state_hashes.jsonl");
    std::string line;
    while (std::getline(lines, line)) {
        rapidjson::Document entry;
        if (entry.Parse(line.c_str()).HasParseError() || !entry.IsObject()) continue;
        hashes[entry["record"].GetString()] = entry["hash"].GetString();
    }
    return hashes;
}

// With VOROD_STATE_HASHES_OUT set, every replay appends its line to that
// file, which becomes state_hashes.jsonl once the records are played again.
void expectRecordedState(const std::string& record, const rapidjson::Document& dump) {
    const std::string line =
        "{\"record\": \"" + record + "\", \"hash\": \"" + StateHash::printed(StateHash::ofDump(dump)) + "\"}";
    if (const char* out = std::getenv("VOROD_STATE_HASHES_OUT")) std::ofstream(out, std::ios::app) << line + "\n";
    const auto hashes = recordedStateHashes();
    const auto expected = hashes.find(record);
    ASSERT_NE(expected, hashes.end()) << "no state hash recorded for " << record << "; the replay ends in " << line;
    EXPECT_EQ(StateHash::printed(StateHash::ofDump(dump)), expected->second)
        << record << " ends in another state: " << line;
}

TEST(AutoplayProvesLevels, EveryShippedLevelHasARecordedWin) {
    std::vector<bool> proven(shippedLevels() + 1, false);
    for (const Proof& proof : readProofs()) {
        if (proof.level > 0 && proof.level < static_cast<int>(proven.size())) proven[proof.level] = true;
    }
    ASSERT_GE(proven.size(), 61u) << "fewer than 60 levels ship";
    for (size_t level = 1; level < proven.size(); ++level) EXPECT_TRUE(proven[level]) << "level " << level;
}

class AutoplayProvesLevel : public ::testing::TestWithParam<Proof> {};

TEST_P(AutoplayProvesLevel, TheRecordedGameIsWonWithinTheShots) {
    const Proof& proof = GetParam();
    TempFolder folder;
    const std::string dumpPath = folder.file("dump.json");
    const ChildProcess::Outcome outcome = ChildProcess::run(
        {VOROD_HOST_BINARY, "--headless", "--save", folder.file("save.json"), "--level", std::to_string(proof.level),
         "--seed", std::to_string(proof.seed), "--frames", std::to_string(proof.frames), "--script", scriptOf(proof),
         "--dump", dumpPath},
        {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    rapidjson::Document dump;
    ASSERT_TRUE(hostdump::parse(dumpPath, dump));
    ASSERT_TRUE(dump["level"].IsObject());
    const rapidjson::Value& level = dump["level"];
    EXPECT_STREQ(level["outcome"]["result"].GetString(), "won");
    EXPECT_GE(level["outcome"]["stars"].GetInt(), 1);
    // The replay is the bot's game, point for point.
    EXPECT_EQ(level["score"].GetInt(), proof.score);
    EXPECT_EQ(level["stars"].GetInt(), proof.stars);
    expectRecordedState(recordOf(proof), dump);
}

INSTANTIATE_TEST_SUITE_P(Recorded, AutoplayProvesLevel, ::testing::ValuesIn(readProofs(kProofStride)),
                         [](const ::testing::TestParamInfo<Proof>& info) {
                             return "Level_" + std::to_string(info.param.level) + "_Seed_" +
                                    std::to_string(info.param.seed);
                         });

// The whole game through the screens: the bot's recorded session (launch,
// menu, map, then every level from result dialog to result dialog, a lost
// level played again) is replayed by the host on a fresh save and ends with
// every level won at the session's best scores and stars.
TEST(AutoplayProvesTheGame, TheRecordedSessionWinsEveryLevelThroughTheScreens) {
    const std::string folder = std::string(kProofFolder) + "/session";
    std::ifstream games(folder + "/games.jsonl");
    std::map<int, int> bestWin;
    std::map<int, int> bestStars;
    int frames = 0;
    int seed = 0;
    std::string line;
    while (std::getline(games, line)) {
        rapidjson::Document entry;
        ASSERT_FALSE(entry.Parse(line.c_str()).HasParseError()) << line;
        if (entry.HasMember("session")) {
            seed = entry["session"].GetInt();
            frames = entry["frames"].GetInt();
        } else if (std::string(entry["result"].GetString()) == "won") {
            int& best = bestWin[entry["level"].GetInt()];
            best = std::max(best, entry["score"].GetInt());
            int& stars = bestStars[entry["level"].GetInt()];
            stars = std::max(stars, entry["stars"].GetInt());
        }
    }
    ASSERT_GT(frames, 0) << "no session line in " << folder << "/games.jsonl";
    EXPECT_EQ(static_cast<int>(bestWin.size()), shippedLevels()) << "the session does not win every level";

    TempFolder run;
    const std::string dumpPath = run.file("dump.json");
    const ChildProcess::Outcome outcome = ChildProcess::run(
        {VOROD_HOST_BINARY, "--headless", "--save", run.file("save.json"), "--seed", std::to_string(seed), "--frames",
         std::to_string(frames), "--script", folder + "/session_seed_" + std::to_string(seed) + ".json", "--dump",
         dumpPath},
        {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    rapidjson::Document dump;
    ASSERT_TRUE(hostdump::parse(dumpPath, dump));
    expectRecordedState("session/session_seed_" + std::to_string(seed) + ".json", dump);
    const rapidjson::Value& progress = dump["progress"];
    EXPECT_EQ(progress["unlockLevel"].GetInt(), shippedLevels());
    for (const rapidjson::Value& stored : progress["levels"].GetArray()) {
        const int level = stored["level"].GetInt();
        if (level < 1 || level > shippedLevels()) continue;
        EXPECT_EQ(stored["highScore"].GetInt(), bestWin[level]) << "level " << level;
        EXPECT_EQ(stored["stars"].GetInt(), bestStars[level]) << "level " << level;
    }
}

#ifdef VOROD_AUTOPLAY_BINARY

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The bot itself, on a few levels of different goals and specials: it wins,
// and what it wrote replays in the host to the same game.
TEST(AutoplayBot, WinsAndItsRecordReplaysInTheHost) {
    TempFolder folder;
    const ChildProcess::Outcome bot = ChildProcess::run(
        {VOROD_AUTOPLAY_BINARY, "--levels", "2,8,18", "--seeds", "3", "--quick", "--jobs", "2", "--scripts",
         folder.file("records"), "--resources", VOROD_SOURCE_DIR "/Resources"});
    ASSERT_EQ(bot.exitStatus, 0) << bot.out << bot.err;
    int games = 0;
    for (const std::string& line : linesOf(bot.out)) {
        rapidjson::Document game;
        if (game.Parse(line.c_str()).HasParseError() || !game.IsObject()) continue;
        ++games;
        EXPECT_STREQ(game["result"].GetString(), "won") << line;
        const Proof proof{game["level"].GetInt(), game["seed"].GetInt(), game["frames"].GetInt(), game["score"].GetInt()};
        const std::string script = folder.file("records/level_" + std::to_string(proof.level) + "_seed_3.json");
        const std::string dumpPath = folder.file("dump.json");
        const ChildProcess::Outcome replay = ChildProcess::run(
            {VOROD_HOST_BINARY, "--headless", "--save", folder.file("save_" + std::to_string(proof.level) + ".json"),
             "--level", std::to_string(proof.level), "--seed", "3", "--frames", std::to_string(proof.frames),
             "--script", script, "--dump", dumpPath},
            {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
        ASSERT_EQ(replay.exitStatus, 0) << replay.err;
        rapidjson::Document dump;
        ASSERT_TRUE(hostdump::parse(dumpPath, dump));
        EXPECT_STREQ(dump["level"]["outcome"]["result"].GetString(), "won") << line;
        EXPECT_EQ(dump["level"]["score"].GetInt(), proof.score) << line;
        EXPECT_EQ(dump["level"]["stars"].GetInt(), game["stars"].GetInt()) << line;
    }
    EXPECT_EQ(games, 3) << bot.out;
}

// A whole game from the launch: main menu, map, levels 1 to 3 from result
// dialog to result dialog. The host replays the session on a fresh save to
// the same progress: each level's best score and stars, level 4 open.
TEST(AutoplayBot, PlaysThroughTheScreensAndTheHostReplaysTheSession) {
    TempFolder folder;
    const ChildProcess::Outcome bot = ChildProcess::run(
        {VOROD_AUTOPLAY_BINARY, "--screens", "--levels", "1-3", "--seeds", "2", "--quick", "--jobs", "2", "--scripts",
         folder.file("records"), "--resources", VOROD_SOURCE_DIR "/Resources"});
    ASSERT_EQ(bot.exitStatus, 0) << bot.out << bot.err;
    std::vector<std::pair<int, int>> scoresAndStars;
    int frames = 0;
    for (const std::string& line : linesOf(bot.out)) {
        rapidjson::Document entry;
        if (entry.Parse(line.c_str()).HasParseError() || !entry.IsObject()) continue;
        if (entry.HasMember("session")) {
            frames = entry["frames"].GetInt();
            continue;
        }
        EXPECT_STREQ(entry["result"].GetString(), "won") << line;
        EXPECT_EQ(entry["level"].GetInt(), static_cast<int>(scoresAndStars.size()) + 1) << line;
        scoresAndStars.emplace_back(entry["score"].GetInt(), entry["stars"].GetInt());
    }
    ASSERT_EQ(scoresAndStars.size(), 3u) << bot.out;
    ASSERT_GT(frames, 0) << bot.out;

    const std::string dumpPath = folder.file("dump.json");
    const ChildProcess::Outcome replay = ChildProcess::run(
        {VOROD_HOST_BINARY, "--headless", "--save", folder.file("save.json"), "--seed", "2", "--frames",
         std::to_string(frames), "--script", folder.file("records/session_seed_2.json"), "--dump", dumpPath},
        {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    ASSERT_EQ(replay.exitStatus, 0) << replay.err;
    rapidjson::Document dump;
    ASSERT_TRUE(hostdump::parse(dumpPath, dump));
    const rapidjson::Value& progress = dump["progress"];
    EXPECT_EQ(progress["unlockLevel"].GetInt(), 4);
    for (int level = 1; level <= 3; ++level) {
        const rapidjson::Value& stored = progress["levels"][level - 1];
        ASSERT_EQ(stored["level"].GetInt(), level);
        EXPECT_EQ(stored["highScore"].GetInt(), scoresAndStars[level - 1].first) << "level " << level;
        EXPECT_EQ(stored["stars"].GetInt(), scoresAndStars[level - 1].second) << "level " << level;
    }
}

// Level after level in one game through the screens (levels 1 to 7 round
// and round: Next, the gift box from level 6 on, the map back to level 1):
// the memory between levels after the last is within 1 % of what it was
// after the tenth; in the sanitizer build the leak check at the bot's exit
// finds nothing (its exit status says so).
TEST(AutoplaySoak, MemoryStaysFlatOverLevelAfterLevel) {
#ifdef VOROD_SANITIZED_BUILD
    // A few short levels are enough for the leak check.
    const std::string games = "4";
    const char* levels = "1-2";
#else
    const std::string games = "14";
    const char* levels = "1-7";
#endif
    const ChildProcess::Outcome soak = ChildProcess::run(
        {VOROD_AUTOPLAY_BINARY, "--soak", games, "--levels", levels, "--seeds", "1", "--quick", "--jobs", "2",
         "--resources", VOROD_SOURCE_DIR "/Resources"});
    ASSERT_EQ(soak.exitStatus, 0) << soak.out << soak.err;
    const std::vector<std::string> lines = linesOf(soak.out);
    rapidjson::Document summary;
    ASSERT_FALSE(lines.empty());
    ASSERT_FALSE(summary.Parse(lines.back().c_str()).HasParseError()) << lines.back();
    ASSERT_TRUE(summary.IsObject() && summary.HasMember("growth")) << lines.back();
    EXPECT_EQ(summary["soakGames"].GetInt(), std::stoi(games));
#if defined(VOROD_EMULATED_BUILD)
    // Under qemu the resident memory holds qemu's translated code as well,
    // which grows with every path run for the first time: the heap the game
    // holds is measured instead, between the same two games.
    double heapAfterTenth = 0, heapAfterLast = 0;
    for (const std::string& line : lines) {
        rapidjson::Document game;
        if (game.Parse(line.c_str()).HasParseError() || !game.IsObject() || !game.HasMember("game")) continue;
        const double heap = game["heapInUseBytes"].GetDouble();
        if (game["game"].GetInt() == 10) heapAfterTenth = heap;
        heapAfterLast = heap;
    }
    ASSERT_GT(heapAfterTenth, 0) << soak.out;
    EXPECT_LE(heapAfterLast / heapAfterTenth - 1, 0.01) << soak.out;
#elif !defined(VOROD_SANITIZED_BUILD)
    EXPECT_LE(summary["growth"].GetDouble(), 0.01) << soak.out;
#endif
}

#endif

} // namespace
