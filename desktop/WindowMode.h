#pragma once
#include <string>

struct SDL_Window;

namespace desktop {

// The game window's look on the desktop: fullscreen on and off, and its icon.
// Fullscreen takes the desktop's own resolution (no mode change, so leaving
// it is instant and other windows keep their places); leaving it gives the
// window back the size and place it had, set again by hand: without a window
// manager nobody else restores them, and SDL would go on reporting the
// screen's size for a window that never grew. The game sees either as a
// resize.
class WindowMode {
public:
    explicit WindowMode(SDL_Window* window) : window_(window) {}

    bool isFullscreen() const;
    // False, with a log line, when the desktop refuses.
    bool toggleFullscreen();

    // The 64-pixel desktop icon from the resources (a folder or a zip
    // archive), when there is one.
    static void setIcon(SDL_Window* window, const std::string& resourceDir);

private:
    SDL_Window* window_;
    int windowedX_ = 0;
    int windowedY_ = 0;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

} // namespace desktop
