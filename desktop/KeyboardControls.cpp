/*
 * Turns SDL key presses into game keys and a held turn key into a steadily moving aim. actionFor()
 * maps a key to an action, keyDown() sends one-off actions at once and only sets a flag for
 * turning, and advance() moves the aim for as long as a flag stands. The fullscreen action is left
 * to the caller through keyDown()'s result.
 */
#include "desktop/KeyboardControls.h"

#include <algorithm>

#include "Classes/app/VorodApi.h"

namespace desktop {

KeyAction KeyboardControls::actionFor(SDL_Keycode key, Uint16 modifiers) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    // Must come before the modifier test below, which would swallow Alt+Enter.
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) return KeyAction::ToggleFullscreen;
    // Shift and the lock keys are not in the mask, so the controls still work with Caps Lock on.
    if ((modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return KeyAction::None;
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return KeyAction::Back;
    case SDLK_F1:
    case SDLK_MENU: return KeyAction::Menu;
    case SDLK_LEFT:
    case SDLK_a: return KeyAction::TurnLeft;
    case SDLK_RIGHT:
    case SDLK_d: return KeyAction::TurnRight;
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyAction::Fire;
    case SDLK_TAB: return KeyAction::Swap;
    case SDLK_p: return KeyAction::Pause;
    default: return KeyAction::None;
    }
}

KeyAction KeyboardControls::keyDown(SDL_Keycode key, Uint16 modifiers) {
    const KeyAction action = actionFor(key, modifiers);
    switch (action) {
    case KeyAction::Back: input_.key(VOROD_KEY_BACK); break;
    case KeyAction::Menu: input_.key(VOROD_KEY_MENU); break;
    case KeyAction::TurnLeft: turningLeft_ = true; break;
    case KeyAction::TurnRight: turningRight_ = true; break;
    case KeyAction::Fire: input_.key(VOROD_KEY_FIRE); break;
    case KeyAction::Swap: input_.key(VOROD_KEY_SWAP); break;
    case KeyAction::Pause: input_.key(VOROD_KEY_PAUSE); break;
    case KeyAction::ToggleFullscreen:
    case KeyAction::None: break;
    }
    return action;
}

void KeyboardControls::keyUp(SDL_Keycode key) {
    // By key alone: a modifier let go first must not leave the aim turning.
    const KeyAction action = actionFor(key, KMOD_NONE);
    if (action == KeyAction::TurnLeft) turningLeft_ = false;
    if (action == KeyAction::TurnRight) turningRight_ = false;
}

void KeyboardControls::releaseAll() {
    turningLeft_ = false;
    turningRight_ = false;
}

void KeyboardControls::advance(float dt) {
    // Both directions held cancel out to 0, and the aim stays put.
    const int direction = (turningRight_ ? 1 : 0) - (turningLeft_ ? 1 : 0);
    if (direction == 0 || dt <= 0.f) return;
    const float turned = std::clamp(aimDegrees_ + direction * kTurnDegreesPerSecond * dt, -kMaxAimDegrees,
                                    kMaxAimDegrees);
    // At the limit the clamp returns the old value, so holding the key sends no more aim calls.
    if (turned == aimDegrees_) return;
    aimDegrees_ = turned;
    input_.aim(aimDegrees_);
}

} // namespace desktop
