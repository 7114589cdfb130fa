/*
 * Converts between key codes and SDL's key names with plain casts, which work only because both
 * sides use the same numbers.
 */
#include "engine/input/KeyNames.h"

#include <SDL.h>

namespace engine {

static_assert(static_cast<int>(KeyCode::Left) == SDLK_LEFT && static_cast<int>(KeyCode::AppBack) == SDLK_AC_BACK &&
                  static_cast<int>(KeyCode::F11) == SDLK_F11 && static_cast<int>(KeyCode::Menu) == SDLK_MENU &&
                  static_cast<int>(KeyCode::KeypadEnter) == SDLK_KP_ENTER && static_cast<int>(KeyCode::Up) == SDLK_UP,
              "key codes are SDL's");

std::string KeyNames::nameOf(KeyCode key) {
    if (key == KeyCode::Unknown) return "";
    // SDL's names need no initialised subsystem.
    return SDL_GetKeyName(static_cast<SDL_Keycode>(key));
}

KeyCode KeyNames::keyNamed(const std::string& name) {
    if (name.empty()) return KeyCode::Unknown;
    // SDL answers SDLK_UNKNOWN, which is 0, for a name it doesn't know, so the cast yields
    // Unknown.
    return static_cast<KeyCode>(SDL_GetKeyFromName(name.c_str()));
}

} // namespace engine
