#pragma once
#include <SDL.h>

#include "desktop/GameInput.h"
#include "desktop/KeyboardControls.h"

namespace desktop {

// Turns SDL events into game input: the left mouse button is touch 0,
// fingers are touches 1 and up, keys go to the game by their key codes
// (KeyboardControls: F11 and Alt+Enter stay with the window), focus changes
// are background/foreground (the game lets go of held keys), a size change
// is a resize. The window's size is in SDL's points, which mouse positions
// use; the game's frame is its drawing size in pixels, larger on a high-DPI
// screen (0: the same as the points).
class SdlEventTranslator {
public:
    SdlEventTranslator(GameInput& input, int windowWidth, int windowHeight, int pixelWidth = 0, int pixelHeight = 0);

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
    float pixelsPerPointX() const { return static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_); }
    float pixelsPerPointY() const { return static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_); }

    GameInput& input_;
    int windowWidth_;
    int windowHeight_;
    int pixelWidth_;
    int pixelHeight_;
    bool mouseDown_ = false;
    float mouseX_ = 0;
    float mouseY_ = 0;
    bool foreground_ = true;
    bool quitRequested_ = false;
    bool fullscreenRequested_ = false;
};

} // namespace desktop
