#pragma once
#include <SDL.h>

#include "desktop/GameInput.h"

namespace desktop {

// What a key does in the window. The mouse stays the finger; these sit beside it.
enum class KeyAction {
    None,
    Back,             // Esc, Backspace: the phone's back key
    Menu,             // F1, Menu: the phone's menu key
    ToggleFullscreen, // F11, Alt+Enter
    TurnLeft,         // Left, A: the aim turns while held
    TurnRight,        // Right, D
    Fire,             // Space, Enter
    Swap,             // Tab: swaps the launcher's two bubbles
    Pause,            // P: as the HUD's pause button
};

// The keyboard's part of play: the key table, and the aim the turn keys move.
// The aim starts straight up and stays where it was left between shots.
class KeyboardControls {
public:
    static constexpr float kTurnDegreesPerSecond = 60.f;
    // The launcher refuses shots flatter than about 76 degrees from upright.
    static constexpr float kMaxAimDegrees = 75.f;

    explicit KeyboardControls(GameInput& input) : input_(input) {}

    // The key table. Ctrl, Alt and the system key make other keys mean
    // nothing here (they belong to the desktop), except Alt+Enter.
    static KeyAction actionFor(SDL_Keycode key, Uint16 modifiers);

    // A key went down (repeats excluded) or up. Game keys go to the input;
    // the return value is the action, so the window can do its own part
    // (fullscreen).
    KeyAction keyDown(SDL_Keycode key, Uint16 modifiers);
    void keyUp(SDL_Keycode key);
    // The window lost the keyboard: no key stays held.
    void releaseAll();

    // One frame: a held turn key moves the aim and tells the game.
    void advance(float dt);
    float aimDegrees() const { return aimDegrees_; }

private:
    GameInput& input_;
    bool turningLeft_ = false;
    bool turningRight_ = false;
    float aimDegrees_ = 0.f;
};

} // namespace desktop
