#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "ReplayTrace.h"
#include "support/ChildProcess.h"
#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/StateHash.h"
#include "support/TempFolder.h"

// Every shipped level is won within its shots: the bot's recorded game of
// each level (tests/autoplay, written by `autoplay --scripts`) is replayed by
// the host and must end in a win. A change to the rules, the physics or a
// level that breaks a record needs the records played again (docs/levels.md);
// the failure says at which frame and in what the replay first parts from
// the record's trace. Each replay also ends in the state the records were
// made with, stars and state hash alike: the game is built so that every
// machine (x86-64, arm64, with or without multiply-add instructions) plays a
// record the same way.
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

std::string recordOf(const std::string& folder, int level, int seed) {
    return folder + "/level_" + std::to_string(level) + "_seed_" + std::to_string(seed);
}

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

// A recorded game of one level replayed by the host; a replay that does not
// end as recorded (won, at the score and stars) fails with where it parted.
// The shipped records' replays also end in their recorded state hash
// (`hashedAs`: the record's name in state_hashes.jsonl).
void expectReplayEndsAsRecorded(TempFolder& folder, const std::string& record, const Proof& proof,
                                const std::string& hashedAs = std::string()) {
    HostRun host(folder);
    const HostRun::Result run =
        host.headless({"--level", std::to_string(proof.level), "--seed", std::to_string(proof.seed), "--frames",
                       std::to_string(proof.frames), "--script", record + ".json"});
    ASSERT_TRUE(run.succeeded());
    ASSERT_TRUE(run.dump["level"].IsObject());
    const rapidjson::Value& level = run.dump["level"];
    const std::string result = level["outcome"]["result"].GetString();
    const bool asRecorded = result == "won" && level["score"].GetInt() == proof.score &&
                            level["stars"].GetInt() == proof.stars && level["outcome"]["stars"].GetInt() >= 1;
    if (asRecorded) {
        if (!hashedAs.empty()) expectRecordedState(hashedAs, run.dump);
        return;
    }
    ADD_FAILURE() << "level " << proof.level << " seed " << proof.seed << ": the replay ends " << result
                  << " with score " << level["score"].GetInt() << " and " << level["stars"].GetInt()
                  << " stars, the record won with " << proof.score << " and " << proof.stars << "; "
                  << ReplayTrace::whereReplayParts(record + ".json", proof.level, proof.seed, proof.frames,
                                                     record + ".trace.json");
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
    const std::string record = recordOf(kProofFolder, proof.level, proof.seed);
    expectReplayEndsAsRecorded(folder, record, proof, record.substr(std::string(kProofFolder).size() + 1) + ".json");
}

INSTANTIATE_TEST_SUITE_P(Recorded, AutoplayProvesLevel, ::testing::ValuesIn(readProofs(kProofStride)),
                         [](const ::testing::TestParamInfo<Proof>& info) {
                             return "Level_" + std::to_string(info.param.level) + "_Seed_" +
                                    std::to_string(info.param.seed);
                         });

// The whole game through the screens: the bot's recorded session (launch,
// menu, map, then every level from result dialog to result dialog, a lost
// level played again) is replayed by the host on a fresh save and ends with
// every level won at the session's best scores and stars, in the recorded
// state. The sanitizer build replays the session's first sixth (as many
// levels as it replays single records), up to the frame the last of them is
// won, and checks no state hash, which is the whole session's.
TEST(AutoplayProvesTheGame, TheRecordedSessionWinsEveryLevelThroughTheScreens) {
    const std::string records = std::string(kProofFolder) + "/session";
    const int lastLevel = (shippedLevels() + kProofStride - 1) / kProofStride;
    std::ifstream games(records + "/games.jsonl");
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
            if (frames == 0) frames = entry["frames"].GetInt();
        } else if (frames == 0 && std::string(entry["result"].GetString()) == "won") {
            const int level = entry["level"].GetInt();
            int& best = bestWin[level];
            best = std::max(best, entry["score"].GetInt());
            int& stars = bestStars[level];
            stars = std::max(stars, entry["stars"].GetInt());
            if (level == lastLevel && lastLevel < shippedLevels()) frames = entry["frames"].GetInt();
        }
    }
    ASSERT_GT(frames, 0) << "no session line in " << records << "/games.jsonl";
    EXPECT_EQ(static_cast<int>(bestWin.size()), lastLevel) << "the session does not win every level";

    TempFolder folder;
    HostRun host(folder);
    const std::string script = records + "/session_seed_" + std::to_string(seed);
    const HostRun::Result run =
        host.headless({"--seed", std::to_string(seed), "--frames", std::to_string(frames), "--script", script + ".json"});
    ASSERT_TRUE(run.succeeded());
    if (lastLevel == shippedLevels()) expectRecordedState("session/session_seed_" + std::to_string(seed) + ".json", run.dump);
    const rapidjson::Value& progress = run.dump["progress"];
    EXPECT_EQ(progress["unlockLevel"].GetInt(), std::min(lastLevel + 1, shippedLevels()));
    bool asRecorded = progress["unlockLevel"].GetInt() == std::min(lastLevel + 1, shippedLevels());
    for (const rapidjson::Value& stored : progress["levels"].GetArray()) {
        const int level = stored["level"].GetInt();
        if (level < 1 || level > shippedLevels()) continue;
        EXPECT_EQ(stored["highScore"].GetInt(), bestWin[level]) << "level " << level;
        EXPECT_EQ(stored["stars"].GetInt(), bestStars[level]) << "level " << level;
        asRecorded = asRecorded && stored["highScore"].GetInt() == bestWin[level] &&
                     stored["stars"].GetInt() == bestStars[level];
    }
    if (!asRecorded) {
        ADD_FAILURE() << "session seed " << seed << ": "
                      << ReplayTrace::whereReplayParts(script + ".json", std::nullopt, seed, frames,
                                                         script + ".trace.json");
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
        const Proof proof{game["level"].GetInt(), game["seed"].GetInt(), game["frames"].GetInt(), game["score"].GetInt(),
                          game["stars"].GetInt()};
        const std::string record = recordOf(folder.file("records"), proof.level, proof.seed);
        expectReplayEndsAsRecorded(folder, record, proof);
        // The trace written beside the record is the game's course as its replay gives it.
        EXPECT_EQ(ReplayTrace::firstDifference(record + ".json", proof.level, proof.seed, proof.frames,
                                               record + ".trace.json"),
                  "")
            << line;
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

    HostRun host(folder);
    const HostRun::Result replay = host.headless(
        {"--seed", "2", "--frames", std::to_string(frames), "--script", folder.file("records/session_seed_2.json")});
    ASSERT_TRUE(replay.succeeded());
    const rapidjson::Document& dump = replay.dump;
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
