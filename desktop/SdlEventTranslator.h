#pragma once
#include <SDL.h>

#include "desktop/GameInput.h"
#include "desktop/KeyboardControls.h"

namespace desktop {

// Turns SDL events into game input: the left mouse button is touch 0,
// fingers are touches 1 and up, keys go to the game by their key codes
// (KeyboardControls: F11 and Alt+Enter stay with the window), focus changes
// are background/foreground (the game lets go of held keys), a size change
// is a resize.
class SdlEventTranslator {
public:
    SdlEventTranslator(GameInput& input, int windowWidth, int windowHeight);

    void handle(const SDL_Event& event);

    bool quitRequested() const { return quitRequested_; }
    bool inForeground() const { return foreground_; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    // F11 or Alt+Enter was pressed since the last call.
    bool takeFullscreenRequest();

    // SDL finger ids are arbitrary 64-bit values; game ids are small ints
    // that must never be the mouse's 0.
    static int touchIdForFinger(SDL_FingerID finger);

private:
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void setForeground(bool foreground);

    GameInput& input_;
    int windowWidth_;
    int windowHeight_;
    bool mouseDown_ = false;
    float mouseX_ = 0;
    float mouseY_ = 0;
    bool foreground_ = true;
    bool quitRequested_ = false;
    bool fullscreenRequested_ = false;
};

} // namespace desktop
