// autoplay: plays levels of the game to their end with the shot-choosing bot
// and prints one JSON line per game (level, seed, result, stars, score,
// shots left, frames). Each game is written as a headless script that
// `vorod --headless --level N --seed S --frames F --script FILE` replays.
//
//   autoplay [--resources DIR] [--levels 1-60] [--seeds 1,2,3] [--jobs N]
//            [--quick] [--human] [--aim-noise DEG] [--scripts DIR] [--screens] [--soak N]
//   autoplay --trace SCRIPT --frames F [--levels N] [--seeds S] [--resources DIR]
//
// --jobs: copies of the game tried at once (default 2). --quick: fewer aims
// per shot. --human: the human-like player instead of the bot: it reads the
// board by eye (no trial shots), takes one of the good shots and aims with a
// seeded normal error of --aim-noise degrees (default 1.5; 0 aims true).
// --scripts: write level_<n>_seed_<s>.json there with the game's
// trace (level_<n>_seed_<s>.trace.json: every frame at which the level,
// score, shots left or goal count changed) and append the report to
// games.jsonl there. --screens: one game per seed from the launch
// through the screens (menu, map, the listed levels one after another from
// result dialog to result dialog, a lost level played again up to three
// times), written as session_seed_<s>.json, which
// `vorod --headless --seed S --frames F --script FILE` replays on a fresh
// save; the first listed level must be open on a fresh save. --soak N: the
// same walk for N levels, the list played round and round, reporting the
// memory between levels (a memory test: its games need not be won). --trace:
// no bot; the script is replayed as the host replays it (from the launch, or
// in level N) for F frames and its trace printed, the golden-record tests'
// way of finding where a replay parts from its record. Exits 0
// when every level was won (a soak: when it ran to its end), 1 when one was
// not or the walk got stuck, 2 on a usage error.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "GameDriver.h"
#include "LevelList.h"
#include "ScreenWalker.h"
#include "content/UiConfig.h"
#include "desktop/ResourceLocator.h"
#include "engine/base/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/messages/NotificationCenter.h"
#include "host/HostBridge.h"
#include "host/MobClickCpp.h"

namespace fs = std::filesystem;

namespace {

struct Arguments {
    std::string resources;
    std::vector<int> levels;
    std::vector<unsigned int> seeds{1};
    std::string scripts;
    std::string trace;
    int frames = 0;
    bool levelsGiven = false;
    int soak = 0;
    bool screens = false;
    AutoPlayer::Settings settings;
};

int usage(const std::string& message) {
    std::fprintf(stderr,
                 "autoplay: %s\nusage: autoplay [--resources DIR] [--levels 1-60] [--seeds 1,2,3] [--jobs N] "
                 "[--quick] [--human] [--aim-noise DEG] [--scripts DIR] [--screens] [--soak N]\n"
                 "       autoplay --trace SCRIPT --frames F [--levels N] [--seeds S] [--resources DIR]\n",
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
        if (option == "--screens") {
            args.screens = true;
        } else if (option == "--human") {
            args.settings.human = true;
        } else if (option == "--aim-noise") {
            if (!value(text)) return false;
            char* end = nullptr;
            const float degrees = std::strtof(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !(degrees >= 0.f) || degrees > 45.f) {
                error = "--aim-noise: not a number of degrees from 0 to 45: " + text;
                return false;
            }
            args.settings.humanAim.noiseDegrees = degrees;
        } else if (option == "--quick") {
            args.settings.sweepStep = 8.f;
            args.settings.targetsPerColour = 3;
        } else if (option == "--resources") {
            if (!value(args.resources)) return false;
        } else if (option == "--scripts") {
            if (!value(args.scripts)) return false;
        } else if (option == "--trace") {
            if (!value(args.trace)) return false;
        } else if (option == "--levels" || option == "--seeds" || option == "--jobs" || option == "--soak" ||
                   option == "--frames") {
            if (!value(text)) return false;
            std::vector<int> numbers;
            if (!LevelList::parse(text, numbers)) {
                error = option + ": not a list of numbers: " + text;
                return false;
            }
            if (option == "--levels") {
                args.levels = numbers;
                args.levelsGiven = true;
            } else if (option == "--seeds") {
                args.seeds.assign(numbers.begin(), numbers.end());
            } else if (numbers.size() != 1) {
                error = option + " takes one number";
                return false;
            } else if (option == "--jobs") {
                args.settings.jobs = std::max(1, numbers[0]);
            } else if (option == "--frames") {
                args.frames = numbers[0];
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

desktop::HostOptions optionsFor(const Arguments& args, std::optional<int> level, unsigned int seed,
                                const std::string& save) {
    desktop::HostOptions options;
    options.headless = true;
    options.resourceDir = args.resources;
    options.savePath = save;
    options.seed = seed;
    options.level = level;
    return options;
}

long long residentBytes();

// Resident memory of this process in bytes, measured between levels while
// the wait scene shows, so that each measure sees what the game keeps, not
// the level it played. The headless recordings that only a dump reads
// (sounds asked for and the silent mixer's calls, messages posted, host
// calls, analytics records) grow with every level, or turn over and leave
// their newest lines among the level's freed memory, and are dropped first;
// freed memory is handed back.
long long residentBytesBetweenLevels() {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.clearHistory();
    if (auto* silent = dynamic_cast<engine::RecordingAudioBackend*>(&audio.getBackend())) silent->clearCalls();
    engine::NotificationCenter::getInstance().clearHistory();
    HostBridge::getInstance().clearCalls();
    umeng::MobClickCpp::clearRecords();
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

bool writeRecord(const Arguments& args, const GameDriver& driver, const std::string& name,
                 const std::vector<std::string>& reports) {
    if (args.scripts.empty()) return true;
    std::error_code ignored;
    fs::create_directories(args.scripts, ignored);
    std::string error;
    const fs::path script = fs::path(args.scripts) / name;
    fs::path trace = script;
    trace.replace_extension(".trace.json");
    if (!driver.script().writeFile(script.string(), error) || !driver.trace().writeFile(trace.string(), error)) {
        std::fprintf(stderr, "autoplay: %s\n", error.c_str());
        return false;
    }
    // The reports beside the records: what a replay must give, and its frames.
    std::ofstream games((fs::path(args.scripts) / "games.jsonl").string(), std::ios::app);
    for (const std::string& report : reports) games << report << "\n";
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
            const std::string name = "level_" + std::to_string(level) + "_seed_" + std::to_string(seed) + ".json";
            allReached = writeRecord(args, driver, name, {report.toJson()}) && allReached;
            allReached = allReached && report.result == "won";
            driver.finish();
        }
    }
    removeSaveFolder();
    return allReached ? 0 : 1;
}

// One game from the launch, as a player plays it: main menu, level map, the
// first listed level, and from each result dialog on to the next listed
// level (Next, Replay or the map). A level not won is played again, up to
// kAttempts times (a soak: kSoakAttempts), and the game ends when it is
// still not won. `games` levels are played in all; a soak cycles through
// the list and measures the memory between levels.
constexpr int kAttempts = 3;
constexpr int kSoakAttempts = 10;

int playThroughScreens(const Arguments& args, unsigned int seed, int games, bool soak) {
    const std::string save = freshSaveFile("save.json");
    const desktop::HostOptions options = optionsFor(args, std::nullopt, seed, save);
    GameDriver driver(options);
    if (!driver.start()) return 1;
    // A soak that writes no record keeps none: the bot's own bookkeeping is
    // not what it measures.
    driver.setRecording(!soak || !args.scripts.empty());
    const AutoPlayer player(args.settings, save);
    ScreenWalker walker(driver);
    const int levelCount = UiConfig::getInstance()->levelCount;
    std::vector<std::string> reports;
    // A walk that got stuck is written all the same: its replay shows where.
    bool stuck = !walker.launchToMap() || !walker.mapToLevel(args.levels.front());
    size_t next = 0;
    int attempts = 0;
    bool allWon = true;
    long long tenth = 0;
    long long last = 0;
    for (int game = 1; game <= games && !stuck; ++game) {
        const int level = args.levels[next];
        const AutoPlayer::Report report = player.play(driver, level, seed);
        const bool won = report.result == "won";
        ++attempts;
        bool stop = false;
        // A soak plays on; the level after one never won would be locked.
        if (won || attempts == (soak ? kSoakAttempts : kAttempts)) {
            allWon = allWon && won;
            attempts = 0;
            next = soak ? (next + 1) % args.levels.size() : next + 1;
            stop = !won;
        }
        const bool lastGame = stop || game == games || next == args.levels.size();
        if (!walker.toResult()) {
            stuck = true;
            break;
        }
        const int wanted = lastGame ? level : args.levels[next];
        // The last game leaves for the map, so its level is gone when measured.
        const ScreenWalker::Route route =
            lastGame ? ScreenWalker::Route::Map : ScreenWalker::routeFor(level, won, wanted, levelCount);
        long long rss = 0;
        long long heap = 0;
        stuck = !walker.leaveResult(route, wanted, [&] {
            rss = residentBytesBetweenLevels();
            const struct mallinfo2 info = mallinfo2();
            heap = static_cast<long long>(info.uordblks + info.hblkhd);
        });
        last = rss;
        if (game == 10) tenth = rss;
        reports.push_back(report.toJson());
        if (soak) {
            std::printf("{\"game\": %d, \"rssBytes\": %lld, \"heapInUseBytes\": %lld, \"report\": %s}\n", game, rss,
                        heap, reports.back().c_str());
        } else {
            std::printf("%s\n", reports.back().c_str());
        }
        std::fflush(stdout);
        if (lastGame) break;
        stuck = stuck || (route == ScreenWalker::Route::Map && !walker.mapToLevel(wanted));
    }
    const int frames = driver.frame();
    // The last line gives a replay its frames.
    const std::string session =
        "{\"session\": " + std::to_string(seed) + ", \"games\": " + std::to_string(reports.size()) +
        ", \"frames\": " + std::to_string(frames) + "}";
    std::vector<std::string> lines = reports;
    lines.push_back(session);
    const bool written = writeRecord(args, driver, "session_seed_" + std::to_string(seed) + ".json", lines);
    driver.finish();
    removeSaveFolder();
    if (stuck) return 1;
    if (soak) {
        const double growth = tenth > 0 ? static_cast<double>(last - tenth) / static_cast<double>(tenth) : 0.0;
        std::printf("{\"soakGames\": %zu, \"frames\": %d, \"rssAfterTenth\": %lld, \"rssAfterLast\": %lld, "
                    "\"growth\": %.4f}\n",
                    reports.size(), frames, tenth, last, growth);
        return written && static_cast<int>(reports.size()) == games ? 0 : 1;
    }
    std::printf("%s\n", session.c_str());
    return written && allWon ? 0 : 1;
}

// The trace of a script replayed as `vorod --headless` replays it.
int traceReplay(const Arguments& args) {
    const std::string save = freshSaveFile("save.json");
    desktop::HostOptions options =
        optionsFor(args, args.levelsGiven ? std::optional<int>(args.levels.front()) : std::nullopt, args.seeds.front(),
                   save);
    options.scriptPath = args.trace;
    GameDriver driver(options);
    if (!driver.start()) return 1;
    while (driver.frame() < args.frames) driver.step();
    std::fputs(driver.trace().toJson().c_str(), stdout);
    driver.finish();
    removeSaveFolder();
    return 0;
}

int playSessions(const Arguments& args) {
    if (args.soak > 0) return playThroughScreens(args, args.seeds.front(), args.soak, true);
    int status = 0;
    for (unsigned int seed : args.seeds) {
        const int played = playThroughScreens(args, seed, static_cast<int>(args.levels.size() * kAttempts), false);
        status = std::max(status, played);
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (!parse(argc, argv, args, error)) return usage(error);
    if (args.resources.empty()) args.resources = desktop::ResourceLocator::defaultResourceDir();
    if (!args.trace.empty() && (args.frames <= 0 || args.levels.size() > 1 || args.seeds.size() != 1)) {
        return usage("--trace needs --frames F, one seed and at most one level");
    }
    if (args.levels.empty()) args.levels = {1};
    if (args.seeds.empty()) return usage("no seeds");
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    if (!args.trace.empty()) return traceReplay(args);
    return args.soak > 0 || args.screens ? playSessions(args) : playEach(args);
}
