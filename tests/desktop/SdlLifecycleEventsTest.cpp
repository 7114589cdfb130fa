#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingGameInput.h"
#include "desktop/SdlEventTranslator.h"

namespace {

SDL_Event appEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// What SDL reports of a phone's lifecycle reaches the game as its app events:
// the background and foreground once each, every low-memory warning.
TEST(SdlLifecycleEvents, ThePhonesNoticesBecomeAppEvents) {
    RecordingGameInput input;
    desktop::SdlEventTranslator translator(input, 360, 640);
    for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_WILLENTERBACKGROUND, SDL_APP_LOWMEMORY,
                        SDL_APP_DIDENTERFOREGROUND, SDL_APP_LOWMEMORY}) {
        translator.handle(appEvent(type));
    }
    EXPECT_EQ(input.calls, (std::vector<std::string>{"app 0", "app 2", "app 1", "app 2"}));
}

} // namespace
