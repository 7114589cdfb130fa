/*
 * Wraps one GameRun and stamps touches and observed states with that run's frame count, so script
 * and trace share one clock.
 */
#include "GameDriver.h"

#include <cstdio>

#include "Classes/app/VorodApi.h"
#include "LevelProbe.h"
#include "desktop/HeadlessRunner.h"

GameDriver::GameDriver(const desktop::HostOptions& options)
    : options_(options), run_(std::make_unique<desktop::GameRun>(options, std::nullopt)) {
    static_assert(kFrameSeconds == desktop::HeadlessRunner::kFrameSeconds);
}

bool GameDriver::start() {
    // The script is loaded before the game is created, and the offscreen picture is attached last;
    // the first failure ends the start.
    if (!run_->loadScript()) return false;
    if (!run_->createGame(options_.size.value_or(desktop::HostOptions::kDefaultHeadlessSize), true)) return false;
    if (vorod_attach_offscreen() != 0) {
        std::fprintf(stderr, "autoplay: could not create the offscreen picture\n");
        return false;
    }
    return true;
}

void GameDriver::touch(int phase, float x, float y) {
    run_->input().touch(phase, 0, x, y);
    if (recording_) script_.add({frame(), phase, x, y});
}

void GameDriver::tap(float x, float y, int holdFrames) {
    touch(VOROD_TOUCH_BEGAN, x, y);
    for (int i = 0; i < holdFrames; ++i) step();
    touch(VOROD_TOUCH_ENDED, x, y);
    // One more step lets the game run a frame after the release, so a tap held for 2 frames
    // advances 3.
    step();
}

void GameDriver::step() {
    run_->advance(kFrameSeconds);
    // Observed after the advance, so the state is filed under the count that includes this frame.
    if (recording_) trace_.observe(frame(), LevelProbe::snapshot());
}
