// A level played as a headless run plays it: the game created through its C
// entry, the script's touches delivered frame by frame, 1/60 s frames. The
// counters are the board's frame update against the physics step inside it,
// summed over the same frames by the game's own steady-clock timing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

struct PlayCase {
    // 0: the shipped level 1; otherwise level 1 replaced by this many packed rows.
    int packedRows;
    const char* script;
    unsigned int seed;
    int frames;
    // The script's frames are moved this much later (a tall board's opening scroll is longer).
    int delay;
};

constexpr PlayCase kLostLevel1{0, "level1_lose.json", 6, 6200, 0};
constexpr PlayCase kWonLevel1{0, "level1_win.json", 5, 2000, 0};
// The 200-row opening scroll ends after about 1140 frames.
constexpr PlayCase kLostOn200Rows{200, "level1_lose.json", 6, 6200 + 1200, 1200};

fs::path scratchFolder() { return fs::temp_directory_path() / ("vorod-realplay-" + std::to_string(getpid())); }

// The script as shipped, or a copy with every event `delay` frames later;
// empty when it cannot be read or written.
std::string scriptFor(const PlayCase& play) {
    const std::string shipped = std::string(VOROD_SOURCE_DIR "/tests/desktop/scripts/") + play.script;
    if (play.delay == 0) return shipped;
    std::ifstream in(shipped);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document events;
    if (!in || events.Parse(text.str().c_str()).HasParseError() || !events.IsArray()) return {};
    for (auto& event : events.GetArray())
        if (event.IsObject() && event.HasMember("frame") && event["frame"].IsInt())
            event["frame"].SetInt(event["frame"].GetInt() + play.delay);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    events.Accept(writer);
    std::error_code error;
    fs::create_directories(scratchFolder(), error);
    const fs::path delayed = scratchFolder() / ("delayed-" + std::to_string(play.delay) + "-" + play.script);
    std::ofstream out(delayed, std::ios::trunc);
    out << buffer.GetString();
    return out ? delayed.string() : std::string();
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
    options.level = 1;
    options.seed = play.seed;
    options.frames = play.frames;
    options.scriptPath = scriptFor(play);
    options.resourceDir = play.packedRows > 0 ? packedResourceRoot(play.packedRows) : VOROD_SOURCE_DIR "/Resources";
    if (options.scriptPath.empty() || options.resourceDir.empty()) {
        state.SkipWithError("no script or resources to play");
        return;
    }
    std::error_code error;
    fs::create_directories(scratchFolder(), error);
    options.savePath = (scratchFolder() / "save.json").string();

    double board = 0.0;
    double physics = 0.0;
    double frame = 0.0;
    long long boardFrames = 0;
    for (auto _ : state) {
        fs::remove(options.savePath, error);
        VorodTiming timing{};
        if (!playOnce(options, timing)) {
            state.SkipWithError("the level could not be played");
            break;
        }
        board += timing.boardUpdateSeconds;
        physics += timing.physicsSeconds;
        frame += timing.frameSeconds;
        boardFrames += timing.boardFrames;
    }
    fs::remove_all(scratchFolder(), error);
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["boardFrames"] = static_cast<double>(boardFrames) / runs;
    state.counters["boardUpdateMs"] = board * 1e3 / runs;
    state.counters["physicsMs"] = physics * 1e3 / runs;
    state.counters["frameMs"] = frame * 1e3 / runs;
    state.counters["boardOverPhysics"] = physics > 0.0 ? board / physics : 0.0;
}

} // namespace

BENCHMARK_CAPTURE(BM_RealPlay, level1_lost, kLostLevel1)->Iterations(1)->Unit(benchmark::kMillisecond)->Apply(addMinAndMax);
BENCHMARK_CAPTURE(BM_RealPlay, level1_won, kWonLevel1)->Iterations(1)->Unit(benchmark::kMillisecond)->Apply(addMinAndMax);
BENCHMARK_CAPTURE(BM_RealPlay, rows200_lost, kLostOn200Rows)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(addMinAndMax);
