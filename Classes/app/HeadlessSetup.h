#pragma once

// The engine as a run without a window or speakers needs it: a fresh
// director on simulated time, so frames advance only when stepped, and
// silent audio that records what it was asked to play. Used by the game's
// headless mode and by the tests and benchmarks that run the game.
class HeadlessSetup {
public:
    // The frame size and design resolution are left to the caller.
    static void apply();
};
