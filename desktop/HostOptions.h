#pragma once
#include <optional>
#include <string>

namespace desktop {

struct FrameSize {
    int width = 0;
    int height = 0;
};

// What the `vorod` command line asks for. Empty strings mean "not given".
struct HostOptions {
    static constexpr int kDefaultHeadlessFrames = 180;
    static constexpr FrameSize kDefaultHeadlessSize{720, 1280};

    bool showHelp = false;
    bool showVersion = false;
    // Remove the progress store, its backup and the analytics log before the run.
    bool resetProgress = false;
    std::optional<FrameSize> size; // window or offscreen size in pixels
    std::string resourceDir;
    std::string savePath;
    unsigned int seed = 1;
    bool headless = false;
    // Headless: frames to run (default 180). Window: quit after this many.
    std::optional<int> frames;
    std::string scriptPath;
    std::string dumpPath;
    // With a dump: also rewrite it every this many frames while the game
    // runs, so that a watcher (a window test) can follow the game.
    std::optional<int> dumpEvery;
    std::string screenshotPath;
    // Open this level directly instead of the first screen.
    std::optional<int> level;
    // Stores the colour-blind switch at start; none leaves it as saved.
    std::optional<bool> colourBlind;
    // Stores the player's language at start (a code, or empty to follow the
    // system's again); none leaves it as saved.
    std::optional<std::string> language;
    // Open the root scene on this start screen (0 menu, 1 map, 2 level start).
    std::optional<int> screen;
    // Window: print frame-time figures once a second and at exit.
    bool stats = false;

    int headlessFrames() const { return frames.value_or(kDefaultHeadlessFrames); }
};

} // namespace desktop
