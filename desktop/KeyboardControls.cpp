/*
 * Tells the window's own key presses from the game's and turns SDL's modifier bits into the game's
 * set.
 */
#include "desktop/KeyboardControls.h"

#include "Classes/app/VorodApi.h"

namespace desktop {

bool KeyboardControls::isFullscreenKey(SDL_Keycode key, Uint16 modifiers) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    // F11 counts with or without modifiers; Enter, main or keypad, needs Alt.
    return key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
}

int KeyboardControls::gameModifiers(Uint16 modifiers) {
    int bits = 0;
    if ((modifiers & KMOD_SHIFT) != 0) bits |= VOROD_MOD_SHIFT;
    if ((modifiers & KMOD_CTRL) != 0) bits |= VOROD_MOD_CTRL;
    if ((modifiers & KMOD_ALT) != 0) bits |= VOROD_MOD_ALT;
    if ((modifiers & KMOD_GUI) != 0) bits |= VOROD_MOD_GUI;
    return bits;
}

} // namespace desktop
