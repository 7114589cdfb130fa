#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"
#include "support/TextReplace.h"

namespace {

namespace fs = std::filesystem;

// The bot's recorded win of level 30: 16 shots in 1650 frames.
constexpr int kLevel = 30;
constexpr int kLevelFrames = 1650;
constexpr const char* kScript = VOROD_SOURCE_DIR "/tests/autoplay/level_30_seed_1.json";
// The offer shows over the main menu once it has loaded; the tap answers it,
// and the next frame replays the level.
constexpr int kAnswerFrame = 40;

rapidjson::Document parseFile(const std::string& path) {
    rapidjson::Document doc;
    doc.Parse(TempFolder::read(path).c_str());
    return doc;
}

// Frames the level record on disk holds; -1 without a readable one.
long long recordedFrames(const std::string& record) {
    const rapidjson::Document doc = parseFile(record);
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("frames") || !doc["frames"].IsArray()) return -1;
    long long frames = 0;
    for (const auto& run : doc["frames"].GetArray()) frames += run[0].GetInt64();
    return frames;
}

// The game, started headless on the level and its script, killed with
// SIGKILL by the preloaded fault injector right after its `shots`-th record
// was written (the record is rewritten after each shot), as a phone kills a
// game in the background. Returns the frames of the record left behind, -1
// when the game ended first.
long long playAndKill(HostRun& host, const std::string& save, int shots) {
    const std::string record = save + ".level.json";
    ChildProcess::EnvChanges faults = HostRun::preloading(VOROD_STORE_FAULTS);
    faults.push_back({"VOROD_FAULT_STORE", record});
    faults.push_back({"VOROD_FAULT_KILL_AFTER_REPLACE", std::to_string(shots)});
    const HostRun::Result run =
        host.headless({"--save", save, "--level", std::to_string(kLevel), "--seed", "1", "--frames",
                       std::to_string(kLevelFrames), "--script", kScript},
                      faults);
    if (run.outcome.exitStatus != -1) return -1;
    return recordedFrames(record);
}

// Headless with seed 1, each run expected to end well with a dump.
HostRun::Result runHost(HostRun& host, std::vector<std::string> options) {
    options.insert(options.begin(), {"--seed", "1"});
    HostRun::Result run = host.headless(options);
    EXPECT_EQ(run.outcome.exitStatus, 0) << run.outcome.err;
    EXPECT_TRUE(run.dump.IsObject()) << run.outcome.err;
    return run;
}

// The script's events from `from` on, moved to start at host frame `at`,
// after a tap on the offer's "Play on".
std::string resumeScript(int from, int at) {
    const rapidjson::Document script = parseFile(kScript);
    std::string text = "[{\"frame\": " + std::to_string(kAnswerFrame) +
                       ", \"type\": \"tap\", \"widget\": \"btn_resume_level\"}";
    for (const auto& event : script.GetArray()) {
        const int frame = event["frame"].GetInt();
        if (frame < from) continue;
        char line[200];
        std::snprintf(line, sizeof line, ",\n{\"frame\": %d, \"type\": \"touch\", \"phase\": \"%s\", \"x\": %.4f, \"y\": %.4f}",
                      frame - from + at, event["phase"].GetString(), event["x"].GetDouble(), event["y"].GetDouble());
        text += line;
    }
    return text + "]";
}

void expectSameLevel(const rapidjson::Document& resumed, const rapidjson::Document& straight) {
    for (const char* part : {"board", "level", "progress"}) {
        SCOPED_TRACE(part);
        ASSERT_TRUE(resumed.HasMember(part) && straight.HasMember(part));
        EXPECT_TRUE(resumed[part] == straight[part]);
    }
    EXPECT_EQ(hostdump::runningScreen(resumed), "DizurevevScene");
}

// Killed at shots drawn at random (seeded), restarted and resumed: the
// board, score, shots and goal are those of a run never killed, and the
// level played on from there ends as that run ends.
TEST(LevelResume, AGameKilledMidLevelResumesOnTheExactBoard) {
    const rapidjson::Document script = parseFile(kScript);
    ASSERT_TRUE(script.IsArray());
    std::vector<int> shotFrames;
    for (const auto& event : script.GetArray()) {
        if (event["phase"] == "ended") shotFrames.push_back(event["frame"].GetInt());
    }
    ASSERT_GE(shotFrames.size(), 10u);
    std::mt19937 draw(28);
    std::uniform_int_distribution<size_t> shot(2, shotFrames.size() - 3);
    for (int trial = 0; trial < 3; ++trial) {
        const size_t killShot = shot(draw);
        SCOPED_TRACE("killed after shot " + std::to_string(killShot + 1));
        TempFolder folder{"resume"};
        HostRun host(folder);
        const std::string save = folder.file("settings.json");
        const long long frames = playAndKill(host, save, static_cast<int>(killShot) + 1);
        ASSERT_GT(frames, 0) << "the game ended before it was killed";

        // The same frames of the level, never killed.
        const HostRun::Result straight =
            runHost(host, {"--level", std::to_string(kLevel), "--frames", std::to_string(frames), "--script", kScript});
        const bool last = trial == 2;
        const int at = kAnswerFrame + 2;
        const std::string resumeFile = folder.write("resume.json", resumeScript(static_cast<int>(frames), at));
        const int hostFrames = last ? at + kLevelFrames - static_cast<int>(frames) : at;
        const HostRun::Result resumed =
            runHost(host, {"--save", save, "--frames", std::to_string(hostFrames), "--script", resumeFile});
        EXPECT_NE(resumed.outcome.err.find("level 30 resumed after " + std::to_string(frames) + " frames"),
                  std::string::npos)
            << resumed.outcome.err;
        EXPECT_EQ(resumed.outcome.err.find("differs"), std::string::npos) << resumed.outcome.err;
        if (!last) {
            expectSameLevel(resumed.dump, straight.dump);
            continue;
        }
        // Played on to the end of the bot's win: as if never killed.
        const HostRun::Result whole = runHost(
            host, {"--level", std::to_string(kLevel), "--frames", std::to_string(kLevelFrames), "--script", kScript});
        for (const char* part : {"board", "level", "progress"}) {
            SCOPED_TRACE(part);
            EXPECT_TRUE(resumed.dump[part] == whole.dump[part]);
        }
        EXPECT_FALSE(fs::exists(save + ".level.json")) << "a level that ended keeps no record";
    }
}

// The record of a level left at shot 5, damaged or made stale in ways a
// start must catch: each is dropped with a line saying why, and the menu
// shows without the offer.
TEST(LevelResume, BadOrStaleRecordsAreDroppedWithAReason) {
    TempFolder folder{"resume-bad"};
    HostRun host(folder);
    const std::string save = folder.file("settings.json");
    ASSERT_GT(playAndKill(host, save, 5), 0);
    const std::string good = TempFolder::read(save + ".level.json");
    const std::string store = TempFolder::read(save);
    const auto replaced = [&](const std::string& from, const std::string& to) { return replacedOnce(good, from, to); };
    struct Case {
        const char* what;
        std::string record;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"cut short", good.substr(0, good.size() / 2), "unreadable"},
        {"another version", replaced("\"gameVersion\":\"", "\"gameVersion\":\"9."), "made by version 9."},
        {"another level file", replaced("\"levelFile\":\"", "\"levelFile\":\"f"), "has changed since"},
        {"no such level", replaced("\"level\":30,", "\"level\":999,"), "level 999 has no file"},
        {"a future format", replaced("\"version\":1,", "\"version\":2,"), "record format 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("settings.json", store);
        folder.write("settings.json.level.json", c.record);
        const HostRun::Result run = runHost(host, {"--save", save, "--frames", "60"});
        EXPECT_NE(run.outcome.err.find("dropped"), std::string::npos) << run.outcome.err;
        EXPECT_NE(run.outcome.err.find(c.reason), std::string::npos) << run.outcome.err;
        EXPECT_FALSE(fs::exists(save + ".level.json"));
        EXPECT_EQ(TempFolder::read(run.dumpPath).find("ResumeLevelDialog"), std::string::npos);
    }

    // A good record offered and declined goes too; the menu stays.
    folder.write("settings.json", store);
    folder.write("settings.json.level.json", good);
    const std::string decline =
        folder.write("decline.json", "[{\"frame\": 40, \"type\": \"tap\", \"widget\": \"btn_drop_level\"}]");
    const HostRun::Result declined = runHost(host, {"--save", save, "--frames", "45", "--script", decline});
    EXPECT_NE(declined.outcome.err.find("did not play on"), std::string::npos) << declined.outcome.err;
    EXPECT_FALSE(fs::exists(save + ".level.json"));
    EXPECT_EQ(hostdump::runningScreen(declined.dump), "OneScene");
}

} // namespace
