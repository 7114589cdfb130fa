/*
 * Plays a whole run without a window: it loads the script, creates the game and its offscreen
 * picture, then advances in fixed time steps until the run is over.
 */
#include "desktop/HeadlessRunner.h"

#include <cstdio>

#include "Classes/app/VorodApi.h"
#include "desktop/GameRun.h"

namespace desktop {

int HeadlessRunner::run() {
    GameRun gameRun(options_, options_.headlessFrames());
    if (!gameRun.loadScript()) return 2;
    if (!gameRun.createGame(options_.size.value_or(HostOptions::kDefaultHeadlessSize), true))
        return gameRun.failureStatus();
    // On this early return, gameRun's destructor destroys the game.
    if (vorod_attach_offscreen() != 0) {
        std::fprintf(stderr, "vorod: could not create the offscreen picture\n");
        return 1;
    }
    while (!gameRun.isOver()) gameRun.advance(kFrameSeconds);
    return gameRun.finish();
}

} // namespace desktop
