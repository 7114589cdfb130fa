// autoplay: plays levels of the game to their end with the shot-choosing bot
// and prints one JSON line per game (level, seed, result, stars, score,
// shots left, frames). Each game is written as a headless script that
// `vorod --headless --level N --seed S --frames F --script FILE` replays.
//
//   autoplay [--resources DIR] [--levels 1-60] [--seeds 1,2,3] [--jobs N]
//            [--quick] [--scripts DIR] [--soak N]
//
// --jobs: copies of the game tried at once (default 2). --quick: fewer aims
// per shot. --scripts: write level_<n>_seed_<s>.json there and append the
// report to games.jsonl there. --soak N: play N
// levels one after another in one game and report the memory in use after
// each (a memory test: its games need not be won). Exits 0 when every game
// was won (a soak: when it ran to its end), 1 when one was not, 2 on a usage
// error.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "GameDriver.h"
#include "LevelList.h"
#include "desktop/ResourceLocator.h"
#include "engine/base/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "host/HostBridge.h"

namespace fs = std::filesystem;

namespace {

struct Arguments {
    std::string resources;
    std::vector<int> levels;
    std::vector<unsigned int> seeds{1};
    std::string scripts;
    int soak = 0;
    AutoPlayer::Settings settings;
};

int usage(const std::string& message) {
    std::fprintf(stderr,
                 "autoplay: %s\nusage: autoplay [--resources DIR] [--levels 1-60] [--seeds 1,2,3] [--jobs N] "
                 "[--quick] [--scripts DIR] [--soak N]\n",
                 message.c_str());
    return 2;
}

bool parse(int argc, char** argv, Arguments& args, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = option + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (option == "--quick") {
            args.settings.sweepStep = 8.f;
            args.settings.targetsPerColour = 3;
        } else if (option == "--resources") {
            if (!value(args.resources)) return false;
        } else if (option == "--scripts") {
            if (!value(args.scripts)) return false;
        } else if (option == "--levels" || option == "--seeds" || option == "--jobs" || option == "--soak") {
            if (!value(text)) return false;
            std::vector<int> numbers;
            if (!LevelList::parse(text, numbers)) {
                error = option + ": not a list of numbers: " + text;
                return false;
            }
            if (option == "--levels") {
                args.levels = numbers;
            } else if (option == "--seeds") {
                args.seeds.assign(numbers.begin(), numbers.end());
            } else if (numbers.size() != 1) {
                error = option + " takes one number";
                return false;
            } else if (option == "--jobs") {
                args.settings.jobs = std::max(1, numbers[0]);
            } else {
                args.soak = numbers[0];
            }
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    return true;
}

desktop::HostOptions optionsFor(const Arguments& args, int level, unsigned int seed, const std::string& save) {
    desktop::HostOptions options;
    options.headless = true;
    options.resourceDir = args.resources;
    options.savePath = save;
    options.seed = seed;
    options.level = level;
    return options;
}

long long residentBytes();

// Resident memory of this process in bytes, measured between levels: the
// level's scene replaced by an empty one and freed memory handed back, so
// that each measure sees what the game keeps, not the level it played. The
// headless recordings that only a dump reads (sounds asked for, messages
// posted, host calls) grow with every level and are dropped first.
long long residentBytesBetweenLevels(GameDriver& driver) {
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    driver.step();
    driver.step();
    engine::AudioEngine::getInstance().clearHistory();
    engine::NotificationCenter::getInstance().clearHistory();
    HostBridge::getInstance().clearCalls();
    malloc_trim(0);
    return residentBytes();
}

long long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

std::string freshSaveFile(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("vorod-autoplay-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / name;
    std::error_code ignored;
    fs::remove(file, ignored);
    fs::remove(file.string() + ".bak", ignored);
    return file.string();
}

void removeSaveFolder() {
    std::error_code ignored;
    fs::remove_all(fs::temp_directory_path() / ("vorod-autoplay-" + std::to_string(getpid())), ignored);
}

bool writeScript(const Arguments& args, const GameDriver& driver, const AutoPlayer::Report& report) {
    const int level = report.level;
    const unsigned int seed = report.seed;
    if (args.scripts.empty()) return true;
    std::error_code ignored;
    fs::create_directories(args.scripts, ignored);
    const std::string path =
        (fs::path(args.scripts) / ("level_" + std::to_string(level) + "_seed_" + std::to_string(seed) + ".json")).string();
    std::string error;
    if (!driver.script().writeFile(path, error)) {
        std::fprintf(stderr, "autoplay: %s\n", error.c_str());
        return false;
    }
    // The reports beside the records: what a replay must give, and its frames.
    std::ofstream games((fs::path(args.scripts) / "games.jsonl").string(), std::ios::app);
    games << report.toJson() << "\n";
    return static_cast<bool>(games);
}

int playEach(const Arguments& args) {
    bool allReached = true;
    for (int level : args.levels) {
        for (unsigned int seed : args.seeds) {
            const std::string save = freshSaveFile("save.json");
            const desktop::HostOptions options = optionsFor(args, level, seed, save);
            GameDriver driver(options);
            if (!driver.start()) return 1;
            const AutoPlayer player(args.settings, save);
            const AutoPlayer::Report report = player.play(driver, level, seed);
            std::printf("%s\n", report.toJson().c_str());
            std::fflush(stdout);
            allReached = writeScript(args, driver, report) && allReached;
            allReached = allReached && report.result == "won";
            driver.finish();
        }
    }
    removeSaveFolder();
    return allReached ? 0 : 1;
}

// Level after level in one game, as a long session plays them.
int soak(const Arguments& args) {
    const std::string save = freshSaveFile("save.json");
    const unsigned int seed = args.seeds.front();
    const desktop::HostOptions options = optionsFor(args, args.levels.front(), seed, save);
    GameDriver driver(options);
    if (!driver.start()) return 1;
    const AutoPlayer player(args.settings, save);
    long long tenth = 0;
    long long last = 0;
    for (int i = 0; i < args.soak; ++i) {
        const int level = args.levels[i % args.levels.size()];
        if (i > 0 && !driver.openLevel(level)) {
            std::fprintf(stderr, "autoplay: level %d could not be opened\n", level);
            return 1;
        }
        // The level scene replaces the last one on the next frame.
        driver.step();
        const AutoPlayer::Report report = player.play(driver, level, seed);
        last = residentBytesBetweenLevels(driver);
        if (i == 9) tenth = last;
        std::printf("{\"game\": %d, \"rssBytes\": %lld, \"report\": %s}\n", i + 1, last, report.toJson().c_str());
        std::fflush(stdout);
    }
    driver.finish();
    removeSaveFolder();
    const double growth = tenth > 0 ? static_cast<double>(last - tenth) / static_cast<double>(tenth) : 0.0;
    std::printf("{\"soakGames\": %d, \"rssAfterTenth\": %lld, \"rssAfterLast\": %lld, \"growth\": %.4f}\n", args.soak,
                tenth, last, growth);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (!parse(argc, argv, args, error)) return usage(error);
    if (args.resources.empty()) args.resources = desktop::ResourceLocator::defaultResourceDir();
    if (args.levels.empty()) args.levels = {1};
    if (args.seeds.empty()) return usage("no seeds");
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    return args.soak > 0 ? soak(args) : playEach(args);
}
