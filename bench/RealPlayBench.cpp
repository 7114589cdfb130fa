// Levels played as a headless run plays them: the game created through its C
// entry, the script's touches delivered frame by frame, 1/60 s frames. The
// counters are the game's own steady-clock timing of the same frames: the
// board's frame update, the physics step inside it and the whole game frame.
//
// Cases: every shipped level's recorded win (tests/autoplay/games.jsonl and
// its scripts), level 1 won and lost by the desktop test scripts, and level 1
// packed with 199 full rows and played for 40 shots.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "BenchStatistics.h"
#include "Classes/app/VorodApi.h"
#include "PackedBoards.h"
#include "desktop/GameRun.h"
#include "desktop/HeadlessRunner.h"
#include "desktop/HostOptions.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecordedWins = VOROD_SOURCE_DIR "/tests/autoplay";
constexpr const char* kDesktopScripts = VOROD_SOURCE_DIR "/tests/desktop/scripts";

// The packed board: tall enough that nearly all of it lies off screen, with
// room for a shot to land under its last row.
constexpr int kPackedRows = 199;
constexpr int kPackedShots = 40;
// Out of reach, so that every shot is played and the level is lost.
constexpr int kPackedGoal = 1000;
// The opening scroll of a 199-row board ends after about 1140 frames; the
// tutorial taps of level 1 and the shots come after it.
constexpr int kPackedDelay = 1200;
constexpr int kPackedFirstShot = kPackedDelay + 400;
constexpr int kPackedShotInterval = 200;
// After the last shot: the end-of-level watch and the result.
constexpr int kPackedTail = 900;
// The level 1 tutorial's pages, tapped away as the desktop scripts do.
constexpr int kTutorialEvents = 6;

struct PlayCase {
    int level = 1;
    unsigned int seed = 1;
    int frames = 0;
    // A shipped script, or none for the packed board's own.
    std::string script;
    // 0: the shipped resources; otherwise level 1 replaced by this many packed rows.
    int packedRows = 0;
};

fs::path scratchFolder() { return fs::temp_directory_path() / ("vorod-realplay-" + std::to_string(getpid())); }

bool readEvents(const std::string& path, rapidjson::Document& events) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return in && !events.Parse(text.str().c_str()).HasParseError() && events.IsArray();
}

rapidjson::Value touch(int frame, const char* phase, float x, float y, rapidjson::Document::AllocatorType& a) {
    rapidjson::Value event(rapidjson::kObjectType);
    event.AddMember("frame", frame, a);
    event.AddMember("type", "touch", a);
    event.AddMember("phase", rapidjson::StringRef(phase), a);
    event.AddMember("x", x, a);
    event.AddMember("y", y, a);
    return event;
}

// The packed board's script: the tutorial taps of the level 1 scripts after
// the opening scroll, then kPackedShots shots fanned across the board. Empty
// when it cannot be written.
std::string packedScript() {
    rapidjson::Document shipped;
    if (!readEvents(std::string(kDesktopScripts) + "/level1_lose.json", shipped)) return {};
    rapidjson::Document events(rapidjson::kArrayType);
    auto& a = events.GetAllocator();
    for (rapidjson::SizeType i = 0; i < shipped.Size() && i < kTutorialEvents; ++i) {
        rapidjson::Value event(shipped[i], a);
        event["frame"].SetInt(event["frame"].GetInt() + kPackedDelay);
        events.PushBack(event, a);
    }
    for (int shot = 0; shot < kPackedShots; ++shot) {
        const int frame = kPackedFirstShot + shot * kPackedShotInterval;
        const float x = 80.f + static_cast<float>((shot * 97) % 560);
        events.PushBack(touch(frame, "began", x, 800.f, a), a);
        events.PushBack(touch(frame + 2, "ended", x, 800.f, a), a);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    events.Accept(writer);
    std::error_code error;
    fs::create_directories(scratchFolder(), error);
    const fs::path path = scratchFolder() / "packed-shots.json";
    std::ofstream out(path, std::ios::trunc);
    out << buffer.GetString();
    return out ? path.string() : std::string();
}

// One whole run on a fresh save file; false when the game did not run it.
bool playOnce(const desktop::HostOptions& options, VorodTiming& timing) {
    desktop::GameRun run(options, options.frames);
    if (!run.loadScript() || !run.createGame(desktop::HostOptions::kDefaultHeadlessSize, true)) return false;
    if (vorod_attach_offscreen() != 0) return false;
    while (!run.reachedFrameLimit()) run.advance(desktop::HeadlessRunner::kFrameSeconds);
    vorod_timing(&timing);
    run.destroyGame();
    return true;
}

void BM_RealPlay(benchmark::State& state, PlayCase play) {
    releasePackedBoard();
    desktop::HostOptions options;
    options.headless = true;
    options.level = play.level;
    options.seed = play.seed;
    options.frames = play.frames;
    options.scriptPath = play.packedRows > 0 ? packedScript() : play.script;
    options.resourceDir =
        play.packedRows > 0 ? packedResourceRoot(play.packedRows, kPackedShots, kPackedGoal) : VOROD_SOURCE_DIR "/Resources";
    if (options.scriptPath.empty() || options.resourceDir.empty()) {
        state.SkipWithError("no script or resources to play");
        return;
    }
    std::error_code error;
    fs::create_directories(scratchFolder(), error);
    options.savePath = (scratchFolder() / "save.json").string();

    VorodTiming sum{};
    for (auto _ : state) {
        fs::remove(options.savePath, error);
        VorodTiming timing{};
        if (!playOnce(options, timing)) {
            state.SkipWithError("the level could not be played");
            break;
        }
        sum.frames += timing.frames;
        sum.boardFrames += timing.boardFrames;
        sum.frameSeconds += timing.frameSeconds;
        sum.boardUpdateSeconds += timing.boardUpdateSeconds;
        sum.physicsSeconds += timing.physicsSeconds;
    }
    fs::remove_all(scratchFolder(), error);
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["frames"] = static_cast<double>(sum.frames) / runs;
    state.counters["boardFrames"] = static_cast<double>(sum.boardFrames) / runs;
    state.counters["boardUpdateMs"] = sum.boardUpdateSeconds * 1e3 / runs;
    state.counters["physicsMs"] = sum.physicsSeconds * 1e3 / runs;
    state.counters["frameMs"] = sum.frameSeconds * 1e3 / runs;
    const double physics = sum.physicsSeconds;
    state.counters["boardOverPhysics"] = physics > 0.0 ? sum.boardUpdateSeconds / physics : 0.0;
    state.counters["frameOverPhysics"] = physics > 0.0 ? sum.frameSeconds / physics : 0.0;
    // Simulated seconds of the stepped frames per second of their cost.
    state.counters["timesRealTime"] =
        sum.frameSeconds > 0.0 ? static_cast<double>(sum.frames) / 60.0 / sum.frameSeconds : 0.0;
}

void registerCase(const std::string& name, const PlayCase& play) {
    benchmark::RegisterBenchmark(("BM_RealPlay/" + name).c_str(), BM_RealPlay, play)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->Apply(addMinAndMax);
}

// The recorded wins in level order, one per level (the first line of each).
std::vector<PlayCase> recordedWins() {
    std::vector<PlayCase> wins;
    std::ifstream games(std::string(kRecordedWins) + "/games.jsonl");
    std::string line;
    while (std::getline(games, line)) {
        rapidjson::Document game;
        if (game.Parse(line.c_str()).HasParseError() || !game.IsObject() || !game.HasMember("level") ||
            !game.HasMember("seed") || !game.HasMember("frames"))
            continue;
        PlayCase play;
        play.level = game["level"].GetInt();
        play.seed = static_cast<unsigned int>(game["seed"].GetInt());
        play.frames = game["frames"].GetInt();
        play.script = std::string(kRecordedWins) + "/level_" + std::to_string(play.level) + "_seed_" +
                      std::to_string(play.seed) + ".json";
        if (std::none_of(wins.begin(), wins.end(), [&](const PlayCase& w) { return w.level == play.level; }))
            wins.push_back(play);
    }
    std::sort(wins.begin(), wins.end(), [](const PlayCase& a, const PlayCase& b) { return a.level < b.level; });
    return wins;
}

const bool kRegistered = [] {
    registerCase("level1_lost", {1, 6, 6200, std::string(kDesktopScripts) + "/level1_lose.json", 0});
    registerCase("level1_won", {1, 5, 2000, std::string(kDesktopScripts) + "/level1_win.json", 0});
    for (const PlayCase& win : recordedWins()) registerCase("level_" + std::to_string(win.level), win);
    registerCase("rows199_40shots",
                 {1, 6, kPackedFirstShot + kPackedShots * kPackedShotInterval + kPackedTail, {}, kPackedRows});
    return true;
}();

} // namespace
