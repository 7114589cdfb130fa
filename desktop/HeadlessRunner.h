#pragma once
#include "desktop/HostOptions.h"

namespace desktop {

// Runs the game without a window: fixed 1/60 s frames, simulated time,
// silent audio, an offscreen picture. Same seed and script, same result.
class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessRunner(const HostOptions& options) : options_(options) {}
    // The process exit status: 0 done, 1 the game failed, 2 a bad script.
    int run();

private:
    const HostOptions& options_;
};

} // namespace desktop
