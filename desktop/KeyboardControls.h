#pragma once
#include <SDL.h>

namespace desktop {

// The keyboard in the window. F11 and Alt+Enter are the window's own
// (fullscreen on and off); every other key goes to the game as it is, by
// SDL's key code with the modifiers the game reads, and the game's key
// table (which the player may change) says what it does.
class KeyboardControls {
public:
    static bool isFullscreenKey(SDL_Keycode key, Uint16 modifiers);
    // SDL's modifier bits as the game's VOROD_MOD_* bits (Shift, Ctrl, Alt,
    // the system key; the lock keys are left out).
    static int gameModifiers(Uint16 modifiers);
};

} // namespace desktop
