#include "desktop/HeadlessRunner.h"

#include <cstdio>

#include "Classes/app/VorodApi.h"
#include "desktop/GameSession.h"

namespace desktop {

int HeadlessRunner::run() {
    GameSession session(options_, options_.headlessFrames());
    if (!session.loadScript()) return 2;
    if (!session.createGame(options_.size.value_or(HostOptions::kDefaultHeadlessSize), true)) return 1;
    if (vorod_attach_offscreen() != 0) {
        std::fprintf(stderr, "vorod: could not create the offscreen picture\n");
        return 1;
    }
    while (!session.reachedFrameLimit()) session.advance(kFrameSeconds);
    return session.finish();
}

} // namespace desktop
