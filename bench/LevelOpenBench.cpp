// How long a level takes to open, as a player waits for it: a game created
// through its C entry and stepped past its loading screen (tables, armature
// files and the menu's pictures read), then level N opened and its first
// frame run, in which the level scene is entered. Each repetition starts a
// new game, so the level's pictures are read afresh every time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BenchStatistics.h"
#include "Classes/app/VorodApi.h"
#include "PackedBoards.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.f / 60.f;
// The loading screen has read everything by its 30th frame.
constexpr int kLaunchFrames = 60;

void BM_LevelOpen(benchmark::State& state) {
    releasePackedBoard();
    const int level = static_cast<int>(state.range(0));
    const fs::path scratch = fs::temp_directory_path() / ("vorod-levelopen-" + std::to_string(getpid()));
    std::error_code error;
    fs::create_directories(scratch, error);
    const std::string save = (scratch / "save.json").string();
    VorodConfig config{VOROD_SOURCE_DIR "/Resources", save.c_str(), 1, 1, 720, 1280, nullptr};

    for (auto _ : state) {
        fs::remove(save, error);
        if (vorod_create(&config) != 0) {
            state.SkipWithError("the game could not be created");
            break;
        }
        for (int i = 0; i < kLaunchFrames; ++i) vorod_step(kFrame);
        const auto start = std::chrono::steady_clock::now();
        const int opened = vorod_open_level(level);
        vorod_step(kFrame);
        const auto end = std::chrono::steady_clock::now();
        vorod_destroy();
        if (opened != 0) {
            state.SkipWithError("the level could not be opened");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    fs::remove_all(scratch, error);
}

} // namespace

BENCHMARK(BM_LevelOpen)
    ->Arg(1)
    ->Arg(20)
    ->Arg(60)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(addMinAndMax);
