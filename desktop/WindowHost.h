#pragma once
#include <string>

#include "desktop/HostOptions.h"

struct SDL_Window;

namespace desktop {

class FrameStats;
class GameRun;

// A rectangle of the display in pixels, as SDL gives its usable bounds.
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where the window opens: its size and its top-left corner.
struct WindowPlacement {
    FrameSize size;
    int x = 0;
    int y = 0;
};

// Runs the game in a resizable SDL window at up to 60 frames a second with
// the real frame time. Without a display it says so and runs headless
// instead for a few seconds, writing its last frame as PNG.
class WindowHost {
public:
    // A stall (debugger, dragging, return from background) must not become
    // one huge step.
    static constexpr double kMaxFrameSeconds = 0.1;
    static constexpr double kTargetFrameSeconds = 1.0 / 60.0;

    explicit WindowHost(const HostOptions& options) : options_(options) {}
    // The process exit status (as HeadlessRunner::run).
    int run();

    // A 9:16 column, 90% of the usable display height.
    static FrameSize defaultWindowSize(int usableDisplayHeight);
    // The wanted size centred in the display's usable area; a size that
    // does not fit is made smaller, keeping its shape, so that no part of
    // the window starts off the screen.
    static WindowPlacement placeInUsableArea(FrameSize wanted, const DisplayArea& usable);
    // Why no display can be used before SDL is asked; empty when one may be.
    static std::string missingDisplayReason();

private:
    int runHeadlessDemo(const std::string& reason);
    // Frames until the window closes or the frame limit is reached; each
    // frame's time goes to `stats` when given.
    void runLoop(GameRun& gameRun, SDL_Window* window, FrameSize frame, FrameStats* stats);
    WindowPlacement chooseWindowPlacement() const;

    const HostOptions& options_;
};

} // namespace desktop
