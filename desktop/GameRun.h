#pragma once
#include <memory>
#include <optional>

#include "desktop/DesktopHostBridge.h"
#include "desktop/Gamepads.h"
#include "desktop/HostOptions.h"
#include "desktop/InputScript.h"
#include "desktop/LibraryGameInput.h"
#include "desktop/StateDump.h"

namespace desktop {

// What the window host and the headless runner share: the game's life,
// the input script, the frame count and the outputs at the end. A host
// frame delivers the script's events for that frame and then steps the
// game, unless the game is in the background (then the frame passes
// without a step, as on a phone).
class GameRun {
public:
    // `frameLimit`: frames after which the run ends; none runs until the host quits.
    GameRun(const HostOptions& options, std::optional<int> frameLimit);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Reads the script (if any) before anything runs; false after printing why.
    bool loadScript();
    // Creates the game; false after printing why.
    bool createGame(FrameSize frame, bool headless);
    // The exit status after createGame failed: 2 for an option value the
    // game refuses (--language), 1 when it cannot start.
    int failureStatus() const { return failureStatus_; }

    void advance(float dt);
    bool reachedFrameLimit() const { return frameLimit_ && framesRun_ >= *frameLimit_; }
    // The frame limit is reached or the game asked its host to leave it.
    bool isOver() const { return reachedFrameLimit() || hostBridge_.leaveRequested(); }
    // A scripted, frame-limited or watched run keeps counting frames in the background.
    bool needsFramesInBackground() const {
        return !options_.scriptPath.empty() || frameLimit_.has_value() || options_.dumpEvery.has_value();
    }
    int framesRun() const { return framesRun_; }
    GameInput& input() { return input_; }
    // The game pads, while the game exists; null before and after.
    Gamepads* gamepads() { return gamepads_.get(); }
    DesktopHostBridge& hostBridge() { return hostBridge_; }
    // A window host's report of its window, for the dumps from now on.
    void reportWindow(const WindowReport& window) { window_ = window; }

    // Writes the final screenshot and dump that were asked for, then
    // destroys the game. Returns the process exit status.
    int finish();
    // Destroys the game if it still exists (a run that ended early).
    void destroyGame();

private:
    // `live`: a dump of --dump-every, replacing the last one whole.
    bool writeDump(bool live);

    const HostOptions& options_;
    std::optional<int> frameLimit_;
    InputScript script_;
    DesktopHostBridge hostBridge_;
    LibraryGameInput input_{hostBridge_};
    std::unique_ptr<Gamepads> gamepads_;
    bool created_ = false;
    bool failed_ = false;
    bool liveDumpFailed_ = false;
    int framesRun_ = 0;
    int failureStatus_ = 0;
    std::optional<WindowReport> window_;
};

} // namespace desktop
