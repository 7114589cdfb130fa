/*
 * Checks how SDL key events are split between the window and the game, first through the static
 * helpers of KeyboardControls and then through SdlEventTranslator. The translator holds a
 * fullscreen press as a request to be taken once, and sends other presses to the recording input
 * as strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "RecordingGameInput.h"
#include "desktop/KeyboardControls.h"
#include "desktop/SdlEventTranslator.h"

using desktop::KeyboardControls;
using Calls = std::vector<std::string>;

namespace {

// Builds a key event with the remaining fields zeroed. A nonzero repeat marks the repeats sent
// while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    return event;
}

std::string down(SDL_Keycode sym, int modifiers = 0) {
    return "keydown " + std::to_string(sym) + " " + std::to_string(modifiers);
}

} // namespace

TEST(KeyboardControls, OnlyF11AndAltEnterAreTheWindowsOwn) {
    const struct {
        const char* name;
        SDL_Keycode key;
        Uint16 modifiers;
        bool fullscreen;
    } cases[] = {
        {"F11", SDLK_F11, KMOD_NONE, true},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, true},
        {"right Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, true},
        {"Enter", SDLK_RETURN, KMOD_NONE, false},
        {"Alt+Tab", SDLK_TAB, KMOD_LALT, false},
        {"Space", SDLK_SPACE, KMOD_NONE, false},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyboardControls::isFullscreenKey(c.key, c.modifiers), c.fullscreen) << c.name;
}

// The game's bits: Shift 1, Ctrl 2, Alt 4, the system key 8.
TEST(KeyboardControls, TheGameHearsShiftCtrlAltAndTheSystemKeyButNoLockKeys) {
    EXPECT_EQ(KeyboardControls::gameModifiers(KMOD_NONE), 0);
    // Caps Lock and Num Lock are dropped. Passing them on would make a plain key look modified
    // whenever a lock is on.
    EXPECT_EQ(KeyboardControls::gameModifiers(KMOD_LSHIFT | KMOD_CAPS | KMOD_NUM), 1);
    EXPECT_EQ(KeyboardControls::gameModifiers(KMOD_RCTRL | KMOD_LALT), 2 | 4);
    EXPECT_EQ(KeyboardControls::gameModifiers(KMOD_LGUI), 8);
}

TEST(KeyboardControls, TheWindowPassesKeysToTheGameByCodeAndKeepsFullscreenForItself) {
    RecordingGameInput input;
    desktop::SdlEventTranslator translator(input, 360, 640);
    translator.handle(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(translator.takeFullscreenRequest());
    // Taking the request clears it, so one press toggles the window once.
    EXPECT_FALSE(translator.takeFullscreenRequest());
    translator.handle(key(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1));
    EXPECT_FALSE(translator.takeFullscreenRequest()) << "a key repeat is no new press";

    translator.handle(key(SDL_KEYDOWN, SDLK_RIGHT));
    translator.handle(key(SDL_KEYDOWN, SDLK_RIGHT, KMOD_NONE, 1));
    translator.handle(key(SDL_KEYUP, SDLK_RIGHT));
    translator.handle(key(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT));
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    translator.handle(focusLost);
    // The list is complete, so it also proves absences: neither fullscreen key reached the game,
    // and the repeat of Right added no second keydown. Tab is still down when focus goes, and the
    // loss is reported as "app 0" without a keyup.
    EXPECT_EQ(input.calls, (Calls{down(SDLK_RIGHT), "keyup " + std::to_string(SDLK_RIGHT),
                                  down(SDLK_TAB, 1), "app 0"}));
}
